// Centring on the desktop: window rectangles on both sides, halves truncated toward zero, the
// size and the Z order kept.
#include <vector>

#include "dialogs/center_window.h"
#include "scene.h"

namespace {

using CenterWindowTest = scene::SimTest;

HWND Popup(const char* cls, RECT rect) {
  sim::WindowSpec spec;
  spec.cls = cls;
  spec.style = WS_VISIBLE | WS_POPUP;
  spec.rect = rect;
  return sim::CreateSceneWindow(spec);
}

std::vector<LONG> RectOf(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return {r.left, r.top, r.right, r.bottom};
}

TEST_F(CenterWindowTest, MovesToHalfTheRoomLeftOnTheDesktop) {
  struct Case {
    const char* what;
    int screenWidth, screenHeight;
    RECT before;
    std::vector<LONG> after;
  };
  const Case cases[] = {
      {"even room", 1920, 1080, {100, 50, 500, 350}, {760, 390, 1160, 690}},
      {"odd room rounds down", 1025, 767, {0, 0, 300, 201}, {362, 283, 662, 484}},
      {"larger than the desktop truncates toward zero", 640, 480, {5, 5, 706, 506}, {-30, -10, 671, 491}},
      {"already off the desktop", 800, 600, {-900, 2000, -700, 2100}, {300, 250, 500, 350}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sim::SetScreenSize(c.screenWidth, c.screenHeight);
    HWND window = Popup("Dialog", c.before);
    CenterWindow(window);
    EXPECT_EQ(RectOf(window), c.after);
  }
}

TEST_F(CenterWindowTest, KeepsTheZOrder) {
  sim::SetScreenSize(1000, 800);
  HWND below = Popup("Dialog", {0, 0, 200, 100});
  HWND above = Popup("Other", {0, 0, 1000, 800});
  CenterWindow(below);
  EXPECT_EQ(WindowFromPoint({500, 400}), above);
}

}  // namespace
