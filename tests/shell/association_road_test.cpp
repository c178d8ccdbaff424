// The whole road: the running program opens the association dialog from its tray menu, a
// definition is assigned to a running 64-bit application and OK pressed, and the file, the application
// table and the hook's next event over that application's window all show it.
#include "dialogs/list_view.h"
#include "hook/module_name.h"
#include "resources/association_dialog_ids.h"
#include "shell/private_messages.h"
#include "shell/program_state.h"
#include "shell_fixture.h"

namespace {

using namespace shell_test;

class AssociationRoad : public ShellTest {};

int VScrollPosts(HWND window) { return scene::CountPosts(window, WM_VSCROLL); }

TEST_F(AssociationRoad, ADefinitionAssignedFromTheTrayMenuReachesTheFileTheTableAndTheHook) {
  WritePrivateProfileStringA("DEF03", "VScroll", "1", INI_PATH);
  // A 64-bit application, as most are: the 32-bit build can't read its module list.
  scene::Scene s({{50, "editor.exe", true, true, true, 64}},
                 {{"editor", "Editor", WS_VISIBLE | WS_VSCROLL, {0, 0, 400, 300}, nullptr, 50}});
  const POINT inEditor{100, 100};
  auto wheel = [&] {
    sim::ClearLog();
    sim::Inject(WM_MOUSEWHEEL, inEditor, scene::HighWord(120));
    return VScrollPosts(s["editor"]);
  };
  ChooseFromTrayMenu(IDM_ASSOCIATE);
  sim::WhenIdle([] {
    HWND d = OpenDialog();
    EXPECT_TRUE(sim::ClickListRow(d, IDC_APPLIST, FindListItem(GetDlgItem(d, IDC_APPLIST), u"EDITOR.EXE")));
  });
  sim::WhenIdle([] {
    EXPECT_TRUE(sim::PickComboItem(sim::CurrentDialog(), IDC_DEFLIST, 3));
    EXPECT_TRUE(sim::Click(sim::CurrentDialog(), IDC_ASSIGN));
  });
  sim::WhenIdle([&] {
    // Assigned in the list only: the hook still gives the editor the standard definition.
    EXPECT_EQ(wheel(), 0);
    EXPECT_TRUE(sim::Click(sim::CurrentDialog(), IDOK));
  });
  sim::WhenIdle([&] {
    EXPECT_EQ(g_hDialog, nullptr);
    ASSERT_EQ(g_shared->AppCount, 1);
    EXPECT_STREQ(g_shared->Apps[0].Module, "EDITOR.EXE");
    EXPECT_EQ(g_shared->Apps[0].DefIndex, 3);
    EXPECT_EQ(wheel(), 1);
    CloseTavix();
  });
  EXPECT_EQ(RunTavix(), 0);
  EXPECT_EQ(GetPrivateProfileIntA("APPENTRY", "EDITOR.EXE", 0, INI_PATH), 3);
}

// A Store application's process is listed under its own name; the definition assigned to that
// row is the one the hook's lookup finds over the application's frame, whose windows belong to
// the frame host.
TEST_F(AssociationRoad, AStoreApplicationIsListedAndAssignedByItsOwnName) {
  const scene::Scene s({{40, "ApplicationFrameHost.exe"}, {50, "Calculator.exe", true, true, true, 64}},
                       {{"frame", "ApplicationFrameWindow", WS_VISIBLE, {0, 0, 400, 300}, nullptr, 40},
                        {"sink", "ApplicationFrameInputSinkWindow", WS_VISIBLE | WS_CHILD, {0, 0, 400, 300}, "frame"},
                        {"core", "Windows.UI.Core.CoreWindow", WS_VISIBLE | WS_CHILD, {0, 0, 400, 300}, "frame", 50}});
  RememberedNames names;
  auto definitionOverTheFrame = [&] { return LookupDefinition(*g_shared, GetWindowModuleName(names, s["sink"])); };
  ChooseFromTrayMenu(IDM_ASSOCIATE);
  sim::WhenIdle([] {
    HWND d = OpenDialog();
    HWND list = GetDlgItem(d, IDC_APPLIST);
    EXPECT_NE(FindListItem(list, u"APPLICATIONFRAMEHOST.EXE"), -1);
    EXPECT_TRUE(sim::ClickListRow(d, IDC_APPLIST, FindListItem(list, u"CALCULATOR.EXE")));
  });
  sim::WhenIdle([&] {
    EXPECT_EQ(definitionOverTheFrame(), 0) << "nothing assigned yet";
    EXPECT_TRUE(sim::PickComboItem(sim::CurrentDialog(), IDC_DEFLIST, 3));
    EXPECT_TRUE(sim::Click(sim::CurrentDialog(), IDC_ASSIGN));
    EXPECT_TRUE(sim::Click(sim::CurrentDialog(), IDOK));
  });
  sim::WhenIdle([&] {
    EXPECT_EQ(definitionOverTheFrame(), 3);
    CloseTavix();
  });
  EXPECT_EQ(RunTavix(), 0);
  EXPECT_EQ(GetPrivateProfileIntA("APPENTRY", "CALCULATOR.EXE", 0, INI_PATH), 3);
}

}  // namespace
