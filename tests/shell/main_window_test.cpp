// The main window's procedure on its own: what each message posts or sends, and the menu that
// SetupMenu leaves on it.
#include "resources/resource.h"
#include "shell/main_window.h"
#include "shell/menu.h"
#include "shell/private_messages.h"
#include "shell/program_state.h"
#include "dialogs/ui_text.h"
#include "shell_fixture.h"

namespace {

using namespace shell_test;

class MainWindowProc : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(RegisterMainWindowClass(Instance()));
    main_ = CreateMainWindow(Instance());
    ASSERT_NE(main_, nullptr);
    g_hMainWnd = main_;
    sim::ClearLog();
  }

  // What the procedure did for one message, sent as the system would, without the send itself.
  std::vector<sim::LogEntry> EffectsOf(UINT msg, WPARAM wParam, LPARAM lParam) {
    sim::ClearLog();
    SendMessageA(main_, msg, wParam, lParam);
    std::vector<sim::LogEntry> effects(sim::Log().begin() + 1, sim::Log().end());
    return effects;
  }

  HWND main_ = nullptr;
};

TEST_F(MainWindowProc, TheWindowIsWhatASecondStartFindsAndTheTaskbarCanShow) {
  EXPECT_EQ(FindWindowA(MAIN_WINDOW_CLASS, nullptr), main_) << "a second start looks for the class";
  EXPECT_FALSE(IsWindowVisible(main_)) << "hidden until start-up knows whether the tray took the icon";
  // Without a tray icon it stands minimised on the taskbar: its button needs the window menu,
  // which is the tray menu, and the program's picture.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(main_, GWL_STYLE)), static_cast<DWORD>(WS_SYSMENU | WS_MINIMIZEBOX));
  WNDCLASSA wc{};
  ASSERT_TRUE(GetClassInfoA(Instance(), MAIN_WINDOW_CLASS, &wc));
  EXPECT_EQ(GroupOf(wc.hIcon), IDI_APP);
}

// What each mouse message over the icon posts at once; the left press waits for a possible
// double click (the menu tests follow it on the clock).
TEST_F(MainWindowProc, TrayNotificationsByMouseMessage) {
  const sim::LogEntry menu{sim::Effect::Post, main_, WM_TRAY_MENU, 0, 0};
  const sim::LogEntry settings{sim::Effect::Post, main_, WM_SYSCOMMAND, IDM_SETTINGS, 0};
  struct Case {
    UINT mouse;
    std::vector<sim::LogEntry> effects;
  };
  const Case cases[] = {
      {WM_LBUTTONDOWN, {}},        {WM_RBUTTONDOWN, {menu}},   {WM_LBUTTONDBLCLK, {settings}},
      {WM_LBUTTONUP, {}},          {WM_RBUTTONUP, {}},         {WM_RBUTTONDBLCLK, {}},
      {WM_MOUSEMOVE, {}},          {WM_MBUTTONDOWN, {}},       {WM_MBUTTONUP, {}},
      {WM_MBUTTONDBLCLK, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(EffectsOf(WM_TRAY_NOTIFY, 1, c.mouse), c.effects) << "mouse " << c.mouse;
}

TEST_F(MainWindowProc, FrameClicksAndCommandsBecomeSystemCommands) {
  EXPECT_EQ(EffectsOf(WM_NCLBUTTONUP, 2, 0x00100010),
            (std::vector<sim::LogEntry>{{sim::Effect::Post, main_, WM_SYSCOMMAND, IDM_SETTINGS, 0}}));
  // The version line's id is no command: it only passes through.
  EXPECT_EQ(EffectsOf(WM_COMMAND, IDM_VERSION, 0x1234),
            (std::vector<sim::LogEntry>{{sim::Effect::Send, main_, WM_SYSCOMMAND, IDM_VERSION, 0x1234}}));
  EXPECT_TRUE(IsWindow(main_));
}

TEST_F(MainWindowProc, TheCloseCommandClosesTheWindowAndQuits) {
  SendMessageA(main_, WM_COMMAND, SC_CLOSE, 0);
  EXPECT_FALSE(IsWindow(main_));
  EXPECT_TRUE(sim::QuitPosted());
}

TEST_F(MainWindowProc, TheMenuReadsTopToBottom) {
  UseUiLanguage(Instance(), JAPANESE_UI);
  SetupMenu();
  ASSERT_EQ(g_hMenu, GetSystemMenu(main_, FALSE));
  struct Row {
    UINT id;
    const char* text;  // null: the system's own text, not empty
    UINT state;
  };
  const Row rows[] = {
      {IDM_SETTINGS, "マウス入力制御の設定(&E)...", MF_ENABLED},
      {IDM_ASSOCIATE, "アプリへの関連付け(&A)...", MF_ENABLED},
      {0, "", MF_SEPARATOR},
      {IDM_PAUSE, "一時停止(&P)", MF_ENABLED},
      {IDM_START_WITH_WINDOWS, "Windows 起動時に実行(&W)", MF_ENABLED},
      {0, "", MF_SEPARATOR},
      {IDM_VERSION, "Tavix Ver 1.00", MF_DISABLED},  // disabled, not grayed
      {0, "", MF_SEPARATOR},
      {SC_CLOSE, nullptr, MF_ENABLED},
  };
  ASSERT_EQ(GetMenuItemCount(g_hMenu), static_cast<int>(std::size(rows)));
  for (UINT pos = 0; pos < std::size(rows); ++pos) {
    SCOPED_TRACE(testing::Message() << "position " << pos);
    EXPECT_EQ(GetMenuItemID(g_hMenu, static_cast<int>(pos)), rows[pos].id);
    EXPECT_EQ(GetMenuState(g_hMenu, pos, MF_BYPOSITION), rows[pos].state);
    char text[64];
    GetMenuStringA(g_hMenu, pos, text, sizeof text, MF_BYPOSITION);
    if (rows[pos].text != nullptr)
      EXPECT_STREQ(text, rows[pos].text);
    else
      EXPECT_STRNE(text, "");
  }
}

}  // namespace
