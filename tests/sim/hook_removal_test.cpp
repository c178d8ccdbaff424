// The system removing a low-level hook without a word: dropped outright, or after a call that
// ran past the time-out, when the event goes on down the chain as it came.
#include <gtest/gtest.h>

#include "sim.h"

namespace {

DWORD g_slowMs = 0;
int g_calls = 0;

// Swallows every event after taking `g_slowMs` on the virtual clock.
LRESULT CALLBACK SlowSwallower(int, WPARAM, LPARAM lParam) {
  ++g_calls;
  sim::AdvanceClock(g_slowMs);
  reinterpret_cast<MSLLHOOKSTRUCT*>(lParam)->mouseData = 0xDEAD;
  return 1;
}

// An older hook that passes every event on: the next hook after the slow one.
LRESULT CALLBACK PassOn(int code, WPARAM wParam, LPARAM lParam) { return CallNextHookEx(nullptr, code, wParam, lParam); }

class HookRemoval : public ::testing::Test {
 protected:
  void SetUp() override {
    sim::Reset();
    g_calls = 0;
    g_slowMs = 0;
  }
  void TearDown() override { sim::Reset(); }
};

TEST_F(HookRemoval, ADroppedHookSeesNothingAndCannotBeRemovedAgain) {
  HHOOK hook = SetWindowsHookExA(WH_MOUSE_LL, SlowSwallower, nullptr, 0);
  ASSERT_NE(hook, nullptr);
  sim::DropHooks();
  EXPECT_EQ(sim::InstalledHookCount(), 0);
  const sim::InjectResult r = sim::Inject(WM_MOUSEMOVE, {30, 40});
  EXPECT_FALSE(r.swallowed);
  EXPECT_EQ(g_calls, 0);
  EXPECT_EQ(sim::CursorPos().x, 30) << "the move reaches the system";
  EXPECT_FALSE(UnhookWindowsHookEx(hook));
  EXPECT_EQ(GetLastError(), 1404u);  // ERROR_INVALID_HOOK_HANDLE
}

TEST_F(HookRemoval, ACallPastTheTimeOutCostsTheHook) {
  struct Case {
    DWORD timeout;
    DWORD slow;
    bool kept;
  } cases[] = {{1000, 1000, true}, {1000, 1001, false}, {200, 300, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.slow << " ms against " << c.timeout);
    sim::Reset();
    g_calls = 0;
    g_slowMs = c.slow;
    if (c.timeout != 1000) sim::SetLowLevelHooksTimeout(c.timeout);
    ASSERT_NE(SetWindowsHookExA(WH_MOUSE_LL, PassOn, nullptr, 0), nullptr);
    ASSERT_NE(SetWindowsHookExA(WH_MOUSE_LL, SlowSwallower, nullptr, 0), nullptr);
    const sim::InjectResult r = sim::Inject(WM_MBUTTONDOWN, {1, 1}, 0x1234);
    EXPECT_EQ(sim::InstalledHookCount(), c.kept ? 2 : 1);
    // A late answer is not waited for: the next hook got the event as it came.
    EXPECT_EQ(r.swallowed, c.kept);
    EXPECT_EQ(r.nextHook.has_value(), !c.kept);
    if (r.nextHook) {
      EXPECT_EQ(r.nextHook->rec.mouseData, 0x1234u);
    }
    sim::Inject(WM_MBUTTONUP, {1, 1});
    EXPECT_EQ(g_calls, c.kept ? 2 : 1);
  }
}

}  // namespace
