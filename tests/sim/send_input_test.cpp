// SendInput: wheel events go into the input stream at the cursor, through the low-level hooks
// with the injected flag and the caller's extra information, to the window under the cursor.
#include "scene.h"

namespace {

using scene::HighWord;
using sim::Effect;

class SendInputTest : public scene::SimTest {};

constexpr POINT CURSOR{150, 120};
constexpr ULONG_PTR EXTRA = 0x1234ABCD;

std::optional<sim::MouseEvent> g_seen;
bool g_swallow = false;

LRESULT CALLBACK Watch(int code, WPARAM wParam, LPARAM lParam) {
  g_seen = sim::MouseEvent{static_cast<UINT>(wParam), *reinterpret_cast<MSLLHOOKSTRUCT*>(lParam)};
  return g_swallow ? 1 : CallNextHookEx(nullptr, code, wParam, lParam);
}

INPUT Wheel(DWORD flags, LONG delta) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.mouseData = static_cast<DWORD>(delta);
  input.mi.dwFlags = flags;
  input.mi.dwExtraInfo = EXTRA;
  return input;
}

TEST_F(SendInputTest, AWheelEventThroughTheHooksToTheWindowUnderTheCursor) {
  scene::Scene s({{10, "app.exe"}}, {{"app", "App", WS_VISIBLE, {100, 100, 300, 300}, nullptr, 10}});
  ASSERT_NE(SetWindowsHookExA(WH_MOUSE_LL, Watch, nullptr, 0), nullptr);
  SetCursorPos(CURSOR.x, CURSOR.y);
  sim::ClearLog();
  struct Case {
    const char* what;
    DWORD flags;
    LONG delta;
    bool swallowed;
    UINT msg;
    std::vector<scene::Expect> effects;
  } cases[] = {
      {"forward", MOUSEEVENTF_WHEEL, 120, false, WM_MOUSEWHEEL,
       {{Effect::Input, "app", WM_MOUSEWHEEL, HighWord(120), scene::PointParam(150, 120)}}},
      {"backward, a negative amount", MOUSEEVENTF_WHEEL, -240, false, WM_MOUSEWHEEL,
       {{Effect::Input, "app", WM_MOUSEWHEEL, HighWord(-240), scene::PointParam(150, 120)}}},
      {"tilted left", MOUSEEVENTF_HWHEEL, -120, false, WM_MOUSEHWHEEL,
       {{Effect::Input, "app", WM_MOUSEHWHEEL, HighWord(-120), scene::PointParam(150, 120)}}},
      {"swallowed by a hook: the application gets nothing", MOUSEEVENTF_WHEEL, 120, true, WM_MOUSEWHEEL, {}},
  };
  for (const Case& c : cases) {
    g_seen.reset();
    g_swallow = c.swallowed;
    INPUT input = Wheel(c.flags, c.delta);
    EXPECT_EQ(SendInput(1, &input, sizeof input), 1u) << c.what;
    ASSERT_TRUE(g_seen) << c.what;
    EXPECT_EQ(g_seen->msg, c.msg) << c.what;
    EXPECT_EQ(g_seen->rec.mouseData, HighWord(c.delta)) << c.what;
    EXPECT_EQ(g_seen->rec.flags, static_cast<DWORD>(LLMHF_INJECTED)) << c.what;
    EXPECT_EQ(g_seen->rec.dwExtraInfo, EXTRA) << c.what;
    EXPECT_EQ(g_seen->rec.pt.x, CURSOR.x) << c.what;
    EXPECT_EQ(g_seen->rec.pt.y, CURSOR.y) << c.what;
    EXPECT_TRUE(s.Matches(c.effects)) << c.what;
  }
}

TEST_F(SendInputTest, RefusedAsDocumented) {
  INPUT input = Wheel(MOUSEEVENTF_WHEEL, 120);
  SetLastError(0);
  EXPECT_EQ(SendInput(1, &input, sizeof input - 1), 0u) << "cbSize not the size of INPUT";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  sim::FailNext("SendInput");
  EXPECT_EQ(SendInput(1, &input, sizeof input), 0u) << "blocked";
  EXPECT_TRUE(sim::Log().empty());
}

}  // namespace
