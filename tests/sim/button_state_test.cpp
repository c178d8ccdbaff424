// The system's button state and each application's view of it: only input that passed every hook
// changes the system's state, a posted message only the view of the application that got it; the
// last input's time counts every event from the device and no cursor moved by a program.
#include "scene.h"

namespace {

class ButtonState : public scene::SimTest {};

bool g_swallow;
LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
  return g_swallow ? 1 : CallNextHookEx(nullptr, code, wParam, lParam);
}

constexpr DWORD A_PID = 10, B_PID = 20;
constexpr POINT IN_A{100, 100};
constexpr POINT IN_B{700, 100};

sim::ButtonSet Only(sim::Button button, sim::ButtonState state) {
  sim::ButtonSet set{};
  set.of[static_cast<int>(button)] = state;
  return set;
}

TEST_F(ButtonState, InputThatPassesPostsThatDoNot) {
  scene::Scene s({{A_PID, "a.exe"}, {B_PID, "b.exe"}},
                 {{"a", "A", WS_VISIBLE, {0, 0, 500, 500}, nullptr, A_PID},
                  {"b", "B", WS_VISIBLE, {600, 0, 1000, 500}, nullptr, B_PID}});
  ASSERT_NE(SetWindowsHookExA(WH_MOUSE_LL, Hook, nullptr, 0), nullptr);
  const sim::ButtonState down{1, true, 0, 0}, clicked{1, false, 0, 0};

  // Passed on: the system and the application under the point have it down, till the release,
  // which goes to the application that got the press wherever the cursor is.
  g_swallow = false;
  sim::Inject(WM_XBUTTONDOWN, IN_A, scene::HighWord(XBUTTON2));
  EXPECT_LT(GetAsyncKeyState(VK_XBUTTON2), 0);
  EXPECT_EQ(GetAsyncKeyState(VK_XBUTTON1), 0);
  EXPECT_EQ(sim::ButtonsSeenBy(A_PID), Only(sim::Button::X2, down));
  sim::Inject(WM_XBUTTONUP, IN_B, scene::HighWord(XBUTTON2));
  EXPECT_EQ(GetAsyncKeyState(VK_XBUTTON2), 0);
  EXPECT_EQ(sim::ButtonsSeenBy(A_PID), Only(sim::Button::X2, clicked));
  EXPECT_EQ(sim::ButtonsSeenBy(B_PID), sim::ButtonSet{});

  // Swallowed: neither the system nor any application sees it.
  g_swallow = true;
  sim::Inject(WM_LBUTTONDOWN, IN_B);
  EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 0);
  EXPECT_EQ(sim::ButtonsSeenBy(B_PID), sim::ButtonSet{});
  // A swallowed press with its release passed on: an up without a down.
  g_swallow = false;
  sim::Inject(WM_LBUTTONUP, IN_B);
  EXPECT_EQ(sim::ButtonsSeenBy(B_PID), Only(sim::Button::Left, {0, false, 1, 0}));

  // Posted: only the window's application sees it; a double click is a press.
  PostMessageA(s["a"], WM_MBUTTONDBLCLK, MK_MBUTTON, 0);
  EXPECT_EQ(GetAsyncKeyState(VK_MBUTTON), 0);
  PostMessageA(s["a"], WM_MBUTTONDOWN, MK_MBUTTON, 0);
  EXPECT_EQ(sim::ButtonsSeenBy(A_PID).of[static_cast<int>(sim::Button::Middle)], (sim::ButtonState{2, true, 0, 1}));
  // GetKeyState is our own thread's view: none of this reached our windows.
  EXPECT_EQ(GetKeyState(VK_MBUTTON), 0);
}

TEST_F(ButtonState, LastInput) {
  LASTINPUTINFO info{sizeof info, 99};
  ASSERT_TRUE(GetLastInputInfo(&info));
  EXPECT_EQ(info.dwTime, 0u);
  ASSERT_NE(SetWindowsHookExA(WH_MOUSE_LL, Hook, nullptr, 0), nullptr);
  g_swallow = true;
  sim::AdvanceClock(500);
  sim::Inject(WM_MOUSEMOVE, IN_A);
  sim::AdvanceClock(500);
  sim::MoveCursorFromAnotherProgram(IN_B);
  SetCursorPos(5, 5);
  ASSERT_TRUE(GetLastInputInfo(&info));
  EXPECT_EQ(info.dwTime, 500u) << "a swallowed event is input all the same; a cursor set is none";
  LASTINPUTINFO wrong{sizeof info + 4, 0};
  EXPECT_FALSE(GetLastInputInfo(&wrong));
}

}  // namespace
