// How a choice from a tracked popup menu reaches its owner: a window menu's as a system command
// with the cursor's place, any other menu's as a command; by a scripted click or by the keys.
#include <vector>

#include "scene.h"

namespace {

class MenuChoice : public scene::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "Owner";
    ASSERT_NE(RegisterClassA(&wc), 0);
    owner_ = CreateWindowExA(0, "Owner", "", WS_OVERLAPPED | WS_SYSMENU, 0, 0, 100, 100, nullptr, nullptr,
                             nullptr, nullptr);
    ASSERT_NE(owner_, nullptr);
    SetCursorPos(200, 150);
  }

  // A window menu with two items of ours before the system's, the second disabled, or a menu
  // of its own with the same items.
  HMENU Menu(bool windowMenu) {
    HMENU menu = windowMenu ? GetSystemMenu(owner_, FALSE) : CreatePopupMenu();
    InsertMenuA(menu, 0, MF_BYPOSITION | MF_STRING, 101, "first");
    InsertMenuA(menu, 1, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    InsertMenuA(menu, 2, MF_BYPOSITION | MF_STRING | MF_DISABLED, 102, "disabled");
    return menu;
  }

  struct Got {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Got&) const = default;
  };
  std::vector<Got> Queued() const {
    std::vector<Got> got;
    for (const MSG& m : sim::QueuedMessages())
      if (m.hwnd == owner_) got.push_back({m.message, m.wParam, m.lParam});
    return got;
  }

  static void Drain() {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) continue;
  }

  HWND owner_ = nullptr;
};

TEST_F(MenuChoice, AWindowMenuGivesSystemCommandsAndAnyOtherMenuCommands) {
  const LPARAM cursor = MAKELPARAM(200, 150);
  struct Case {
    bool windowMenu;
    UINT id;
    std::vector<Got> posted;
  };
  const Case cases[] = {
      {true, 101, {{WM_SYSCOMMAND, 101, cursor}}},
      {true, SC_CLOSE, {{WM_SYSCOMMAND, SC_CLOSE, cursor}}},
      {false, 101, {{WM_COMMAND, 101, 0}}},
  };
  for (const Case& c : cases) {
    HMENU menu = Menu(c.windowMenu);
    sim::WhenIdle([&] { EXPECT_TRUE(sim::ChooseMenuItem(c.id)); });
    EXPECT_TRUE(TrackPopupMenu(menu, 0, 0, 0, 0, owner_, nullptr));
    EXPECT_EQ(Queued(), c.posted) << "window menu " << c.windowMenu << ", item " << c.id;
    Drain();
    if (c.windowMenu) GetSystemMenu(owner_, TRUE);
  }
}

TEST_F(MenuChoice, TheKeysMoveOverSeparatorsAndChooseOnlyAnEnabledItem) {
  struct Case {
    const char* what;
    std::vector<WPARAM> keys;
    bool staysOpen;  // until the user dismisses it
    std::vector<Got> posted;
  };
  const Case cases[] = {
      {"down, enter: the first item", {VK_DOWN, VK_RETURN}, false, {{WM_COMMAND, 101, 0}}},
      {"down twice passes the separator to the disabled item", {VK_DOWN, VK_DOWN, VK_RETURN}, true, {}},
      {"up from nothing: the last item, the disabled one", {VK_UP, VK_RETURN}, true, {}},
      {"down three times wraps to the first", {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, false, {{WM_COMMAND, 101, 0}}},
      {"escape dismisses", {VK_DOWN, VK_ESCAPE}, false, {}},
      {"enter before any move chooses nothing", {VK_RETURN}, true, {}},
  };
  for (const Case& c : cases) {
    HMENU menu = Menu(false);
    for (WPARAM key : c.keys) PostMessageA(owner_, WM_KEYDOWN, key, 0);
    if (c.staysOpen) sim::WhenIdle(sim::DismissMenu);
    EXPECT_TRUE(TrackPopupMenu(menu, 0, 0, 0, 0, owner_, nullptr));
    EXPECT_EQ(Queued(), c.posted) << c.what;
    EXPECT_EQ(sim::StepsLeft(), 0) << c.what;
    Drain();
    DestroyMenu(menu);
  }
}

}  // namespace
