// A post the target refuses, through the real hook: its queue is full, or its process runs above
// ours. The event then goes on as the system would deliver it, so that the user's turn or click
// still reaches the application; only what the virtual wheel made of another event stays taken.
#include <vector>

#include "hook/mouse_hook.h"
#include "hook_steps.h"
#include "scene.h"
#include "settings/setting_table.h"

namespace {

using scene::HighWord;
using sim::Button;

constexpr DWORD APP_PID = 10, ADMIN_PID = 20;
// An elevated tool's view inside an ordinary application's frame: the frame's process names it,
// and every post to the view is refused.
constexpr POINT IN_ADMIN{200, 200};
// An ordinary window, whose queue a test fills.
constexpr POINT IN_APP{600, 400};

class RefusedPost : public scene::HookedSceneTest {
 protected:
  std::vector<scene::Proc> Processes() const override {
    return {{APP_PID, "App.exe"}, {ADMIN_PID, "Admin.exe", true, true, true, 32, true}};
  }
  std::vector<scene::Win> Windows() const override {
    return {
        {"frame", "AppFrame", WS_VISIBLE | WS_OVERLAPPEDWINDOW, {0, 0, 800, 600}, nullptr, APP_PID},
        {"admin", "AdminView", WS_VISIBLE | WS_CHILD | WS_VSCROLL | WS_HSCROLL, {100, 100, 300, 300}, "frame", ADMIN_PID},
        {"tavix", "Tavix", 0, {0, 0, 0, 0}},
    };
  }

};

// Each kind of real event whose first post is refused: passed on as it came, nothing posted,
// the foreground left alone.
TEST_F(RefusedPost, TheEventGoesOnAsItCame) {
  struct Case {
    const char* what;
    DWORD common;
    DWORD def;
    bool middle;
    UINT msg;
    POINT pt;
    DWORD mouseData;
    bool fullQueue = false;  // the window's queue is full instead of its process above ours
  } cases[] = {
      {"a wheel turn", 0, 0, false, WM_MOUSEWHEEL, IN_ADMIN, HighWord(120), false},
      {"a reversed wheel turn", 0, DF_REVERSEV, false, WM_MOUSEWHEEL, IN_ADMIN, HighWord(-120), false},
      {"a wheel turn as lines", 0, DF_VSCROLL, false, WM_MOUSEWHEEL, IN_ADMIN, HighWord(240), false},
      {"a wheel turn with the wheel button held", CF_WHEELEXT, 0, true, WM_MOUSEWHEEL, IN_ADMIN, HighWord(120), false},
      {"a tilt", 0, 0, false, WM_MOUSEHWHEEL, IN_ADMIN, HighWord(-120), false},
      {"a tilt as lines", 0, DF_HSCROLL, false, WM_MOUSEHWHEEL, IN_ADMIN, HighWord(120), false},
      {"an X button's press", 0, 0, false, WM_XBUTTONDOWN, IN_ADMIN, HighWord(XBUTTON1), false},
      {"an X button's double-click", 0, 0, false, WM_XBUTTONDBLCLK, IN_ADMIN, HighWord(XBUTTON2), false},
      {"a wheel turn into a full queue", 0, 0, false, WM_MOUSEWHEEL, IN_APP, HighWord(-120), true},
      {"a tilt into a full queue", 0, DF_REVERSEH, false, WM_MOUSEHWHEEL, IN_APP, HighWord(120), true},
      {"an X button into a full queue", 0, 0, false, WM_XBUTTONDOWN, IN_APP, HighWord(XBUTTON2), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    settings().CommonFlags = c.common;
    settings().Defs[0].DefFlags = c.def;
    sim::SetMiddleButtonDown(c.middle);
    if (c.fullQueue) sim::FailNext("PostMessageA", 100);
    const sim::InjectResult r = sim::Inject(c.msg, c.pt, c.mouseData);
    EXPECT_TRUE(scene::PassedOnUnchanged(r, c.msg, c.pt, c.mouseData));
    EXPECT_TRUE(scene().Matches({}));
  }
}

// A refused press goes on, and so does its release: the application that got the press as input
// gets the release too, and the system holds nothing down. With the swap, the next hook sees the
// swapped button both times.
TEST_F(RefusedPost, ARefusedPressHasItsReleaseFollowIt) {
  for (const bool swap : {false, true}) {
    SCOPED_TRACE(swap ? "swapped" : "unswapped");
    Restart();
    settings().CommonFlags = swap ? CF_XSWAP : 0;
    const DWORD seen = HighWord(swap ? XBUTTON2 : XBUTTON1);
    const sim::InjectResult down = sim::Inject(WM_XBUTTONDOWN, IN_ADMIN, HighWord(XBUTTON1));
    const sim::InjectResult up = sim::Inject(WM_XBUTTONUP, IN_ADMIN, HighWord(XBUTTON1));
    ASSERT_TRUE(down.nextHook && up.nextHook);
    EXPECT_EQ(down.nextHook->rec.mouseData, seen);
    EXPECT_EQ(up.nextHook->rec.mouseData, seen);
    EXPECT_TRUE(down.received && up.received);
    EXPECT_TRUE(scene().Matches({}));
    sim::ButtonSet once{};
    once.of[static_cast<int>(Button::X1)].presses = 1;
    EXPECT_EQ(sim::ButtonsSeenBy(ADMIN_PID), once);
    EXPECT_EQ(sim::SystemButtons(), once);
  }
}

// What the virtual wheel makes of a move or a left press is no event the system could be given:
// passed on, the move would free the pinned cursor. Refused, it is swallowed.
TEST_F(RefusedPost, WhatTheHoldMadeStaysTaken) {
  settings().CommonFlags = CF_5BTNEXX1;
  settings().Defs[0].NotchPix = 4;
  sim::Inject(WM_XBUTTONDOWN, IN_ADMIN, HighWord(XBUTTON1));
  EXPECT_TRUE(sim::Inject(WM_MOUSEMOVE, {IN_ADMIN.x, IN_ADMIN.y - 8}).swallowed);
  EXPECT_EQ(sim::CursorPos().y, IN_ADMIN.y) << "the cursor stays pinned";
  EXPECT_TRUE(sim::Inject(WM_LBUTTONDOWN, IN_ADMIN).swallowed);
  EXPECT_TRUE(sim::Inject(WM_LBUTTONUP, IN_ADMIN).swallowed) << "no release without its press";
  sim::Inject(WM_XBUTTONUP, IN_ADMIN, HighWord(XBUTTON1));
  EXPECT_EQ(sim::ButtonsSeenBy(ADMIN_PID), sim::ButtonSet{});
  EXPECT_EQ(sim::SystemButtons(), sim::ButtonSet{});
}

}  // namespace
