// Applications reading posted wheel messages: one adds the deltas up as the WM_MOUSEWHEEL
// documentation asks, three lines (SPI_GETWHEELSCROLLLINES's default) for each WHEEL_DELTA;
// one takes every message as a whole notch.
#include <gtest/gtest.h>

#include <vector>

#include "sim.h"

namespace {

TEST(WheelReaders, EachReadingScrollsItsWay) {
  struct Row {
    std::vector<SHORT> deltas;
    long added;    // lines of the reader that adds deltas up
    long counted;  // of the one that counts messages
  } rows[] = {
      {{120}, 3, 3},
      {{30, 30, 30, 30}, 3, 12},
      {{30, 30, 30}, 2, 9},
      {{-60, -60}, -3, -6},
      {{240}, 6, 3},
      {{120, -120}, 0, 0},
      {{0}, 0, 0},
  };
  for (const Row& row : rows) {
    sim::Reset();
    sim::WindowSpec spec;
    spec.cls = "View";
    spec.pid = 10;
    const HWND adds = sim::CreateSceneWindow(spec);
    const HWND counts = sim::CreateSceneWindow(spec);
    const HWND neither = sim::CreateSceneWindow(spec);
    sim::ReadWheelAs(adds, sim::WheelReading::AddsDeltas);
    sim::ReadWheelAs(counts, sim::WheelReading::CountsMessages);
    for (SHORT delta : row.deltas)
      for (HWND window : {adds, counts, neither}) {
        PostMessageA(window, WM_MOUSEWHEEL, MAKEWPARAM(MK_MBUTTON, static_cast<WORD>(delta)), MAKELPARAM(5, 6));
        PostMessageA(window, WM_MOUSEHWHEEL, MAKEWPARAM(0, static_cast<WORD>(-delta)), 0);
        PostMessageA(window, WM_VSCROLL, SB_LINEUP, 0);
      }
    EXPECT_EQ(sim::WheelLines(adds, WM_MOUSEWHEEL), row.added) << row.deltas.size();
    EXPECT_EQ(sim::WheelLines(counts, WM_MOUSEWHEEL), row.counted) << row.deltas.size();
    EXPECT_EQ(sim::WheelLines(adds, WM_MOUSEHWHEEL), -row.added) << "each axis its own";
    EXPECT_TRUE(sim::WheelMessages(neither).empty());
    ASSERT_EQ(sim::WheelMessages(adds).size(), 2 * row.deltas.size());
    EXPECT_EQ(sim::WheelMessages(adds)[0], (sim::WheelMessage{0, WM_MOUSEWHEEL, row.deltas[0], MK_MBUTTON, MAKELPARAM(5, 6)}));
  }
  sim::Reset();
}

TEST(WheelReaders, AKeyHeldIsTheSystemsUntilLetGo) {
  sim::Reset();
  EXPECT_EQ(GetAsyncKeyState(VK_CONTROL), 0);
  sim::SetKeyDown(VK_CONTROL, true);
  EXPECT_LT(GetAsyncKeyState(VK_CONTROL), 0);
  EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), 0);
  sim::SetKeyDown(VK_CONTROL, false);
  EXPECT_EQ(GetAsyncKeyState(VK_CONTROL), 0);
  sim::SetKeyDown(VK_CONTROL, true);
  sim::Reset();
  EXPECT_EQ(GetAsyncKeyState(VK_CONTROL), 0) << "a fresh world holds no key";
}

}  // namespace
