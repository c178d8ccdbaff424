// The whole road: the running program opens the settings dialog from its tray menu, a
// definition is changed and OK pressed, and the file, the shared definitions and the hook's next
// event all show the change; while the dialog is open the hook keeps acting on the old one.
#include "resources/settings_dialog_ids.h"
#include "shell/private_messages.h"
#include "shell/program_state.h"
#include "shell_fixture.h"

namespace {

using namespace shell_test;

class SettingsRoad : public ShellTest {};

int VScrollPosts(HWND window) { return scene::CountPosts(window, WM_VSCROLL); }

void Click(int id) { EXPECT_TRUE(sim::Click(sim::CurrentDialog(), id)) << "control " << id; }

TEST_F(SettingsRoad, AChangeMadeFromTheTrayMenuReachesTheFileTheSectionAndTheHook) {
  WritePrivateProfileStringA("APPENTRY", "EDITOR.EXE", "3", INI_PATH);
  scene::Scene s({{50, "editor.exe"}}, {{"editor", "Editor", WS_VISIBLE | WS_VSCROLL, {0, 0, 400, 300}, nullptr, 50}});
  const POINT inEditor{100, 100};
  ChooseFromTrayMenu(IDM_SETTINGS);
  sim::WhenIdle([] { EXPECT_TRUE(sim::PickComboItem(OpenDialog(), IDC_DEFLIST, 3)); });
  sim::WhenIdle([] { Click(IDC_EDIT); });
  sim::WhenIdle([] {
    Click(IDC_VSCROLL);
    Click(IDC_EDIT);
  });
  sim::WhenIdle([&] {
    // Applied to the working copy only: the hook still delivers the wheel as it was.
    sim::ClearLog();
    sim::Inject(WM_MOUSEWHEEL, inEditor, scene::HighWord(120));
    EXPECT_EQ(VScrollPosts(s["editor"]), 0);
    EXPECT_FALSE(g_shared->Defs[3].DefFlags & DF_VSCROLL);
    Click(IDOK);
  });
  sim::WhenIdle([&] {
    EXPECT_EQ(g_hDialog, nullptr);
    EXPECT_TRUE(g_shared->Defs[3].DefFlags & DF_VSCROLL);
    sim::ClearLog();
    sim::Inject(WM_MOUSEWHEEL, inEditor, scene::HighWord(120));
    EXPECT_EQ(VScrollPosts(s["editor"]), 1);
    CloseTavix();
  });
  EXPECT_EQ(RunTavix(), 0);
  EXPECT_EQ(GetPrivateProfileIntA("DEF03", "VScroll", -1, INI_PATH), 1);
  EXPECT_EQ(GetPrivateProfileIntA("DEF02", "VScroll", -1, INI_PATH), 0);
}

// The user holds the virtual wheel and presses Enter in a dialog that no longer has it on: the
// hold ends with the OK, the tray shows it let go, and the mouse is free; the trigger's release,
// like its press, reaches no one.
TEST_F(SettingsRoad, AnOkThatTurnsTheVirtualWheelOffEndsAHold) {
  WritePrivateProfileStringA("COMMON", "5BtnExX1", "1", INI_PATH);
  scene::Scene s({{50, "editor.exe"}}, {{"editor", "Editor", WS_VISIBLE, {0, 0, 400, 300}, nullptr, 50}});
  const POINT anchor{100, 100}, away{200, 150};
  auto trayGroup = [] { return sim::TrayIcons().empty() ? 0 : GroupOf(sim::TrayIcons()[0].icon); };
  ChooseFromTrayMenu(IDM_SETTINGS);
  sim::WhenIdle([] { Click(IDC_VWHEEL); });
  sim::WhenIdle([&] { EXPECT_TRUE(sim::Inject(WM_XBUTTONDOWN, anchor, scene::HighWord(XBUTTON1)).swallowed); });
  sim::WhenIdle([&] {
    EXPECT_EQ(trayGroup(), 102) << "held under definition 0";
    sim::PressKey(VK_RETURN);
  });
  sim::WhenIdle([&] {
    EXPECT_EQ(g_hDialog, nullptr);
    EXPECT_EQ(trayGroup(), 112) << "let go";
    EXPECT_FALSE(sim::Inject(WM_MOUSEMOVE, away).swallowed);
    EXPECT_EQ(sim::CursorPos().x, away.x);
    EXPECT_TRUE(sim::Inject(WM_XBUTTONUP, away, scene::HighWord(XBUTTON1)).swallowed);
    EXPECT_EQ(sim::ButtonsSeenBy(50), sim::ButtonSet{});
    CloseTavix();
  });
  EXPECT_EQ(RunTavix(), 0);
  EXPECT_EQ(GetPrivateProfileIntA("COMMON", "5BtnExX1", -1, INI_PATH), 0);
}

TEST_F(SettingsRoad, ClosingTheProgramWhileTheDialogIsOpenDropsTheWorkingCopy) {
  sim::WhenIdle([] { EXPECT_TRUE(sim::ClickTrayIcon(WM_LBUTTONDBLCLK)); });
  sim::WhenIdle([] { EXPECT_TRUE(sim::PickComboItem(sim::CurrentDialog(), IDC_DEFLIST, 1)); });
  sim::WhenIdle([] { Click(IDC_RENAME); });
  sim::WhenIdle([] {
    EXPECT_TRUE(sim::TypeText(sim::CurrentDialog(), IDC_DEFNAME, u"Gone"));
    Click(IDOK);
  });
  sim::WhenIdle([] {
    EXPECT_EQ(sim::CurrentDialog(), g_hDialog);
    CloseTavix();
  });
  EXPECT_EQ(RunTavix(), 0);
  EXPECT_EQ(sim::ReadFile(INI_PATH), "");
}

}  // namespace
