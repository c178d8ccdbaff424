// Timers on the virtual clock, as Windows runs them: a due timer gives one WM_TIMER when the
// thread looks at its queue, after the posted messages, and its next period starts then.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim.h"
#include "top_window.h"

namespace {

class Timers : public ::testing::Test {
 protected:
  void SetUp() override {
    sim::Reset();
    window_ = MakeTopWindow("Timed", Record);
    ASSERT_NE(window_, nullptr);
    seen().clear();
  }
  void TearDown() override { sim::Reset(); }

  // What the window procedure got, as "TIMER id @time" or "USER @time".
  static std::vector<std::string>& seen() {
    static std::vector<std::string> s;
    return s;
  }
  static LRESULT CALLBACK Record(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    const std::string at = " @" + std::to_string(sim::Now());
    if (msg == WM_TIMER) seen().push_back("TIMER " + std::to_string(wParam) + at);
    if (msg == WM_USER) seen().push_back("USER" + at);
    return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
  // Runs a message loop until the scripted steps are used up.
  static void Pump() {
    MSG msg;
    try {
      while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    } catch (const sim::NoStepLeft&) {
    }
  }

  HWND window_ = nullptr;
};

TEST_F(Timers, APeriodicTimerFiresOncePerLookAndItsPeriodStartsThen) {
  ASSERT_EQ(SetTimer(window_, 7, 100, nullptr), 7u);
  sim::AtTime(250, [] {});
  // The thread is busy past two periods: one message for them, the next period from then on.
  sim::AtTime(260, [] { sim::AdvanceClock(240); });
  sim::AtTime(650, [] {});
  Pump();
  EXPECT_EQ(seen(), (std::vector<std::string>{"TIMER 7 @100", "TIMER 7 @200", "TIMER 7 @500", "TIMER 7 @600"}));
}

TEST_F(Timers, PostedMessagesComeFirstAndAKilledTimerIsSilent) {
  SetTimer(window_, 1, 100, nullptr);
  SetTimer(window_, 2, 150, nullptr);
  // A message posted while the thread is still busy when the timer falls due.
  sim::AtTime(90, [&] {
    PostMessageA(window_, WM_USER, 0, 0);
    sim::AdvanceClock(20);
  });
  sim::AtTime(120, [&] {
    EXPECT_TRUE(KillTimer(window_, 2));
    EXPECT_FALSE(KillTimer(window_, 2));
  });
  sim::AtTime(215, [] {});
  Pump();
  EXPECT_EQ(seen(), (std::vector<std::string>{"USER @110", "TIMER 1 @110", "TIMER 1 @210"}));
}

TEST_F(Timers, SettingATimerAgainStartsItOverAndTheMinimumHolds) {
  SetTimer(window_, 3, 100, nullptr);
  sim::AtTime(80, [&] { SetTimer(window_, 3, 100, nullptr); });
  sim::AtTime(185, [&] { SetTimer(window_, 4, 0, nullptr); });  // below USER_TIMER_MINIMUM
  sim::AtTime(190, [&] { KillTimer(window_, 4); });
  Pump();
  EXPECT_EQ(seen(), (std::vector<std::string>{"TIMER 3 @180"}));
  EXPECT_EQ(sim::Now(), 190u) << "timers alone keep no test going: the loop ends with the last step";
}

TEST_F(Timers, ATimerGoesWithItsWindowAndNeedsAWindowOfOurs) {
  SetTimer(window_, 1, 100, nullptr);
  sim::AtTime(50, [&] { DestroyWindow(window_); });
  sim::AtTime(300, [] {});
  Pump();
  EXPECT_TRUE(seen().empty());
  EXPECT_FALSE(KillTimer(window_, 1));
  sim::WindowSpec spec;
  spec.cls = "App";
  spec.pid = 50;
  HWND other = sim::CreateSceneWindow(spec);
  EXPECT_EQ(SetTimer(other, 1, 100, nullptr), 0u) << "another thread's window";
}

TEST_F(Timers, ADueTimerEndsAWaitThatAsksForTimers) {
  SetTimer(window_, 1, 100, nullptr);
  EXPECT_EQ(MsgWaitForMultipleObjectsEx(0, nullptr, 1000, QS_POSTMESSAGE, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_EQ(sim::Now(), 1000u);
  SetTimer(window_, 1, 100, nullptr);
  EXPECT_EQ(MsgWaitForMultipleObjectsEx(0, nullptr, 1000, QS_ALLINPUT, 0), static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_EQ(sim::Now(), 1100u);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
  EXPECT_EQ(msg.hwnd, window_);
  EXPECT_EQ(msg.wParam, 1u);
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) << "the next period has only begun";
}

// A thread timer's procedure runs where the thread dispatches its WM_TIMER, whichever loop that
// is; its id is the system's, and given again it replaces the timer (the SetTimer documentation).
TEST_F(Timers, AThreadTimerRunsItsProcedureAndItsIdReplacesIt) {
  static std::vector<std::string> ticks;
  ticks.clear();
  const TIMERPROC proc = [](HWND hwnd, UINT msg, UINT_PTR id, DWORD time) {
    ticks.push_back(std::to_string(reinterpret_cast<UINT_PTR>(hwnd)) + " " + std::to_string(msg) + " " +
                    std::to_string(id) + " @" + std::to_string(time));
  };
  const UINT_PTR first = SetTimer(nullptr, 0, 5, proc);  // below USER_TIMER_MINIMUM
  ASSERT_NE(first, 0u);
  const UINT_PTR second = SetTimer(nullptr, 999, 40, proc);
  EXPECT_NE(second, 999u) << "an id that names no timer of the thread is ignored";
  EXPECT_NE(second, first);
  sim::AtTime(25, [&] { EXPECT_EQ(SetTimer(nullptr, first, 100, proc), first) << "the same timer, started over"; });
  sim::AtTime(130, [&] {
    EXPECT_TRUE(KillTimer(nullptr, first));
    EXPECT_TRUE(KillTimer(nullptr, second));
  });
  Pump();
  const std::string f = " " + std::to_string(WM_TIMER) + " " + std::to_string(first);
  const std::string s = " " + std::to_string(WM_TIMER) + " " + std::to_string(second);
  EXPECT_EQ(ticks, (std::vector<std::string>{"0" + f + " @10", "0" + f + " @20", "0" + s + " @40", "0" + s + " @80",
                                             "0" + s + " @120", "0" + f + " @125"}));
}

TEST_F(Timers, TheDoubleClickTimeIsTheSystemsWithinItsBounds) {
  struct Case {
    UINT set;
    UINT got;
  } cases[] = {{0, 500}, {300, 300}, {5000, 5000}, {9000, 5000}};
  EXPECT_EQ(GetDoubleClickTime(), 500u) << "the default";
  for (const Case& c : cases) {
    EXPECT_TRUE(SetDoubleClickTime(c.set));
    EXPECT_EQ(GetDoubleClickTime(), c.got) << c.set;
  }
}

}  // namespace
