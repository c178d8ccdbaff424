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
// the state between events and the view stay, but for a hold, which ends. False, with the old hook
// kept, when none can be installed.
bool ReinstallMouseHook(HINSTANCE instance, const SharedSettings& view);
// What the smooth wheel's glides still owe is posted first.
bool RemoveMouseHook();
// The time of the last event the hook saw; 0 before the first.
DWORD LastMouseEventTime();
// Paused, the hook passes every event on untouched and posts nothing until resumed; a hold of
// the virtual wheel ends first, telling the main window in `view` as a release would, and what
// the glides owe is posted at once.
void SetHookPaused(bool paused, const SharedSettings& view);
bool MouseHookPaused();
// Quiet over `monitor` (null: none), as while paused, for the events whose point lies on it; a
// hold whose anchor lies there ends first.
void SetQuietMonitor(HMONITOR monitor, const SharedSettings& view);
HMONITOR QuietMonitor();
// The state the installed hook keeps between events, for the shell to end a hold with (EndHold).
HookState& InstalledHookState();
LRESULT CALLBACK MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam);

// One event's steps once the section's view is known to hold a whole record: a hold the trigger
// flags no longer allow ended; then a button's release handled as its press was; any other
// event through the X button swap, the lookup of the definition for the window under the point,
// the virtual wheel and the delivery, a press noted with how it went.
EventOutcome RunHookSteps(HookState& state, UINT& msg, MSLLHOOKSTRUCT& rec, const SharedSettings& view);
