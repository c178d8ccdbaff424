// A glide on its own, its time given: the parts of a notch, notches added to it, its end, and
// posts that fail.
#include <algorithm>
#include <vector>

#include "hook/glide.h"
#include "hook/hook_state.h"
#include "scene.h"

namespace {

using sim::WheelMessage;

class GlideParts : public scene::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    state = {};
    sim::AddProcess({10, "App.exe"});
    view = Window({0, 0, 400, 400});
    other = Window({400, 0, 800, 400});
  }
  static HWND Window(RECT rect) {
    sim::WindowSpec spec;
    spec.cls = "View";
    spec.rect = rect;
    spec.pid = 10;
    const HWND window = sim::CreateSceneWindow(spec);
    sim::ReadWheelAs(window, sim::WheelReading::AddsDeltas);
    return window;
  }
  // The timer's ticks every `tick` ms from `from` until the glides end, as a loop serves them.
  void Tick(DWORD from, DWORD tick) {
    for (DWORD now = from; ContinueGlides(state, now);) {
      now += tick;
      sim::AdvanceClock(now - sim::Now());
    }
  }
  void Notch(HWND target, SHORT delta, ScrollAxis axis = ScrollAxis::Vertical) {
    GlideNotch(state, axis, target, MAKELPARAM(7, 9), 0, 0, delta, sim::Now());
  }

  // The hook's state, of which the glides are part.
  HookState state;
  HWND view = nullptr;
  HWND other = nullptr;
};

LONG Sum(const std::vector<WheelMessage>& parts) {
  LONG sum = 0;
  for (const WheelMessage& m : parts) sum += m.delta;
  return sum;
}

// Whatever the timer's pace, one notch's parts add up to it exactly, the first at once and the
// last within the glide, none the other way; at Windows' pace or faster each is no larger than
// the one before.
TEST_F(GlideParts, OneNotchIsATrainOfShrinkingPartsThatAddUpToIt) {
  const SHORT deltas[] = {120, -120, 1, -7, 30, 360, 32767, -32768};
  // The thread timer's least period, Windows' tick, and a loop late by a busy moment.
  const DWORD ticks[] = {10, 16, 45};
  for (SHORT delta : deltas)
    for (DWORD tick : ticks) {
      scene::StartAfresh();
      SetUp();
      sim::AdvanceClock(1000);
      Notch(view, delta);
      Tick(1000, tick);
      const std::vector<WheelMessage> parts = sim::WheelMessages(view);
      const auto at = [&] { return ::testing::Message() << "delta " << delta << ", tick " << tick; };
      ASSERT_FALSE(parts.empty()) << at();
      EXPECT_EQ(Sum(parts), delta) << at();
      EXPECT_EQ(parts.front().time, 1000u) << at();
      EXPECT_LE(parts.back().time, 1000u + GLIDE_MS) << at();
      for (std::size_t k = 0; k < parts.size(); ++k) {
        EXPECT_EQ(parts[k].msg, static_cast<UINT>(WM_MOUSEWHEEL)) << at();
        EXPECT_EQ(parts[k].point, MAKELPARAM(7, 9)) << at();
        EXPECT_TRUE(delta > 0 ? parts[k].delta > 0 : parts[k].delta < 0) << at() << ", part " << k;
        // A loop late by more than Windows' tick catches up in one larger part.
        if (k > 0 && tick <= GLIDE_AHEAD_MS) {
          EXPECT_LE(std::abs(parts[k].delta), std::abs(parts[k - 1].delta)) << at() << ", part " << k;
        }
      }
      if (tick <= 16 && std::abs(delta) >= 120) {
        EXPECT_GE(parts.size(), 4u) << at();
      }
    }
}

TEST_F(GlideParts, TheCurveIsDueInFullWithinTheGlideAndNeverBeyondIt) {
  for (LONG total : {120L, -120L, 262136L, -262136L}) {
    LONG before = 0;
    for (DWORD elapsed = 0; elapsed <= GLIDE_MS; ++elapsed) {
      const LONG due = GlideDue(total, elapsed);
      EXPECT_TRUE(total > 0 ? due >= before && due <= total : due <= before && due >= total) << total << " @" << elapsed;
      before = due;
    }
    EXPECT_NE(GlideDue(total, 0), 0) << total;
    EXPECT_EQ(GlideDue(total, GLIDE_MS - GLIDE_AHEAD_MS), total) << total;
    EXPECT_EQ(GlideDue(total, 0xFFFFFFFFu), total) << "a timer late past the clock's wrap";
  }
}

// Notches during a glide, each at `at` ms: what each window got and when its last part came.
TEST_F(GlideParts, NotchesAddToTheRestOrEndTheOldGlideExactly) {
  struct NotchAt {
    DWORD at;
    bool toOther;
    SHORT delta;
  };
  struct Row {
    const char* what;
    std::vector<NotchAt> notches;
    LONG viewUp, viewDown;  // what the view got either way
    LONG otherSum;
    DWORD viewLastBy;       // its last part no later than this
  } rows[] = {
      {"two notches in quick succession: one glide of both", {{0, false, 120}, {20, false, 120}}, 240, 0, 0, 120},
      {"ten notches, 20 ms apart", [] {
         std::vector<NotchAt> spin;
         for (DWORD k = 0; k < 10; ++k) spin.push_back({20 * k, false, -120});
         return spin;
       }(), 0, -1200, 0, 180 + GLIDE_MS},
      {"a turn the other way: the old glide's rest at once, then the new glide", {{0, false, 120}, {30, false, -120}},
       120, -120, 0, 30 + GLIDE_MS},
      {"another target: the old glide ends there at once", {{0, false, 120}, {30, true, 120}}, 120, 0, 120, 30},
  };
  for (const Row& row : rows) {
    scene::StartAfresh();
    SetUp();
    DWORD now = 0;
    std::size_t next = 0;
    // Ticks every 10 ms, the notches coming between them.
    for (; next < row.notches.size() || Gliding(state.glides); now += 1) {
      sim::AdvanceClock(now - sim::Now());
      while (next < row.notches.size() && row.notches[next].at == now) {
        Notch(row.notches[next].toOther ? other : view, row.notches[next].delta);
        ++next;
      }
      if (now % GLIDE_TICK_MS == 5) ContinueGlides(state, now);
      ASSERT_LT(now, 2000u) << row.what << ": the glide never ends";
    }
    LONG up = 0, down = 0;
    for (const WheelMessage& m : sim::WheelMessages(view)) (m.delta > 0 ? up : down) += m.delta;
    EXPECT_EQ(up, row.viewUp) << row.what;
    EXPECT_EQ(down, row.viewDown) << row.what;
    EXPECT_EQ(Sum(sim::WheelMessages(other)), row.otherSum) << row.what;
    EXPECT_LE(sim::WheelMessages(view).back().time, row.viewLastBy) << row.what;
  }
}

TEST_F(GlideParts, EachAxisGlidesOnItsOwnAndEndingPostsTheRestAtOnce) {
  Notch(view, 120);
  Notch(view, -240, ScrollAxis::Horizontal);
  ContinueGlides(state, 10);
  sim::AdvanceClock(20);
  EndGlide(state, ScrollAxis::Vertical);
  EXPECT_TRUE(Gliding(state.glides)) << "the horizontal glide goes on";
  EndGlides(state);
  EXPECT_FALSE(Gliding(state.glides));
  LONG v = 0, h = 0;
  for (const WheelMessage& m : sim::WheelMessages(view)) (m.msg == WM_MOUSEWHEEL ? v : h) += m.delta;
  EXPECT_EQ(v, 120);
  EXPECT_EQ(h, -240);
  EXPECT_EQ(sim::WheelMessages(view).back().time, 20u);
  EndGlides(state);
  EXPECT_EQ(Sum(sim::WheelMessages(view)), -120) << "ending twice posts nothing more";
}

// A part whose post fails is owed with the next; the last one failing, the rest is dropped,
// and a first one failing leaves nothing owed.
TEST_F(GlideParts, APartThatFailsIsFoldedIntoTheNextAndTheLastIsDropped) {
  struct Row {
    const char* what;
    int succeedFirst;  // posts that succeed before one fails
    int fail;
    bool started;
    bool exact;
  } rows[] = {
      {"the first part", 0, 1, false, false},
      {"the second part", 1, 1, true, true},
      {"three in the middle", 2, 3, true, true},
      {"every part after the first", 1, 100, true, false},
  };
  for (const Row& row : rows) {
    scene::StartAfresh();
    SetUp();
    sim::FailNext("PostMessageA", row.fail, row.succeedFirst);
    EXPECT_EQ(GlideNotch(state, ScrollAxis::Vertical, view, 0, 0, 0, 120, 0), row.started) << row.what;
    Tick(0, 10);
    const LONG sum = Sum(sim::WheelMessages(view));
    if (row.exact) {
      EXPECT_EQ(sum, 120) << row.what;
    } else {
      EXPECT_LT(sum, 120) << row.what;
    }
    EXPECT_FALSE(Gliding(state.glides)) << row.what;
  }
}

}  // namespace
