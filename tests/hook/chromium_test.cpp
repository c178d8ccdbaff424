// Over a Chromium window no vertical wheel is read as horizontal: through the real hook, with the
// tick in 16 ms steps and the hook's thread serving its timers between events, as its loop does.
#include <vector>

#include "hook/mouse_hook.h"
#include "scene.h"

namespace {

using scene::HighWord;

constexpr DWORD CHROME_PID = 10, APP_PID = 20;
constexpr DWORD TICK = 16;
constexpr POINT IN_CONTENT{400, 300};  // the render widget inside the browser's window
constexpr POINT IN_APP{400, 800};      // a window of no Chromium application

class Chromium : public scene::HookedSceneTest {
 protected:
  std::vector<scene::Proc> Processes() const override {
    return {{CHROME_PID, "chrome.exe"}, {APP_PID, "App.exe"}};
  }
  std::vector<scene::Win> Windows() const override {
    return {
        {"browser", "Chrome_WidgetWin_1", WS_VISIBLE | WS_OVERLAPPEDWINDOW, {0, 0, 800, 600}, nullptr, CHROME_PID},
        {"content", "Chrome_RenderWidgetHostHWND", WS_VISIBLE | WS_CHILD, {0, 80, 800, 600}, "browser"},
        {"app", "AppFrame", WS_VISIBLE, {0, 650, 800, 1000}, nullptr, APP_PID},
        {"tavix", "Tavix", 0, {0, 0, 0, 0}},
    };
  }
  void SetUp() override {
    HookedSceneTest::SetUp();
    sim::SetTickStep(TICK);
    sim::AdvanceClock(1000);
    settings().Defs[0].DefFlags = DF_HWHEEL;
    settings().Defs[0].NotchPix = 4;
    settings().Defs[0].NotchCnt = 0;  // both axes at once
  }

  // Time goes by while the hook's thread serves its queue: its timers run.
  static void Serve(DWORD ms) {
    sim::AdvanceClock(ms);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }

  // The vertical reads: none sideways, and their deltas adding up to `total`.
  static ::testing::AssertionResult VerticalReadAsVertical(int total) {
    int sum = 0;
    for (const sim::ChromiumWheelRead& r : sim::ChromiumWheelReads()) {
      if (r.posted != WM_MOUSEWHEEL) continue;
      if (r.horizontal) return ::testing::AssertionFailure() << "a vertical wheel of " << r.delta << " read sideways at " << r.time;
      sum += r.delta;
    }
    if (sum != total) return ::testing::AssertionFailure() << "vertical deltas add up to " << sum << ", not " << total;
    return ::testing::AssertionSuccess();
  }

};

// Each held move up and to the left gives a horizontal notch and a vertical one, a move every
// 2 ms as a fast mouse reports them: every vertical notch arrives, none read sideways.
TEST_F(Chromium, TheBothAxesHoldScrollsVerticallyWhereItShould) {
  settings().CommonFlags = CF_5BTNEXX1;
  sim::MoveCursorFromAnotherProgram(IN_CONTENT);
  sim::Inject(WM_XBUTTONDOWN, IN_CONTENT, HighWord(XBUTTON1));
  constexpr int MOVES = 40;
  for (int k = 0; k < MOVES; ++k) {
    sim::Inject(WM_MOUSEMOVE, {IN_CONTENT.x - 4, IN_CONTENT.y - 4});
    Serve(2);
  }
  Serve(100);
  sim::Inject(WM_XBUTTONUP, IN_CONTENT, HighWord(XBUTTON1));
  EXPECT_TRUE(VerticalReadAsVertical(MOVES * 120));
  int horizontal = 0;
  for (const sim::ChromiumWheelRead& r : sim::ChromiumWheelReads())
    if (r.posted == WM_MOUSEHWHEEL) horizontal += r.delta;
  EXPECT_EQ(horizontal, -MOVES * 120) << "every notch to the left, as it came";
}

// A tilt, then a turn a few milliseconds later in the same tick: the turn waits for the next
// tick, and one turn after it keeps its place behind it.
TEST_F(Chromium, ATurnJustAfterATiltWaitsForTheNextTick) {
  for (const POINT at : {IN_CONTENT, POINT{IN_CONTENT.x, 40}}) {  // the content, and the browser's own frame
    SCOPED_TRACE(at.y);
    Restart();
    sim::Inject(WM_MOUSEHWHEEL, at, HighWord(120));
    Serve(3);
    sim::Inject(WM_MOUSEWHEEL, at, HighWord(-120));
    sim::Inject(WM_MOUSEWHEEL, at, HighWord(-240));
    EXPECT_TRUE(VerticalReadAsVertical(0)) << "held back within the tick";
    Serve(TICK);
    EXPECT_TRUE(VerticalReadAsVertical(-360));
  }
}

// Held back only where it would be misread: another application's window, or the browser once
// the tick has moved on, gets its turn at once.
TEST_F(Chromium, OnlyATurnThatWouldBeMisreadIsHeldBack) {
  sim::Inject(WM_MOUSEHWHEEL, IN_CONTENT, HighWord(120));
  sim::ClearLog();
  sim::Inject(WM_MOUSEWHEEL, IN_APP, HighWord(120));
  EXPECT_EQ(scene::CountPosts(scene()["app"], WM_MOUSEWHEEL), 1);
  Serve(TICK);
  sim::Inject(WM_MOUSEWHEEL, IN_CONTENT, HighWord(120));
  EXPECT_TRUE(VerticalReadAsVertical(120)) << "posted at once in the next tick";
}

// The hook removed while a turn is held back: the turn goes then.
TEST_F(Chromium, WhatIsHeldBackGoesWhenTheHookGoes) {
  sim::Inject(WM_MOUSEHWHEEL, IN_CONTENT, HighWord(-120));
  sim::Inject(WM_MOUSEWHEEL, IN_CONTENT, HighWord(120));
  EXPECT_TRUE(VerticalReadAsVertical(0));
  EndRun();
  int posted = 0;
  for (const sim::ChromiumWheelRead& r : sim::ChromiumWheelReads())
    if (r.posted == WM_MOUSEWHEEL) posted += r.delta;
  EXPECT_EQ(posted, 120);
}

// With Smooth both axes of the hold glide, their parts going tick by tick: the vertical parts
// follow the rule as whole notches do, and each axis still adds up to its notches.
TEST_F(Chromium, AGlidesPartsFollowTheRuleToo) {
  settings().Defs[0].DefFlags = DF_HWHEEL | DF_SMOOTH;
  settings().CommonFlags = CF_5BTNEXX1;
  sim::MoveCursorFromAnotherProgram(IN_CONTENT);
  sim::Inject(WM_XBUTTONDOWN, IN_CONTENT, HighWord(XBUTTON1));
  constexpr int MOVES = 20;
  for (int k = 0; k < MOVES; ++k) {
    sim::Inject(WM_MOUSEMOVE, {IN_CONTENT.x - 4, IN_CONTENT.y - 4});
    for (int ms = 0; ms < 7; ++ms) Serve(1);
  }
  for (int ms = 0; ms < 300; ++ms) Serve(1);
  sim::Inject(WM_XBUTTONUP, IN_CONTENT, HighWord(XBUTTON1));
  EXPECT_TRUE(VerticalReadAsVertical(MOVES * 120));
  int horizontal = 0, parts = 0;
  for (const sim::ChromiumWheelRead& r : sim::ChromiumWheelReads()) {
    if (r.posted != WM_MOUSEHWHEEL) continue;
    horizontal += r.delta;
    ++parts;
  }
  EXPECT_EQ(horizontal, -MOVES * 120);
  // Held back, a tick's vertical parts go as one post; the horizontal ones go as they come.
  EXPECT_GT(parts, MOVES) << "the notches went as glides";
}

}  // namespace
