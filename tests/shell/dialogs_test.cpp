// The frame around the two configuration dialogs: one at a time, owned by the main window, the
// settings dialog's common flags and working copy put in force and saved together only on OK,
// and closing the program with one open.
#include <cstring>

#include "resources/association_dialog_ids.h"
#include "resources/settings_dialog_ids.h"
#include "shell/private_messages.h"
#include "shell/program_state.h"
#include "shell_fixture.h"

namespace {

using namespace shell_test;

class ConfigurationDialogs : public ShellTest {
 protected:
  // A view of the section of our own, to read the definitions after the program has ended.
  void Watch() {
    watch_ = OpenFileMappingA(FILE_MAP_READ, FALSE, SHARED_SECTION_NAME);
    view_ = static_cast<const SharedSettings*>(MapViewOfFile(watch_, FILE_MAP_READ, 0, 0, 0));
    ASSERT_NE(view_, nullptr);
    before_ = *view_;
  }
  void TearDown() override {
    if (view_ != nullptr) UnmapViewOfFile(view_);
    if (watch_ != nullptr) CloseHandle(watch_);
    ShellTest::TearDown();
  }
  // In the settings dialog, one click per step as the user makes them: edit definition 0 and
  // apply the change to the dialog's working copy.
  static void ReverseDefinitionZero() {
    for (int id : {IDC_EDIT, IDC_REVERSEV, IDC_EDIT})
      sim::WhenIdle([id] { ASSERT_TRUE(sim::Click(sim::CurrentDialog(), id)); });
  }
  bool DefsUnchanged() const { return std::memcmp(view_->Defs, before_.Defs, sizeof before_.Defs) == 0; }

  HANDLE watch_ = nullptr;
  const SharedSettings* view_ = nullptr;
  SharedSettings before_{};
};

// The tray menu's choices come as system commands, as a window menu's do; a command with the
// same id (the way another program or an older path may ask) opens the same dialog.
TEST_F(ConfigurationDialogs, ACommandOrASystemCommandOpensItsDialog) {
  struct Case {
    UINT msg;
    UINT command;
    int control;  // a control only that dialog has
  };
  for (const Case c : {Case{WM_SYSCOMMAND, IDM_SETTINGS, IDC_EDIT}, Case{WM_COMMAND, IDM_SETTINGS, IDC_EDIT},
                       Case{WM_SYSCOMMAND, IDM_ASSOCIATE, IDC_ASSIGN}, Case{WM_COMMAND, IDM_ASSOCIATE, IDC_ASSIGN}}) {
    SCOPED_TRACE(testing::Message() << "message " << c.msg << ", command " << c.command);
    sim::Reset();
    sim::WhenIdle([&] { PostMessageA(MainWindow(), c.msg, c.command, 0); });
    sim::WhenIdle([&] {
      const HWND dialog = OpenDialog();
      ASSERT_NE(dialog, nullptr);
      EXPECT_NE(GetDlgItem(dialog, c.control), nullptr);
      EXPECT_TRUE(sim::Click(dialog, IDCANCEL));
    });
    sim::WhenIdle(CloseTavix);
    EXPECT_EQ(RunTavix(), 0);
    EXPECT_EQ(sim::StepsLeft(), 0);
  }
}

// Both orders: with either dialog open, asking for either one brings the open one forward.
TEST_F(ConfigurationDialogs, OnlyOneIsOpenAtATime) {
  struct Case {
    UINT first;
    UINT second;
  };
  for (const Case c : {Case{IDM_SETTINGS, IDM_ASSOCIATE}, Case{IDM_ASSOCIATE, IDM_SETTINGS},
                       Case{IDM_SETTINGS, IDM_SETTINGS}}) {
    SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
    sim::Reset();
    HWND dialog = nullptr;
    sim::WhenIdle([&] { PostMessageA(MainWindow(), WM_SYSCOMMAND, c.first, 0); });
    sim::WhenIdle([&] {
      dialog = OpenDialog();
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(GetForegroundWindow(), MainWindow());
      SetActiveWindow(MainWindow());
      // The second request comes through the tray menu, which works while a dialog is open.
      EXPECT_TRUE(sim::ClickTrayIcon(WM_RBUTTONDOWN));
    });
    sim::WhenIdle([&] { EXPECT_TRUE(sim::ChooseMenuItem(c.second)); });
    sim::WhenIdle([&] {
      EXPECT_EQ(sim::CurrentDialog(), dialog) << "no second dialog";
      EXPECT_EQ(sim::Calls("DialogBoxIndirectParamW"), 1);
      EXPECT_EQ(GetActiveWindow(), dialog) << "the open one is brought forward";
      EXPECT_TRUE(sim::Click(dialog, IDCANCEL));
    });
    sim::WhenIdle([&] {
      EXPECT_EQ(sim::CurrentDialog(), nullptr);
      EXPECT_EQ(g_hDialog, nullptr);
      CloseTavix();
    });
    EXPECT_EQ(RunTavix(), 0);
    EXPECT_EQ(sim::StepsLeft(), 0);
  }
}

TEST_F(ConfigurationDialogs, ClosingTheProgramWithTheSettingsOpenCancelsThem) {
  sim::WhenIdle([&] {
    Watch();
    ASSERT_TRUE(sim::ClickTrayIcon(WM_LBUTTONDBLCLK));
  });
  ReverseDefinitionZero();
  sim::WhenIdle([] {
    ASSERT_NE(sim::CurrentDialog(), nullptr);
    CloseTavix();
  });
  EXPECT_EQ(RunTavix(), 0);
  EXPECT_EQ(sim::StepsLeft(), 0);
  EXPECT_EQ(MainWindow(), nullptr);
  EXPECT_EQ(g_hDialog, nullptr);
  EXPECT_TRUE(DefsUnchanged()) << "the working copy is dropped";
  EXPECT_EQ(sim::InstalledHookCount(), 0);
  EXPECT_TRUE(sim::TrayIcons().empty());
}

// The menu works while a dialog is open, and its close item ends the program as a close from
// outside does: the dialog closes as cancelled first. The system's own handling of the close
// command would ignore it, since the dialog has the main window disabled.
TEST_F(ConfigurationDialogs, TheMenusCloseItemEndsTheProgramWithADialogOpen) {
  struct Case {
    const char* what;
    UINT command;
    bool nameDialog;  // the name dialog open over the settings
  } cases[] = {
      {"settings", IDM_SETTINGS, false},
      {"association", IDM_ASSOCIATE, false},
      {"the name dialog over the settings", IDM_SETTINGS, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sim::Reset();
    sim::WhenIdle([&] {
      Watch();
      PostMessageA(MainWindow(), WM_SYSCOMMAND, c.command, 0);
    });
    if (c.command == IDM_SETTINGS) ReverseDefinitionZero();
    if (c.nameDialog) {
      sim::WhenIdle([] { ASSERT_TRUE(sim::PickComboItem(sim::CurrentDialog(), IDC_DEFLIST, 1)); });
      sim::WhenIdle([] { ASSERT_TRUE(sim::Click(sim::CurrentDialog(), IDC_RENAME)); });
    }
    HWND dialog = nullptr;
    sim::WhenIdle([&] {
      dialog = sim::CurrentDialog();
      ASSERT_NE(dialog, nullptr);
      EXPECT_FALSE(IsWindowEnabled(MainWindow()));
      EXPECT_TRUE(sim::ClickTrayIcon(WM_RBUTTONDOWN));
    });
    sim::WhenIdle([] { EXPECT_TRUE(sim::ChooseMenuItem(SC_CLOSE)); });
    EXPECT_EQ(RunTavix(), 0);
    EXPECT_EQ(sim::StepsLeft(), 0);
    EXPECT_EQ(MainWindow(), nullptr);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(sim::CurrentDialog(), nullptr);
    EXPECT_EQ(g_hDialog, nullptr);
    EXPECT_TRUE(DefsUnchanged()) << "cancelled: the working copy is dropped";
    EXPECT_EQ(sim::InstalledHookCount(), 0);
    EXPECT_TRUE(sim::TrayIcons().empty());
    UnmapViewOfFile(view_);
    CloseHandle(watch_);
    view_ = nullptr;
    watch_ = nullptr;
  }
}

TEST_F(ConfigurationDialogs, OkPutsTheFlagsAndTheWorkingCopyInForceAndSavesThemAndCancelDropsThem) {
  for (const int button : {IDOK, IDCANCEL}) {
    SCOPED_TRACE(button == IDOK ? "OK" : "Cancel");
    sim::Reset();
    sim::WhenIdle([&] {
      Watch();
      PostMessageA(MainWindow(), WM_SYSCOMMAND, IDM_SETTINGS, 0);
    });
    ReverseDefinitionZero();
    sim::WhenIdle([&] { ASSERT_TRUE(sim::Click(sim::CurrentDialog(), IDC_XSWAP)); });
    sim::WhenIdle([&] {
      EXPECT_TRUE(DefsUnchanged()) << "nothing reaches the hook before the dialog ends";
      EXPECT_EQ(view_->CommonFlags, before_.CommonFlags);
      EXPECT_EQ(sim::ReadFile(INI_PATH), "") << "nothing is saved before the dialog ends";
      EXPECT_TRUE(sim::Click(sim::CurrentDialog(), button));
    });
    sim::WhenIdle([&] {
      EXPECT_EQ(g_hDialog, nullptr);
      const bool taken = button == IDOK;
      KeyDefinition expected = before_.Defs[0];
      if (taken) expected.DefFlags ^= DF_REVERSEV;
      EXPECT_EQ(view_->Defs[0].DefFlags, expected.DefFlags);
      EXPECT_EQ(std::memcmp(view_->Defs + 1, before_.Defs + 1, sizeof(KeyDefinition) * (MAX_DEFINITIONS - 1)), 0);
      EXPECT_EQ(view_->CommonFlags, taken ? before_.CommonFlags ^ CF_XSWAP : before_.CommonFlags);
      // Both halves of the settings reach the file, every definition with them.
      EXPECT_EQ(GetPrivateProfileIntA("COMMON", "XSwap", -1, INI_PATH), taken ? 1 : -1);
      EXPECT_EQ(GetPrivateProfileIntA("DEF00", "ReverseV", -1, INI_PATH), taken ? 1 : -1);
      EXPECT_EQ(GetPrivateProfileIntA("DEF09", "NotchPix", -1, INI_PATH), taken ? 4 : -1);
      CloseTavix();
    });
    EXPECT_EQ(RunTavix(), 0);
    UnmapViewOfFile(view_);
    CloseHandle(watch_);
    view_ = nullptr;
    watch_ = nullptr;
  }
}

TEST_F(ConfigurationDialogs, ADialogThatCannotRunChangesNothing) {
  sim::WhenIdle([&] {
    Watch();
    sim::FailNext("DialogBoxIndirectParamW");
    SendMessageA(MainWindow(), WM_SYSCOMMAND, IDM_SETTINGS, 0);
    EXPECT_EQ(g_hDialog, nullptr);
    EXPECT_TRUE(DefsUnchanged());
    CloseTavix();
  });
  EXPECT_EQ(RunTavix(), 0);
}

}  // namespace
