#include "hook/axis_machine.h"

namespace {

struct Move {
  LONG notchCnt;
  int v;
  int h;
};

// The first row whose condition holds gives the update.
struct Transition {
  bool (*holds)(const AxisState&, const Move&);
  AxisState (*update)(const AxisState&, const Move&);
};

AxisState Keep(const AxisState& s, const Move&) { return s; }
AxisState DetectVertical(const AxisState&, const Move& m) { return {AXIS_VERTICAL, m.notchCnt}; }
AxisState DetectHorizontal(const AxisState&, const Move& m) { return {AXIS_HORIZONTAL, m.notchCnt}; }
AxisState Restart(const AxisState& s, const Move& m) { return {s.axis, m.notchCnt}; }

// Notches along the other axis count down; the count is taken in 64 bits so that no counter
// value, however it came about, can overflow.
AxisState CountDown(const AxisState& s, const Move& m, int notches, DWORD other) {
  const long long left = static_cast<long long>(s.counter) - (notches < 0 ? -notches : notches);
  if (left <= 0) return {other, m.notchCnt};
  return {s.axis, static_cast<LONG>(left)};
}
AxisState CountTowardHorizontal(const AxisState& s, const Move& m) { return CountDown(s, m, m.h, AXIS_HORIZONTAL); }
AxisState CountTowardVertical(const AxisState& s, const Move& m) { return CountDown(s, m, m.v, AXIS_VERTICAL); }

constexpr Transition kTransitions[] = {
    {[](const AxisState&, const Move& m) { return m.notchCnt == 0; }, Keep},
    {[](const AxisState& s, const Move& m) { return s.counter == 0 && m.v != 0; }, DetectVertical},
    {[](const AxisState& s, const Move& m) { return s.counter == 0 && m.v == 0 && m.h != 0; }, DetectHorizontal},
    {[](const AxisState& s, const Move& m) { return s.counter == 0 && m.v == 0 && m.h == 0; }, Keep},
    {[](const AxisState&, const Move& m) { return m.notchCnt < 0; }, Keep},
    {[](const AxisState& s, const Move& m) { return s.axis == AXIS_VERTICAL && m.v != 0; }, Restart},
    {[](const AxisState& s, const Move& m) { return s.axis == AXIS_VERTICAL && m.v == 0 && m.h != 0; },
     CountTowardHorizontal},
    {[](const AxisState& s, const Move& m) { return s.axis == AXIS_HORIZONTAL && m.h != 0; }, Restart},
    {[](const AxisState& s, const Move& m) { return s.axis == AXIS_HORIZONTAL && m.h == 0 && m.v != 0; },
     CountTowardVertical},
    {[](const AxisState&, const Move&) { return true; }, Keep},
};

}  // namespace

AxisState NextAxisState(AxisState current, LONG notchCnt, SHORT v, SHORT h) {
  const Move move{notchCnt, v, h};
  for (const Transition& t : kTransitions)
    if (t.holds(current, move)) return t.update(current, move);
  return current;
}
