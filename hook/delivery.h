// The last step of the hook: the wheel and X button events reach the window under the cursor.
#pragma once
#include "hook/button_press.h"
#include "hook/event_outcome.h"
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

// A button message posted to `window` with the event's point in its client coordinates, then its
// top-level window made the foreground window. NoWindow when it has none; Refused when the post
// failed (a full queue, or a window of a process above ours), the foreground left alone. Only a
// posted press has a release to follow.
enum class ButtonPost { Posted, NoWindow, Refused };
ButtonPost PostButton(UINT msg, WPARAM wParam, const MSLLHOOKSTRUCT& rec, HWND window);
// The top-level window of `window` made the foreground window; false when it has none.
bool BringForward(HWND window);
