// Points in the coordinates of the window they are posted to. The hook's points are physical
// pixels, as our per-monitor-aware process sees the screen; a window of an unaware or system-aware
// program on a scaled monitor works in logical coordinates of its own, and a physical point
// posted to it lands elsewhere.
#pragma once
#include "platform/win.h"

// The physical screen point as a screen point of the target's own.
POINT TargetScreenPoint(HWND target, POINT physical);

// The physical screen point in the target's own client coordinates; the screen point as it came
// when there is no such window.
POINT TargetClientPoint(HWND target, POINT physical);
