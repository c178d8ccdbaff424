#include "hook/line_accumulator.h"

namespace {

bool Opposite(LONG a, LONG b) { return (a > 0 && b < 0) || (a < 0 && b > 0); }

}  // namespace

int TakeLines(LineAccumulator& lines, ScrollAxis axis, HWND target, SHORT delta, DWORD time, int maxLines) {
  LineRemainder& kept = lines.axes[axis == ScrollAxis::Vertical ? 0 : 1];
  // Event times wrap after 49.7 days; the difference of two stays right across the wrap.
  if (kept.delta != 0 &&
      (kept.target != target || Opposite(kept.delta, delta) || time - kept.time > 2 * GetDoubleClickTime()))
    kept.delta = 0;
  kept.target = target;
  kept.time = time;
  const LONG sum = kept.delta + delta;
  kept.delta = sum % WHEEL_DELTA;
  const LONG whole = sum / WHEEL_DELTA;
  return whole > maxLines ? maxLines : whole < -maxLines ? -maxLines : whole;
}
