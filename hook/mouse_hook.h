// The desktop-wide low-level mouse hook.
#pragma once
#include "hook/event_outcome.h"
#include "hook/hook_state.h"
#include "platform/win.h"
#include "settings/shared_settings.h"

// Installing starts from a fresh hook state.
bool InstallMouseHook(HINSTANCE instance);
bool RemoveMouseHook();
LRESULT CALLBACK MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam);

// One event's steps once the section's view is known to hold a whole record: the X button swap,
// the lookup of the definition for the window under the point, the virtual wheel, the delivery.
EventOutcome RunHookSteps(HookState& state, UINT& msg, MSLLHOOKSTRUCT& rec, const SharedSettings& view);
