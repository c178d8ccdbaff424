// The tick in steps, and the Chromium-like window that reads a vertical wheel posted in the tick
// of its last horizontal one as horizontal.
#include <gtest/gtest.h>

#include "scene.h"

namespace {

class ChromiumWindow : public scene::SimTest {};

TEST_F(ChromiumWindow, TheTickMovesInSteps) {
  EXPECT_EQ(GetTickCount(), sim::Now()) << "in steps of 1 unless set";
  sim::SetTickStep(16);
  sim::AdvanceClock(100);
  EXPECT_EQ(GetTickCount(), 96u);
  sim::AdvanceClock(11);
  EXPECT_EQ(GetTickCount(), 96u);
  sim::AdvanceClock(1);
  EXPECT_EQ(GetTickCount(), 112u);
}

TEST_F(ChromiumWindow, AVerticalWheelInTheTickOfAHorizontalOneIsReadSideways) {
  sim::SetTickStep(16);
  sim::AdvanceClock(100);
  scene::Scene s({{10, "chrome.exe"}, {20, "other.exe"}},
                 {{"browser", "Chrome_WidgetWin_1", WS_VISIBLE, {0, 0, 800, 600}, nullptr, 10},
                  {"content", "Chrome_RenderWidgetHostHWND", WS_VISIBLE | WS_CHILD, {0, 50, 800, 600}, "browser"},
                  {"other", "Chrome_WidgetWin_1", WS_VISIBLE, {900, 0, 1200, 600}, nullptr, 10},
                  {"plain", "Plain", WS_VISIBLE, {0, 700, 800, 900}, nullptr, 20}});
  const HWND browser = s["browser"], other = s["other"];
  PostMessageA(s["content"], WM_MOUSEHWHEEL, scene::HighWord(120), 0);
  PostMessageA(s["content"], WM_MOUSEWHEEL, scene::HighWord(-120), 0);  // the same tick
  PostMessageA(other, WM_MOUSEWHEEL, scene::HighWord(120), 0);          // another top-level window
  PostMessageA(s["plain"], WM_MOUSEWHEEL, scene::HighWord(120), 0);     // no Chromium window
  sim::AdvanceClock(12);
  PostMessageA(browser, WM_MOUSEWHEEL, scene::HighWord(240), 0);  // the next tick
  const std::vector<sim::ChromiumWheelRead> reads = sim::ChromiumWheelReads();
  ASSERT_EQ(reads.size(), 4u);
  const auto is = [](const sim::ChromiumWheelRead& r, HWND top, UINT posted, bool horizontal, SHORT delta, DWORD time) {
    return r.top == top && r.posted == posted && r.horizontal == horizontal && r.delta == delta && r.time == time;
  };
  EXPECT_TRUE(is(reads[0], browser, WM_MOUSEHWHEEL, true, 120, 96));
  EXPECT_TRUE(is(reads[1], browser, WM_MOUSEWHEEL, true, -120, 96));
  EXPECT_TRUE(is(reads[2], other, WM_MOUSEWHEEL, false, 120, 96));
  EXPECT_TRUE(is(reads[3], browser, WM_MOUSEWHEEL, false, 240, 112));
}

}  // namespace
