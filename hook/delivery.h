// The last step of the hook: the wheel and X button events reach the window under the cursor.
#pragma once
#include "hook/button_press.h"
#include "hook/event_outcome.h"
#include "hook/line_accumulator.h"
#include "settings/shared_settings.h"

struct HookState;

// `window` is the window under the event's point as the lookup found it (under the anchor while
// the virtual wheel is held, where the point then is), null for none. While the virtual wheel is
// held its vertical scroll target takes the line scrolls. Line scrolls are made of the deltas the
// state's accumulator adds up; wheel messages carry each delta as it came. A press it swallows is
// noted in `press`. `cameAs` is the message the event came as: a wheel message that came as one
// is a real turn, which the definition's Speed multiplies and its ShiftH may turn sideways; one
// the virtual wheel made of a move keeps its own notch size.
EventOutcome DeliverEvent(UINT msg, MSLLHOOKSTRUCT& rec, HWND window, const SharedSettings& view, int def,
                          HookState& state, Press& press, UINT cameAs);

// A middle button message (WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK) the virtual wheel
// makes of another button: posted like an X button, to `window`, the window under the point,
// after its top-level window was made the foreground window, and swallowed, since the event
// passed on would still reach the application as the button it came as.
EventOutcome DeliverMiddleButton(UINT msg, const MSLLHOOKSTRUCT& rec, HWND window, const Presses& presses,
                                 Press& press);

// A wheel notch (`msg` WM_MOUSEWHEEL or WM_MOUSEHWHEEL) of `delta` for `window`, `point` as its
// lParam carries it. With the definition's DF_SMOOTH it goes as a glide (glide.h), but with Ctrl
// held: zoom steps stay whole. Otherwise what the axis still glides ends first, and the message
// goes whole. `leftOut` are the keys its messages leave out of the key state, a glide's later
// parts too. False when the (first) post was refused.
bool PostNotch(HookState& state, UINT msg, HWND window, LPARAM point, SHORT delta, DWORD defFlags, WORD leftOut = 0);
// The axis of a wheel message.
ScrollAxis AxisOf(UINT wheelMsg);
// Every wheel message the hook posts, whole or a glide's part, goes here, with the key state
// `keys` (key_state.h) and, to a Chromium window, past its rule on ticks (chromium_wheel.h).
// False when refused.
bool PostWheelMessage(HookState& state, HWND window, UINT msg, SHORT delta, WORD keys, LPARAM point);

// A button message posted to `window` with the event's point in its client coordinates, then its
// top-level window made the foreground window. NoWindow when it has none; Refused when the post
// failed (a full queue, or a window of a process above ours), the foreground left alone. Only a
// posted press has a release to follow.
enum class ButtonPost { Posted, NoWindow, Refused };
ButtonPost PostButton(UINT msg, WPARAM wParam, const MSLLHOOKSTRUCT& rec, HWND window);
// The top-level window of `window` made the foreground window; false when it has none.
bool BringForward(HWND window);
