// Wheel deltas added up into scroll-bar lines. Free-spinning wheels and precision touchpads send
// many deltas below WHEEL_DELTA; the wheel's documentation asks the receiver to add them up until
// they make a notch, so that such a wheel scrolls lines at a notched wheel's speed.
#pragma once
#include "platform/win.h"

// Line scrolls posted for one notch of the wheel, by the real wheel and the virtual one alike; a
// real notch that counts several times (Speed) may post as many times this.
constexpr int MAX_SCROLL_LINES = 3;

enum class ScrollAxis { Vertical, Horizontal };

// What one axis has gathered towards its next line, and for which window.
struct LineRemainder {
  HWND target = nullptr;
  LONG delta = 0;  // less than WHEEL_DELTA either way, signed as the deltas that made it
  DWORD time = 0;  // the event time of the last delta added
};

struct LineAccumulator {
  LineRemainder axes[2]{};
};

// The whole lines that `delta` makes for `target` with what the axis kept from before, signed as
// the delta (positive: up, or right), at most `maxLines` either way (more than MAX_SCROLL_LINES
// only for a notch that counts several times); the rest is kept with its sign. The axis starts
// afresh for another target, for the other direction, and after a pause longer than twice the
// double-click time, as a user who pauses and turns the wheel again expects a fresh notch.
// `time` is the event's own (MSLLHOOKSTRUCT.time).
int TakeLines(LineAccumulator& lines, ScrollAxis axis, HWND target, SHORT delta, DWORD time,
              int maxLines = MAX_SCROLL_LINES);
