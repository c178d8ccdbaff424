// XAML content (Store applications' core windows, XAML islands, WinUI 3) reads the wheel in
// input-site windows of its own and ignores a posted wheel message: it gets the wheel as input.
#pragma once
#include "hook/event_outcome.h"
#include "hook/module_name.h"
#include "hook/virtual_wheel.h"
#include "settings/shared_settings.h"

// dwExtraInfo of the wheel events we inject.
constexpr ULONG_PTR OWN_INPUT_MARK = 0x54415658;  // "TAVX"

// `window` or one of its nearest ancestors is an input site. Read once for the window the last
// lookup found (`names.lookedUp`), and remembered while the lookup finds the same window with
// the same parent and process id; any other window is read afresh.
bool IsInputSite(RememberedNames& names, HWND window);

// One of our own injected events, which the hook passes on untouched: injected, and marked.
bool IsOwnInput(const MSLLHOOKSTRUCT& rec);

// A wheel turn (`msg` WM_MOUSEWHEEL or WM_MOUSEHWHEEL) over an input site, `delta` as the
// definition makes it. Passed on untouched when that is the event as it came (`asCame`: the same
// message and delta) and the virtual wheel is not held; otherwise swallowed, and the main window
// asked to inject `delta`.
EventOutcome DeliverToInputSite(UINT msg, SHORT delta, bool asCame, const SharedSettings& view,
                                const VirtualWheelState& wheel);

// Hands a wheel turn of `delta` over to be injected (hand_over.h), also for the virtual wheel's
// notches, which are no wheel event of their own. False when no window takes it.
bool HandOverWheel(const SharedSettings& view, UINT msg, SHORT delta);

// The receiving window's part: one wheel event of `delta` into the input stream at the cursor,
// marked as ours. Anything but the two wheel messages is ignored.
void InjectWheel(UINT msg, SHORT delta);
