// The desktop-wide low-level mouse hook.
#pragma once
#include "hook/event_outcome.h"
#include "hook/hook_state.h"
#include "platform/win.h"
#include "settings/shared_settings.h"

// Installing starts from a fresh hook state and maps the hook's view of the shared record, which
// stays until the hook is removed; without a section holding a whole record every event passes on.
bool InstallMouseHook(HINSTANCE instance);
// A fresh hook, installed before the old one is removed so that every event meets one of them;
// the state between events and the view stay. False, with the old hook kept, when none can be installed.
bool ReinstallMouseHook(HINSTANCE instance);
bool RemoveMouseHook();
// The time of the last event the hook saw; 0 before the first.
DWORD LastMouseEventTime();
LRESULT CALLBACK MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam);

// One event's steps once the hook's view is known to hold a whole record: the X button swap,
// the lookup of the definition for the window under the point, the virtual wheel, the delivery.
EventOutcome RunHookSteps(HookState& state, UINT& msg, MSLLHOOKSTRUCT& rec, const SharedSettings& view);
