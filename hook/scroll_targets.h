// Where the virtual wheel sends its line scrolls: the window under the anchor, or the parent of
// a scroll bar control found near it.
#pragma once
#include "hook/line_accumulator.h"
#include "hook/virtual_wheel.h"
#include "platform/win.h"

// Sets the targets and bars of `wheel` for `window`, the window under the anchor. The targets
// and bars must be null beforehand.
void DiscoverScrollTargets(VirtualWheelState& wheel, HWND window);

// The axis's scroll target, null when there is none. The application may close it while the
// wheel is held, so it is asked whether it is still a window just before lines go to it: one
// that is not is dropped with its bar, so that no line is posted to its handle (which another
// window may get) and the notches go to the window under the anchor instead.
HWND LiveScrollTarget(VirtualWheelState& wheel, ScrollAxis axis);

// EnumChildWindows callback. `slots` points to two windows, vertical then horizontal; each empty
// slot takes the first visible, enabled scroll bar of its kind. Never stops the enumeration.
BOOL CALLBACK FindScrollBarProc(HWND window, LPARAM slots);
