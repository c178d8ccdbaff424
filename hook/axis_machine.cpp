#include "hook/axis_machine.h"

#include "settings/setting_table.h"

namespace {

struct Move {
  AxisMode mode;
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
AxisState DetectVertical(const AxisState&, const Move& m) { return {AxisPhase::Vertical, m.notchCnt}; }
AxisState DetectHorizontal(const AxisState&, const Move& m) { return {AxisPhase::Horizontal, m.notchCnt}; }
AxisState Restart(const AxisState& s, const Move& m) { return {s.phase, m.notchCnt}; }

// Notches along the other axis count down; the count is taken in 64 bits so that no counter
// value, however it came about, can overflow.
AxisState CountDown(const AxisState& s, const Move& m, int notches, AxisPhase other) {
  const long long left = static_cast<long long>(s.counter) - (notches < 0 ? -notches : notches);
  if (left <= 0) return {other, m.notchCnt};
  return {s.phase, static_cast<LONG>(left)};
}
AxisState CountTowardHorizontal(const AxisState& s, const Move& m) {
  return CountDown(s, m, m.h, AxisPhase::Horizontal);
}
AxisState CountTowardVertical(const AxisState& s, const Move& m) { return CountDown(s, m, m.v, AxisPhase::Vertical); }

constexpr Transition TRANSITIONS[] = {
    {[](const AxisState&, const Move& m) { return m.mode == AxisMode::Both; }, Keep},
    {[](const AxisState& s, const Move& m) { return s.phase == AxisPhase::Undecided && m.v != 0; }, DetectVertical},
    {[](const AxisState& s, const Move& m) { return s.phase == AxisPhase::Undecided && m.v == 0 && m.h != 0; },
     DetectHorizontal},
    {[](const AxisState& s, const Move&) { return s.phase == AxisPhase::Undecided; }, Keep},
    {[](const AxisState&, const Move& m) { return m.mode == AxisMode::FirstOnly; }, Keep},
    {[](const AxisState& s, const Move& m) { return s.phase == AxisPhase::Vertical && m.v != 0; }, Restart},
    {[](const AxisState& s, const Move& m) { return s.phase == AxisPhase::Vertical && m.v == 0 && m.h != 0; },
     CountTowardHorizontal},
    {[](const AxisState& s, const Move& m) { return s.phase == AxisPhase::Horizontal && m.h != 0; }, Restart},
    {[](const AxisState& s, const Move& m) { return s.phase == AxisPhase::Horizontal && m.h == 0 && m.v != 0; },
     CountTowardVertical},
    {[](const AxisState&, const Move&) { return true; }, Keep},
};

}  // namespace

AxisMode AxisModeOf(LONG notchCnt) {
  if (notchCnt == NOTCH_CNT_BOTH) return AxisMode::Both;
  if (notchCnt == NOTCH_CNT_FIRST_ONLY) return AxisMode::FirstOnly;
  return AxisMode::Switching;
}

AxisState NextAxisState(AxisState current, LONG notchCnt, SHORT v, SHORT h) {
  const Move move{AxisModeOf(notchCnt), notchCnt, v, h};
  for (const Transition& t : TRANSITIONS)
    if (t.holds(current, move)) return t.update(current, move);
  return current;
}
