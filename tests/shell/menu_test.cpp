// The tray menu while the program runs: where it opens and what its items do.
#include "shell/menu.h"
#include "shell/private_messages.h"
#include "shell/program_state.h"
#include "shell_fixture.h"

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
  sim::WhenIdle([] { sim::ClickTrayIcon(WM_LBUTTONDOWN); });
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

}  // namespace
