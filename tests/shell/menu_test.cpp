// The tray menu while the program runs: where it opens, what it holds as it opens, and what its
// items do, from the tray icon and from the taskbar button.
#include "shell/menu.h"
#include "shell/private_messages.h"
#include "shell/program_state.h"
#include "shell_fixture.h"
#include "wide_text.h"

namespace {

using namespace shell_test;

class TrayMenu : public ShellTest {};

TEST_F(TrayMenu, APressOnTheIconOpensTheMenuAtTheCursorAndCloseEndsTheProgram) {
  SetCursorPos(900, 700);
  sim::ClearLog();
  sim::WhenIdle([] { EXPECT_TRUE(sim::ClickTrayIcon(WM_RBUTTONDOWN)); });
  sim::WhenIdle([] {
    ASSERT_TRUE(sim::MenuTracked());
    const auto tracked = sim::TrackedMenus();
    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_EQ(tracked[0].menu, g_hMenu);
    EXPECT_EQ(tracked[0].flags, static_cast<UINT>(TPM_RIGHTALIGN));
    EXPECT_EQ(tracked[0].x, 900);
    EXPECT_EQ(tracked[0].y, 700);
    EXPECT_EQ(tracked[0].owner, MainWindow());
    EXPECT_TRUE(tracked[0].ownerWasForeground);
    EXPECT_FALSE(sim::ChooseMenuItem(IDM_VERSION)) << "the version line cannot be chosen";
    EXPECT_TRUE(sim::MenuTracked());
    EXPECT_TRUE(sim::ChooseMenuItem(SC_CLOSE));
  });
  EXPECT_EQ(RunTavix(), 0);
  EXPECT_EQ(MainWindow(), nullptr);
  EXPECT_TRUE(sim::TrayIcons().empty());
  EXPECT_EQ(sim::InstalledHookCount(), 0);
}

TEST_F(TrayMenu, HookEventsAndStateMessagesAreServedWhileTheMenuIsOpen) {
  WritePrivateProfileStringA("COMMON", "5BtnExX1", "1", INI_PATH);
  scene::Scene s({{50, "editor.exe"}}, {{"editor", "Editor", WS_VISIBLE, {0, 0, 400, 300}, nullptr, 50}});
  sim::WhenIdle([] { sim::ClickTrayIcon(WM_RBUTTONDOWN); });
  sim::WhenIdle([] {
    ASSERT_TRUE(sim::MenuTracked());
    EXPECT_TRUE(sim::Inject(WM_XBUTTONDOWN, {100, 100}, scene::HighWord(XBUTTON1)).swallowed);
  });
  sim::WhenIdle([] {
    ASSERT_TRUE(sim::MenuTracked());
    ASSERT_EQ(sim::TrayIcons().size(), 1u);
    EXPECT_EQ(GroupOf(sim::TrayIcons()[0].icon), 102) << "the held state's picture";
    sim::DismissMenu();
  });
  sim::WhenIdle(CloseTavix);
  EXPECT_EQ(RunTavix(), 0);
}

// The left button's press opens the menu only once the double-click time has passed without
// the double click that opens the settings instead; the right button's opens it at once.
TEST_F(TrayMenu, TheLeftButtonWaitsForADoubleClickTheRightOneDoesNot) {
  struct Click {
    DWORD at;  // ms after the first
    UINT mouse;
  };
  struct Case {
    const char* what;
    UINT doubleClickTime;
    std::vector<Click> clicks;
    std::vector<DWORD> menusAt;  // ms after the first click
    bool settings;
  } cases[] = {
      {"a left click: the menu after the double-click time", 500, {{0, WM_LBUTTONDOWN}, {80, WM_LBUTTONUP}}, {500}, false},
      {"a double click: the settings and no menu", 500,
       {{0, WM_LBUTTONDOWN}, {80, WM_LBUTTONUP}, {200, WM_LBUTTONDBLCLK}, {280, WM_LBUTTONUP}}, {}, true},
      {"the system's shorter double-click time", 200, {{0, WM_LBUTTONDOWN}}, {200}, false},
      {"the right button: the menu at once", 500, {{0, WM_RBUTTONDOWN}}, {0}, false},
      {"a left press, then the right button: one menu, at once", 500, {{0, WM_LBUTTONDOWN}, {100, WM_RBUTTONDOWN}},
       {100}, false},
  };
  constexpr DWORD FIRST_ID = 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sim::Reset();
    SetDoubleClickTime(c.doubleClickTime);
    for (const Click& click : c.clicks)
      sim::AtTime(FIRST_ID + click.at, [click] { EXPECT_TRUE(sim::ClickTrayIcon(click.mouse)); });
    // The user looks every few milliseconds, closes a menu that opened and cancels the settings.
    bool settings = false;
    for (DWORD t = FIRST_ID; t < FIRST_ID + 1500; t += 5) {
      sim::AtTime(t, [&] {
        if (sim::MenuTracked()) sim::DismissMenu();
        if (HWND dialog = sim::CurrentDialog()) {
          settings = g_hDialog == dialog;
          sim::Click(dialog, IDCANCEL);
        }
      });
    }
    sim::AtTime(FIRST_ID + 1500, CloseTavix);
    EXPECT_EQ(RunTavix(), 0);
    std::vector<DWORD> menusAt;
    for (const sim::TrackedMenu& m : sim::TrackedMenus()) menusAt.push_back(m.time - FIRST_ID);
    EXPECT_EQ(menusAt, c.menusAt);
    EXPECT_EQ(settings, c.settings);
  }
}

// The menu each time it opens, from the icon in tray mode and from the taskbar button in taskbar
// mode: the table's items with their checks as things are at that moment.
TEST_F(TrayMenu, OpensAsTheTableSaysFromTheTrayAndFromTheTaskbar) {
  for (bool taskbar : {false, true}) {
    SCOPED_TRACE(taskbar ? "taskbar mode" : "tray mode");
    sim::Reset();
    if (taskbar) sim::SetTrayReady(false);
    auto open = [taskbar] {
      if (taskbar)
        sim::OpenWindowMenu(MainWindow());
      else
        EXPECT_TRUE(sim::ClickTrayIcon(WM_RBUTTONDOWN));
    };
    std::vector<std::vector<sim::MenuItemInfo>> seen;
    auto look = [&seen](UINT choice) {
      return [&seen, choice] {
        ASSERT_TRUE(sim::MenuTracked());
        seen.push_back(sim::MenuItems(sim::TrackedMenus().back().menu));
        if (choice != 0)
          EXPECT_TRUE(sim::ChooseMenuItem(choice));
        else
          sim::DismissMenu();
      };
    };
    sim::WhenIdle(open);
    sim::WhenIdle(look(IDM_PAUSE));
    sim::WhenIdle(open);
    // The Run value written elsewhere while the menu is closed.
    sim::WhenIdle(look(0));
    sim::WhenIdle([&] {
      sim::WriteRegistryValue("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run", "tavix",
                              REG_SZ, wide::RegistryText(u"\"C:\\Program Files\\Tavix\\Tavix.exe\""));
      open();
    });
    sim::WhenIdle(look(IDM_PAUSE));
    sim::WhenIdle(open);
    sim::WhenIdle(look(0));
    sim::WhenIdle(CloseTavix);
    EXPECT_EQ(RunTavix(), 0);
    const std::vector<std::vector<sim::MenuItemInfo>> expected = {
        TableMenu(false, false), TableMenu(true, false), TableMenu(true, true), TableMenu(false, true)};
    EXPECT_EQ(seen, expected);
    for (const sim::TrackedMenu& m : sim::TrackedMenus()) EXPECT_EQ(m.menu, g_hMenu);
  }
}

}  // namespace
