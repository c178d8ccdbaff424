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
bool RenewMouseHook(HINSTANCE instance);
// Removes the hook, then ends a hold (no event is left to end it) and lets go of the view. What the
// smooth wheel's glides still owe is posted first.
bool RemoveMouseHook();
// Ends a hold of the virtual wheel as a release would, telling the main window; the second only
// when the trigger flags no longer name its trigger. For the thread that runs the hook.
void EndInstalledHold();
void EndInstalledHoldUnlessAllowed();
// The time of the last event the hook saw; 0 before the first. Any thread.
DWORD LastMouseEventTime();
// Paused, the hook passes every event on untouched and posts nothing until resumed. The shell's
// thread stores the pause, and asks the hook's thread to end a hold and the glides (hook_thread.h).
void StoreHookPaused(bool paused);
// What a pause ends on the hook's thread: a hold, telling the main window as a release would, and
// the glides, whose rest is posted at once.
void EndHoldAndGlides();
bool MouseHookPaused();
// Quiet over `monitor` (null: none), as while paused, for the events whose point lies on it. The
// shell's thread stores the monitor, and asks the hook's thread to end what the quiet ends there
// (hook_thread.h): a hold whose anchor lies on it, and the glides, whose rest is posted at once.
void StoreQuietMonitor(HMONITOR monitor);
void EndForQuietMonitor();
// The state the installed hook keeps between events, for tests to read and set up.
HookState& InstalledHookState();
LRESULT CALLBACK MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam);

// One event's steps once the section's view is known to hold a whole record: a hold the trigger
// flags no longer allow ended; then a button's release handled as its press was; any other
// event through the X button swap, the lookup of the definition for the window under the point,
// the virtual wheel and the delivery, a press noted with how it went.
EventOutcome RunHookSteps(HookState& state, UINT& msg, MSLLHOOKSTRUCT& rec, const SharedSettings& view);
