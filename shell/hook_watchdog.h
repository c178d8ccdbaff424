// Keeping the mouse hook for months. The system removes a low-level hook without a word once a
// call of it takes too long, most often just after resume or unlock, and no call tells whether a
// hook is still in place. So the hook is renewed at those moments, and whenever a check on the
// main window's timer finds that real input came and moved the mouse while the hook saw nothing
// of it, unless that input may have gone to a program above Tavix's integrity level, which the
// system never shows the hook (then a hold ends instead, its release perhaps gone there too); a
// hook that could not be installed at start-up is made up for the same way. Nothing
// renews it without such a cause: renewing on a timer alone would only make the pointer stutter,
// and a hold of the virtual wheel ends with each renewal.
#pragma once
#include "platform/win.h"

// How often the main window's timer looks: seconds without the hook go unnoticed at most this long.
constexpr UINT HOOK_CHECK_INTERVAL_MS = 3000;

// What a check sees: the cursor, the time of the session's last input (GetLastInputInfo), and
// the time of the last event the hook saw. Each time is compared only with itself at the last
// check: the two clocks need not agree to the millisecond.
struct HookSighting {
  POINT cursor;
  DWORD lastInputTime;
  DWORD lastEventTime;
};
// Since `before`, input came, the cursor moved and the hook saw no event: mouse input went by
// the hook. Keys alone move no cursor, and a program that moves it (SetCursorPos: remote
// control, games) makes no input.
bool MouseWentUnseen(const HookSighting& before, const HookSighting& now);

// A session or power event after which the hook is renewed whatever it seems to do.
bool RenewsHook(UINT message, WPARAM event);

// From start-up on, right after the hook was installed (or failed to be).
void StartHookWatch();
// The timer's check: renews the hook when the mouse went unseen, unless the hook is paused.
void CheckHook();
// Asks the hook's thread for a fresh hook, installed before the old one goes so that no event
// passes by neither.
void RenewHook();
