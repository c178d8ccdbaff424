// The whole road: the running program opens the settings dialog from its tray menu, a
// definition is changed and OK pressed, and the file, the shared definitions and the hook's next
// event all show the change; while the dialog is open the hook keeps acting on the old one.
#include <string>

#include "dialogs/settings_dialog.h"
#include "resources/settings_dialog_ids.h"
#include "settings/settings_file.h"
#include "settings_driver.h"
#include "shell/menu.h"
#include "shell/private_messages.h"
#include "shell/program_state.h"

namespace {

using namespace settings_driver;

constexpr char kIniPath[] = "C:\\Program Files\\Tavix\\Tavix.INI";

class SettingsRoad : public scene::SimTest {};

int VScrollPosts(HWND window) { return scene::CountPosts(window, WM_VSCROLL); }

TEST_F(SettingsRoad, AChangeMadeFromTheTrayMenuReachesTheFileTheSectionAndTheHook) {
  WritePrivateProfileStringA("APPENTRY", "EDITOR.EXE", "3", kIniPath);
  scene::Scene s({{50, "editor.exe"}}, {{"editor", "Editor", WS_VISIBLE | WS_VSCROLL, {0, 0, 400, 300}, nullptr, 50}});
  const POINT inEditor{100, 100};
  sim::WhenIdle([] { EXPECT_TRUE(sim::ClickTrayIcon(WM_RBUTTONDOWN)); });
  sim::WhenIdle([] { EXPECT_TRUE(sim::ChooseMenuItem(IDM_SETTINGS)); });
  sim::WhenIdle([] {
    HWND d = sim::CurrentDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d, g_hDialog);
    EXPECT_EQ(GetParent(d), g_hMainWnd);
    Pick(d, IDC_DEFLIST, 3);
  });
  sim::WhenIdle([] { Click(sim::CurrentDialog(), IDC_EDIT); });
  sim::WhenIdle([] {
    Click(sim::CurrentDialog(), IDC_VSCROLL);
    Click(sim::CurrentDialog(), IDC_EDIT);
  });
  sim::WhenIdle([&] {
    // Applied to the working copy only: the hook still delivers the wheel as it was.
    sim::ClearLog();
    sim::Inject(WM_MOUSEWHEEL, inEditor, scene::HighWord(120));
    EXPECT_EQ(VScrollPosts(s["editor"]), 0);
    EXPECT_FALSE(g_shared->Defs[3].DefFlags & DF_VSCROLL);
    Click(sim::CurrentDialog(), IDOK);
  });
  sim::WhenIdle([&] {
    EXPECT_EQ(g_hDialog, nullptr);
    EXPECT_TRUE(g_shared->Defs[3].DefFlags & DF_VSCROLL);
    sim::ClearLog();
    sim::Inject(WM_MOUSEWHEEL, inEditor, scene::HighWord(120));
    EXPECT_EQ(VScrollPosts(s["editor"]), 1);
    PostMessageA(g_hMainWnd, WM_CLOSE, 0, 0);
  });
  char commandLine[] = "";
  EXPECT_EQ(WinMain(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOWNORMAL), 0);
  EXPECT_EQ(GetPrivateProfileIntA("DEF03", "VScroll", -1, kIniPath), 1);
  EXPECT_EQ(GetPrivateProfileIntA("DEF02", "VScroll", -1, kIniPath), 0);
}

TEST_F(SettingsRoad, ClosingTheProgramWhileTheDialogIsOpenDropsTheWorkingCopy) {
  sim::WhenIdle([] { EXPECT_TRUE(sim::ClickTrayIcon(WM_LBUTTONDBLCLK)); });
  sim::WhenIdle([] { Pick(sim::CurrentDialog(), IDC_DEFLIST, 1); });
  sim::WhenIdle([] { Click(sim::CurrentDialog(), IDC_RENAME); });
  sim::WhenIdle([] {
    Type(sim::CurrentDialog(), IDC_DEFNAME, "Gone");
    Click(sim::CurrentDialog(), IDOK);
  });
  sim::WhenIdle([] {
    EXPECT_EQ(sim::CurrentDialog(), g_hDialog);
    PostMessageA(g_hMainWnd, WM_CLOSE, 0, 0);
  });
  char commandLine[] = "";
  EXPECT_EQ(WinMain(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOWNORMAL), 0);
  EXPECT_EQ(sim::ReadFile(kIniPath), "");
}

}  // namespace
