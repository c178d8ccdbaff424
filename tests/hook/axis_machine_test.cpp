// The axis the virtual wheel issues, move by move: each row of the machine and its order.
#include <climits>

#include <gtest/gtest.h>

#include "hook/axis_machine.h"
#include "hook_steps.h"

namespace {

constexpr AxisPhase UNDECIDED = AxisPhase::Undecided, VERT = AxisPhase::Vertical, HORZ = AxisPhase::Horizontal;

// Notches of one move, vertical and horizontal.
struct Notches {
  SHORT v;
  SHORT h;
};

TEST(AxisMachine, Transitions) {
  struct Case {
    const char* what;
    AxisState before;
    LONG notchCnt;
    Notches move;
    AxisState after;
  } cases[] = {
      {"no axis with NotchCnt 0, even when one was set", {VERT, 4}, 0, {0, 3}, {VERT, 4}},
      {"NotchCnt 0 never detects", {UNDECIDED, 0}, 0, {1, 1}, {UNDECIDED, 0}},
      {"vertical detected", {UNDECIDED, 0}, 6, {-1, 0}, {VERT, 6}},
      {"vertical wins over both", {UNDECIDED, 0}, 6, {1, 2}, {VERT, 6}},
      {"vertical fixed by the first notch", {UNDECIDED, 0}, -1, {1, 2}, {VERT, -1}},
      {"horizontal detected", {UNDECIDED, 0}, 6, {0, -2}, {HORZ, 6}},
      {"horizontal fixed by the first notch", {UNDECIDED, 0}, -1, {0, 3}, {HORZ, -1}},
      {"nothing to detect", {UNDECIDED, 0}, 6, {0, 0}, {UNDECIDED, 0}},
      {"nothing to detect, first direction only", {UNDECIDED, 0}, -1, {0, 0}, {UNDECIDED, 0}},
      {"first direction stays vertical", {VERT, -1}, -1, {0, 5}, {VERT, -1}},
      {"first direction stays horizontal", {HORZ, -1}, -1, {7, 0}, {HORZ, -1}},
      {"vertical notch restarts the count", {VERT, 2}, 6, {1, 5}, {VERT, 6}},
      {"vertical notch alone restarts the count", {VERT, 2}, 6, {-1, 0}, {VERT, 6}},
      {"horizontal notches count down", {VERT, 6}, 6, {0, 2}, {VERT, 4}},
      {"leftward and rightward count alike", {VERT, 4}, 6, {0, -2}, {VERT, 2}},
      {"count reaching 0 switches to horizontal", {VERT, 2}, 6, {0, 2}, {HORZ, 6}},
      {"count passing 0 switches to horizontal", {VERT, 1}, 6, {0, -5}, {HORZ, 6}},
      {"horizontal notch restarts the count", {HORZ, 3}, 6, {4, 1}, {HORZ, 6}},
      {"vertical notches count down", {HORZ, 6}, 6, {-3, 0}, {HORZ, 3}},
      {"count reaching 0 switches to vertical", {HORZ, 3}, 6, {3, 0}, {VERT, 6}},
      {"no notch keeps a vertical count", {VERT, 5}, 6, {0, 0}, {VERT, 5}},
      {"no notch keeps a horizontal count", {HORZ, 5}, 6, {0, 0}, {HORZ, 5}},
      {"NotchCnt changed from -1 to 6 while fixed", {VERT, -1}, 6, {0, 1}, {HORZ, 6}},
      {"a new NotchCnt takes effect at the restart", {HORZ, 6}, 30, {0, 1}, {HORZ, 30}},
      {"the most notches a move can hold", {VERT, 30}, 30, {0, SHRT_MIN}, {HORZ, 30}},
      {"any counter counts down without overflow", {VERT, INT_MIN}, 6, {0, SHRT_MIN}, {HORZ, 6}},
      {"a huge counter keeps its rest", {HORZ, INT_MAX}, 30, {SHRT_MIN, 0}, {HORZ, INT_MAX - 32768}},
  };
  for (const Case& c : cases) {
    const AxisState got = NextAxisState(c.before, c.notchCnt, c.move.v, c.move.h);
    EXPECT_EQ(got.phase, c.after.phase) << c.what;
    EXPECT_EQ(got.counter, c.after.counter) << c.what;
  }
}

}  // namespace
