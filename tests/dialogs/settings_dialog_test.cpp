// The settings dialog driven as the user drives it: how it opens, how a definition is shown,
// edited and applied to the working copy, what OK stores and what every way of cancelling
// drops, which controls each state allows, and naming a definition.
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "dialogs/settings_dialog.h"
#include "resources/settings_dialog_ids.h"
#include "settings/settings_file.h"
#include "settings_driver.h"
#include "shell/instance.h"

namespace {

using namespace settings_driver;

constexpr char kEditText[] = "編集(&U)";
constexpr char kApplyText[] = "反映(&U)";
constexpr char kChangeText[] = "変更(&U)";

const std::vector<int> kAllControls = {IDC_XSWAP,   IDC_WHEELEXT, IDC_VWHEEL,   IDC_BTN4,      IDC_BTN5,
                                       IDC_DEFLIST, IDC_RENAME,   IDC_NOTCHPIX, IDC_WHEELDELTA, IDC_HWHEEL,
                                       IDC_HFIRST,  IDC_HBOTH,    IDC_HSWITCH,  IDC_NOTCHCNT,  IDC_REVERSEV,
                                       IDC_REVERSEH, IDC_VSCROLL, IDC_HSCROLL,  IDC_EDIT,      IDOK,
                                       IDCANCEL};

std::set<int> EnabledControls(HWND dialog) {
  std::set<int> enabled;
  for (int id : kAllControls)
    if (Enabled(dialog, id)) enabled.insert(id);
  return enabled;
}

std::string Ini(const char* section, const char* key) {
  char value[128];
  GetPrivateProfileStringA(section, key, "(none)", value, sizeof value, g_settingsPath);
  return value;
}

using SettingsDialog = SettingsDialogTest;

// ---- Opening ----

TEST_F(SettingsDialog, OpensInBrowseModeOnDefinitionZeroWithTheFocusOnTheSwapBox) {
  sim::SetScreenSize(1024, 768);
  std::strcpy(working[2].Name, "Browser");
  g_editMode = 1;
  g_curDef = 7;
  Then([&](HWND d) {
    EXPECT_EQ(g_hDialog, d);
    EXPECT_EQ(g_editMode, 0);
    EXPECT_EQ(g_curDef, 0);
    EXPECT_EQ(GetFocus(), GetDlgItem(d, IDC_XSWAP));
    EXPECT_EQ(Text(d, IDC_EDIT), kEditText);
    EXPECT_EQ(Selected(d, IDC_DEFLIST), 0);
    // 239 × 298 units are 359 × 447 pixels; centred on 1024 × 768.
    RECT r;
    GetWindowRect(d, &r);
    EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{332, 160, 691, 607}));
    EXPECT_FALSE(IsWindowEnabled(mainWindow));
    EXPECT_EQ(EnabledControls(d), (std::set<int>{IDC_XSWAP, IDC_WHEELEXT, IDC_VWHEEL, IDC_DEFLIST, IDC_EDIT, IDOK,
                                                 IDCANCEL}));
    Click(d, IDCANCEL);
  });
  EXPECT_EQ(RunDialog(), IDCANCEL);
  EXPECT_TRUE(IsWindowEnabled(mainWindow));
}

TEST_F(SettingsDialog, CommonBoxesComeFromTheCommonFlags) {
  struct Case {
    DWORD flags;
    bool xswap, wheelExt, virtualWheel, button4, button5;
  };
  const Case cases[] = {
      {0, false, false, false, true, false},
      {CF_XSWAP, true, false, false, true, false},
      {CF_WHEELEXT, false, true, false, true, false},
      {CF_5BTNEXX1, false, false, true, true, false},
      {CF_5BTNEXX2, false, false, true, false, true},
      {CF_5BTNEXX1 | CF_5BTNEXX2, false, false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    shared().CommonFlags = c.flags;
    Then([&](HWND d) {
      EXPECT_EQ(Checked(d, IDC_XSWAP), c.xswap);
      EXPECT_EQ(Checked(d, IDC_WHEELEXT), c.wheelExt);
      EXPECT_EQ(Checked(d, IDC_VWHEEL), c.virtualWheel);
      EXPECT_EQ(Checked(d, IDC_BTN4), c.button4);
      EXPECT_EQ(Checked(d, IDC_BTN5), c.button5);
      // The trigger buttons can be chosen only while the virtual wheel is on.
      EXPECT_EQ(Enabled(d, IDC_BTN4), c.virtualWheel);
      sim::PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(RunDialog(), IDCANCEL);
  }
}

TEST_F(SettingsDialog, ListsHoldTheLabelsAndTheOfferedValues) {
  std::strcpy(working[2].Name, "Browser");
  Then([&](HWND d) {
    std::vector<std::string> labels;
    for (int i = 0; i < Count(d, IDC_DEFLIST); ++i) labels.push_back(Entry(d, IDC_DEFLIST, i));
    EXPECT_EQ(labels, (std::vector<std::string>{"標準", "定義1:名称未定義", "定義2:Browser", "定義3:名称未定義",
                                                "定義4:名称未定義", "定義5:名称未定義", "定義6:名称未定義",
                                                "定義7:名称未定義", "定義8:名称未定義", "定義9:名称未定義"}));
    std::vector<std::string> deltas;
    std::vector<LRESULT> deltaValues;
    for (int i = 0; i < Count(d, IDC_WHEELDELTA); ++i) {
      deltas.push_back(Entry(d, IDC_WHEELDELTA, i));
      deltaValues.push_back(SendDlgItemMessageA(d, IDC_WHEELDELTA, CB_GETITEMDATA, i, 0));
    }
    EXPECT_EQ(deltas, (std::vector<std::string>{"25%", "50%", "75%", "標準", "125%", "150%", "175%", "200%", "225%",
                                                "250%", "275%", "300%"}));
    EXPECT_EQ(deltaValues, (std::vector<LRESULT>{30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330, 360}));
    struct Numbers {
      int id, count;
    };
    for (const Numbers n : {Numbers{IDC_NOTCHPIX, 100}, Numbers{IDC_NOTCHCNT, 30}}) {
      ASSERT_EQ(Count(d, n.id), n.count);
      for (int i = 0; i < n.count; ++i) {
        EXPECT_EQ(Entry(d, n.id, i), std::to_string(i + 1));
        EXPECT_EQ(SendDlgItemMessageA(d, n.id, CB_GETITEMDATA, i, 0), i + 1);
      }
    }
    Click(d, IDCANCEL);
  });
  RunDialog();
}

// ---- Showing a definition ----

TEST_F(SettingsDialog, ChoosingADefinitionShowsItsValues) {
  struct Case {
    const char* what;
    DWORD flags;
    LONG notchPix, wheelDelta, notchCnt;
    int pixPosition, deltaPosition;
    bool first, both, change;
    int countPosition;
  };
  const Case cases[] = {
      {"flags and counts", DF_REVERSEV | DF_VSCROLL | DF_HWHEEL, 4, 120, 12, 3, 3, false, false, true, 11},
      {"other flags, ends of the lists", DF_REVERSEH | DF_HSCROLL, 100, 360, 30, 99, 11, false, false, true, 29},
      {"a delta between entries", 0, 1, 100, 1, 0, 2, false, false, true, 0},
      {"first direction only", 0, 4, 389, -1, 3, 11, true, false, false, 5},
      {"both directions", 0, 4, 30, 0, 3, 0, false, true, false, 5},
      {"delta below the list", 0, 4, 29, 6, 3, -1, false, false, true, 5},
      {"delta above the list", 0, 4, 390, 6, 3, -1, false, false, true, 5},
      {"negative delta", 0, 4, -120, 6, 3, -1, false, false, true, 5},
      {"pixels and count outside the lists", 0, 0, 120, 31, -1, 3, false, false, true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Shown first with every box checked, so that the pick has to clear what it does not set.
    working[0] = {"", DF_REVERSEV | DF_REVERSEH | DF_VSCROLL | DF_HSCROLL | DF_HWHEEL, 4, 120, 0};
    working[4] = {"", c.flags, c.notchPix, c.wheelDelta, c.notchCnt};
    Then([&](HWND d) { Pick(d, IDC_DEFLIST, 4); });
    Then([&](HWND d) {
      EXPECT_EQ(g_curDef, 4);
      EXPECT_EQ(Checked(d, IDC_HWHEEL), (c.flags & DF_HWHEEL) != 0);
      EXPECT_EQ(Checked(d, IDC_REVERSEV), (c.flags & DF_REVERSEV) != 0);
      EXPECT_EQ(Checked(d, IDC_REVERSEH), (c.flags & DF_REVERSEH) != 0);
      EXPECT_EQ(Checked(d, IDC_VSCROLL), (c.flags & DF_VSCROLL) != 0);
      EXPECT_EQ(Checked(d, IDC_HSCROLL), (c.flags & DF_HSCROLL) != 0);
      EXPECT_EQ(Selected(d, IDC_NOTCHPIX), c.pixPosition);
      EXPECT_EQ(Selected(d, IDC_WHEELDELTA), c.deltaPosition);
      EXPECT_EQ(Checked(d, IDC_HFIRST), c.first);
      EXPECT_EQ(Checked(d, IDC_HBOTH), c.both);
      EXPECT_EQ(Checked(d, IDC_HSWITCH), c.change);
      EXPECT_EQ(Selected(d, IDC_NOTCHCNT), c.countPosition);
      Click(d, IDCANCEL);
    });
    RunDialog();
  }
}

// ---- Edit and apply ----

TEST_F(SettingsDialog, EditThenApplyWritesTheControlsIntoTheDefinitionShown) {
  shared().CommonFlags = CF_5BTNEXX1;
  // A bit the dialog has no box for stays as it is.
  working[3] = {"Mail", DF_HWHEEL | DF_VSCROLL | 0x100, 4, 120, 6};
  const KeyDefinition before2 = working[2];
  Then([&](HWND d) {
    Pick(d, IDC_DEFLIST, 3);
    Click(d, IDC_EDIT);
  });
  Then([&](HWND d) {
    EXPECT_EQ(g_editMode, 1);
    EXPECT_EQ(Text(d, IDC_EDIT), kApplyText);
    Click(d, IDC_REVERSEV);
    Click(d, IDC_VSCROLL);
    Click(d, IDC_HSCROLL);
    Pick(d, IDC_NOTCHPIX, 9);
    Pick(d, IDC_WHEELDELTA, 5);
    Click(d, IDC_HSWITCH);
  });
  Then([&](HWND d) {
    Pick(d, IDC_NOTCHCNT, 19);
    // Nothing reaches the working copy before the apply.
    EXPECT_EQ(working[3].NotchPix, 4);
    Click(d, IDC_EDIT);
  });
  Then([&](HWND d) {
    EXPECT_EQ(g_editMode, 0);
    EXPECT_EQ(Text(d, IDC_EDIT), kChangeText);
    EXPECT_EQ(working[3].DefFlags, DF_HWHEEL | DF_REVERSEV | DF_HSCROLL | 0x100u);
    EXPECT_EQ(working[3].NotchPix, 10);
    EXPECT_EQ(working[3].WheelDelta, 180);
    EXPECT_EQ(working[3].NotchCnt, 20);
    EXPECT_STREQ(working[3].Name, "Mail");
    EXPECT_EQ(std::memcmp(&working[2], &before2, sizeof before2), 0);
    // Shown again from the working copy: the applied values.
    EXPECT_EQ(Selected(d, IDC_NOTCHCNT), 19);
    EXPECT_TRUE(Checked(d, IDC_HSWITCH));
    // The button starts a new edit from here.
    Click(d, IDC_EDIT);
  });
  Then([&](HWND d) {
    EXPECT_EQ(Text(d, IDC_EDIT), kApplyText);
    sim::PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(RunDialog(), IDCANCEL);
}

TEST_F(SettingsDialog, ApplyStoresTheDirectionModesAndKeepsValuesNoEntryShows) {
  struct Case {
    const char* what;
    LONG notchPix, wheelDelta, notchCnt;
    int direction;  // the direction button clicked before the apply, 0 for none
    LONG storedPix, storedDelta, storedCnt;
    int countShown;  // the count box's position once the definition is shown again
  };
  const Case cases[] = {
      {"a delta between entries becomes the entry shown", 4, 100, 6, 0, 4, 90, 6, 5},
      {"first direction only stays whatever the count box shows", 4, 120, -1, 0, 4, 120, -1, 5},
      {"both directions stay", 4, 120, 0, 0, 4, 120, 0, 5},
      {"first direction chosen over a count", 4, 120, 12, IDC_HFIRST, 4, 120, -1, 5},
      {"both directions chosen over a count", 4, 120, 12, IDC_HBOTH, 4, 120, 0, 5},
      {"a delta no entry shows is kept", 4, 29, 6, 0, 4, 29, 6, 5},
      {"a large delta no entry shows is kept", 4, 400, 6, 0, 4, 400, 6, 5},
      {"pixels and count no entry shows are kept", 0, 120, 31, 0, 0, 120, 31, -1},
  };
  shared().CommonFlags = CF_5BTNEXX1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    working[0] = {"", DF_HWHEEL, c.notchPix, c.wheelDelta, c.notchCnt};
    Then([&](HWND d) { Click(d, IDC_EDIT); });
    Then([&](HWND d) {
      if (c.direction != 0) Click(d, c.direction);
      Click(d, IDC_EDIT);
    });
    Then([&](HWND d) {
      EXPECT_EQ(Selected(d, IDC_NOTCHCNT), c.countShown);
      Click(d, IDCANCEL);
    });
    RunDialog();
    EXPECT_EQ(working[0].NotchPix, c.storedPix);
    EXPECT_EQ(working[0].WheelDelta, c.storedDelta);
    EXPECT_EQ(working[0].NotchCnt, c.storedCnt);
  }
}

TEST_F(SettingsDialog, AfterCancellingInEditModeTheNextOpeningStartsAfreshOnDefinitionZero) {
  shared().CommonFlags = CF_5BTNEXX1;
  Then([&](HWND d) { Pick(d, IDC_DEFLIST, 5); });
  Then([&](HWND d) { Click(d, IDC_EDIT); });
  Then([&](HWND d) { Click(d, IDCANCEL); });
  EXPECT_EQ(RunDialog(), IDCANCEL);

  std::memcpy(working, shared().Defs, sizeof working);
  Then([&](HWND d) {
    EXPECT_EQ(Text(d, IDC_EDIT), kEditText);
    EXPECT_EQ(Selected(d, IDC_DEFLIST), 0);
    EXPECT_TRUE(Enabled(d, IDOK));
    Click(d, IDC_EDIT);
  });
  Then([&](HWND d) {
    Click(d, IDC_REVERSEV);
    Click(d, IDC_EDIT);
  });
  Then([&](HWND d) { Click(d, IDCANCEL); });
  RunDialog();
  EXPECT_TRUE(working[0].DefFlags & DF_REVERSEV);
  EXPECT_FALSE(working[5].DefFlags & DF_REVERSEV);
}

// ---- OK and cancelling ----

TEST_F(SettingsDialog, OkStoresTheCommonFlagsAndWritesTheFile) {
  struct Case {
    const char* what;
    DWORD before;
    std::vector<int> clicks;
    DWORD after;
    const char* x1;
    const char* x2;
  };
  const Case cases[] = {
      {"swap and wheel button on", 0, {IDC_XSWAP, IDC_WHEELEXT}, CF_XSWAP | CF_WHEELEXT, "0", "0"},
      {"swap and wheel button off", CF_XSWAP | CF_WHEELEXT, {IDC_XSWAP, IDC_WHEELEXT}, 0, "0", "0"},
      {"virtual wheel on the fourth button", 0, {IDC_VWHEEL}, CF_5BTNEXX1, "1", "0"},
      {"virtual wheel moved to the fifth button", CF_5BTNEXX1, {IDC_BTN5}, CF_5BTNEXX2, "0", "1"},
      {"both trigger flags become one", CF_5BTNEXX1 | CF_5BTNEXX2, {IDC_BTN4}, CF_5BTNEXX1, "1", "0"},
      {"virtual wheel off with the fifth button chosen", CF_5BTNEXX2 | CF_XSWAP, {IDC_VWHEEL}, CF_XSWAP, "0", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shared().CommonFlags = c.before;
    Then([&](HWND d) {
      for (int id : c.clicks) Click(d, id);
    });
    Then([&](HWND d) { Click(d, IDOK); });
    EXPECT_EQ(RunDialog(), IDOK);
    EXPECT_EQ(shared().CommonFlags, c.after);
    EXPECT_EQ(Ini("COMMON", "5BtnExX1"), c.x1);
    EXPECT_EQ(Ini("COMMON", "5BtnExX2"), c.x2);
    EXPECT_EQ(Ini("COMMON", "XSwap"), (c.after & CF_XSWAP) ? "1" : "0");
  }
}

TEST_F(SettingsDialog, OkWritesEveryDefinitionOfTheWorkingCopyAndLeavesTheSharedOnesToTheCaller) {
  shared().CommonFlags = CF_5BTNEXX1;
  Then([&](HWND d) { Pick(d, IDC_DEFLIST, 9); });
  Then([&](HWND d) { Click(d, IDC_EDIT); });
  Then([&](HWND d) {
    Pick(d, IDC_NOTCHPIX, 49);
    Click(d, IDC_EDIT);
  });
  Then([&](HWND d) { Click(d, IDOK); });
  EXPECT_EQ(RunDialog(), IDOK);
  EXPECT_EQ(working[9].NotchPix, 50);
  EXPECT_EQ(shared().Defs[9].NotchPix, 4);
  for (int i = 0; i < MAX_DEFINITIONS; ++i) {
    char section[8];
    std::snprintf(section, sizeof section, "DEF%02d", i);
    EXPECT_EQ(Ini(section, "NotchPix"), i == 9 ? "50" : "4") << section;
  }
}

TEST_F(SettingsDialog, EveryWayOfCancellingDropsAppliesAndRenames) {
  enum Way { CancelButton, EscapeKey, CloseMessage };
  shared().CommonFlags = CF_5BTNEXX1;
  for (Way way : {CancelButton, EscapeKey, CloseMessage}) {
    SCOPED_TRACE(way);
    std::memcpy(working, shared().Defs, sizeof working);
    const SharedSettings before = shared();
    Then([&](HWND d) {
      Click(d, IDC_XSWAP);
      Pick(d, IDC_DEFLIST, 1);
    });
    Then([&](HWND d) { Click(d, IDC_RENAME); });
    Then([&](HWND name) { Type(name, IDC_DEFNAME, "Viewer"); });
    Then([&](HWND name) { Click(name, IDOK); });
    Then([&](HWND d) { Click(d, IDC_EDIT); });
    Then([&](HWND d) {
      Click(d, IDC_REVERSEH);
      Click(d, IDC_EDIT);
    });
    Then([&](HWND d) {
      EXPECT_STREQ(working[1].Name, "Viewer");
      EXPECT_TRUE(working[1].DefFlags & DF_REVERSEH);
      switch (way) {
        case CancelButton: Click(d, IDCANCEL); break;
        case EscapeKey: sim::PressKey(VK_ESCAPE); break;
        case CloseMessage: SendMessageA(d, WM_CLOSE, 0, 0); break;
      }
    });
    EXPECT_EQ(RunDialog(), IDCANCEL);
    EXPECT_EQ(std::memcmp(&shared(), &before, sizeof before), 0);
    EXPECT_EQ(File(), "");
  }
}

TEST_F(SettingsDialog, EnterChoosesOkOnlyInBrowseMode) {
  Then([&](HWND d) { Click(d, IDC_EDIT); });
  Then([&](HWND d) {
    // The edit button has the focus after its click; from a box, Enter means the default button,
    // which edit mode disables.
    SetFocus(GetDlgItem(d, IDC_REVERSEV));
    sim::PressKey(VK_RETURN);
  });
  Then([&](HWND d) {
    EXPECT_EQ(g_editMode, 1);
    Click(d, IDC_EDIT);
  });
  Then([&](HWND d) {
    SetFocus(GetDlgItem(d, IDC_XSWAP));
    sim::PressKey(VK_RETURN);
  });
  EXPECT_EQ(RunDialog(), IDOK);
}

// ---- Which controls each state allows ----

TEST_F(SettingsDialog, EnableRulesFollowTheModeAndTheBoxesAsTheyAreNow) {
  struct Case {
    const char* what;
    int mode;
    bool virtualWheel, horizontal, change;
    int definition;
    std::set<int> enabled;
  };
  const std::set<int> always = {IDC_EDIT, IDCANCEL};
  const Case cases[] = {
      {"browse, standard definition", 0, false, true, true, 0,
       {IDC_XSWAP, IDC_WHEELEXT, IDC_VWHEEL, IDC_DEFLIST, IDOK, IDC_EDIT, IDCANCEL}},
      {"browse, virtual wheel, named definition", 0, true, true, true, 3,
       {IDC_XSWAP, IDC_WHEELEXT, IDC_VWHEEL, IDC_BTN4, IDC_BTN5, IDC_DEFLIST, IDC_RENAME, IDOK, IDC_EDIT, IDCANCEL}},
      {"edit, virtual wheel off", 1, false, true, true, 3,
       {IDC_REVERSEV, IDC_REVERSEH, IDC_VSCROLL, IDC_HSCROLL, IDC_EDIT, IDCANCEL}},
      {"edit, virtual wheel, no horizontal wheel", 1, true, false, true, 0,
       {IDC_REVERSEV, IDC_REVERSEH, IDC_VSCROLL, IDC_HSCROLL, IDC_NOTCHPIX, IDC_WHEELDELTA, IDC_HWHEEL, IDC_EDIT,
        IDCANCEL}},
      {"edit, horizontal wheel, fixed direction", 1, true, true, false, 0,
       {IDC_REVERSEV, IDC_REVERSEH, IDC_VSCROLL, IDC_HSCROLL, IDC_NOTCHPIX, IDC_WHEELDELTA, IDC_HWHEEL, IDC_HFIRST,
        IDC_HBOTH, IDC_HSWITCH, IDC_EDIT, IDCANCEL}},
      {"edit, direction switching", 1, true, true, true, 0,
       {IDC_REVERSEV, IDC_REVERSEH, IDC_VSCROLL, IDC_HSCROLL, IDC_NOTCHPIX, IDC_WHEELDELTA, IDC_HWHEEL, IDC_HFIRST,
        IDC_HBOTH, IDC_HSWITCH, IDC_NOTCHCNT, IDC_EDIT, IDCANCEL}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Then([&](HWND d) {
      // Every control the rules govern disabled first, so that each one enabled is their doing.
      for (int id : kAllControls)
        if (!always.count(id)) EnableWindow(GetDlgItem(d, id), FALSE);
      SetCheck(d, IDC_VWHEEL, c.virtualWheel);
      SetCheck(d, IDC_HWHEEL, c.horizontal);
      SetCheck(d, IDC_HFIRST, !c.change);
      SetCheck(d, IDC_HSWITCH, c.change);
      SendDlgItemMessageA(d, IDC_DEFLIST, CB_SETCURSEL, c.definition, 0);
      UpdateSettingsControls(d, c.mode);
      EXPECT_EQ(EnabledControls(d), c.enabled);
      Click(d, IDCANCEL);
    });
    RunDialog();
  }
}

TEST_F(SettingsDialog, BoxesOthersDependOnRefreshTheRulesWhenClicked) {
  shared().CommonFlags = CF_5BTNEXX1;
  working[0].NotchCnt = -1;
  Then([&](HWND d) { Click(d, IDC_EDIT); });
  // Each direction button refreshes the count box, which only direction switching uses.
  for (int direction : {IDC_HSWITCH, IDC_HBOTH, IDC_HSWITCH, IDC_HFIRST, IDC_HSWITCH}) {
    Then([&, direction](HWND d) { Click(d, direction); });
    Then([&, direction](HWND d) { EXPECT_EQ(Enabled(d, IDC_NOTCHCNT), direction == IDC_HSWITCH) << direction; });
  }
  Then([&](HWND d) { Click(d, IDC_HWHEEL); });
  Then([&](HWND d) {
    EXPECT_FALSE(Enabled(d, IDC_HSWITCH));
    EXPECT_FALSE(Enabled(d, IDC_NOTCHCNT));
    Click(d, IDC_EDIT);
  });
  Then([&](HWND d) {
    Click(d, IDC_VWHEEL);
  });
  Then([&](HWND d) {
    EXPECT_FALSE(Enabled(d, IDC_BTN4));
    // A box the rules do not look at leaves the enabling alone, even when it is stale.
    SetCheck(d, IDC_VWHEEL, true);
    Click(d, IDC_XSWAP);
  });
  Then([&](HWND d) {
    EXPECT_FALSE(Enabled(d, IDC_BTN4));
    Click(d, IDCANCEL);
  });
  RunDialog();
}

TEST_F(SettingsDialog, OnlyASelectionChangeOfTheListChangesTheDefinitionShown) {
  working[6].NotchPix = 60;
  Then([&](HWND d) {
    SendDlgItemMessageA(d, IDC_DEFLIST, CB_SETCURSEL, 6, 0);
    for (WORD code : {CBN_DROPDOWN, CBN_CLOSEUP, CBN_SELENDOK})
      SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_DEFLIST, code), reinterpret_cast<LPARAM>(GetDlgItem(d, IDC_DEFLIST)));
    EXPECT_EQ(g_curDef, 0);
    EXPECT_EQ(Selected(d, IDC_NOTCHPIX), 3);
    // Position 6 selected but never announced: the rename button is still disabled.
    EXPECT_FALSE(Enabled(d, IDC_RENAME));
    SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_DEFLIST, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(d, IDC_DEFLIST)));
    EXPECT_EQ(g_curDef, 6);
    EXPECT_EQ(Selected(d, IDC_NOTCHPIX), 59);
    EXPECT_TRUE(Enabled(d, IDC_RENAME));
    Click(d, IDCANCEL);
  });
  RunDialog();
}

// ---- Naming a definition ----

TEST_F(SettingsDialog, RenameRunsTheNameDialogOnTheChosenDefinition) {
  sim::SetScreenSize(800, 600);
  std::strcpy(working[2].Name, "Old");
  HWND settings = nullptr;
  Then([&](HWND d) {
    settings = d;
    Pick(d, IDC_DEFLIST, 2);
  });
  Then([&](HWND d) { Click(d, IDC_RENAME); });
  Then([&](HWND name) {
    EXPECT_NE(name, settings);
    EXPECT_EQ(GetParent(name), settings);
    EXPECT_EQ(Text(name, IDC_DEFNAME), "Old");
    EXPECT_EQ(GetFocus(), GetDlgItem(name, IDC_DEFNAME));
    // 194 × 50 units are 291 × 75 pixels, centred on 800 × 600.
    RECT r;
    GetWindowRect(name, &r);
    EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{254, 262, 545, 337}));
    // The settings dialog waits under it.
    EXPECT_FALSE(sim::Click(settings, IDCANCEL));
    EXPECT_EQ(g_hDialog, settings);
    Type(name, IDC_DEFNAME, "New name");
    Click(name, IDOK);
  });
  Then([&](HWND d) {
    EXPECT_EQ(d, settings);
    EXPECT_STREQ(working[2].Name, "New name");
    EXPECT_EQ(Count(d, IDC_DEFLIST), 10);
    EXPECT_EQ(Entry(d, IDC_DEFLIST, 2), "定義2:New name");
    EXPECT_EQ(Entry(d, IDC_DEFLIST, 3), "定義3:名称未定義");
    EXPECT_EQ(Selected(d, IDC_DEFLIST), 2);
    Click(d, IDC_RENAME);
  });
  Then([&](HWND name) {
    Type(name, IDC_DEFNAME, "Discarded");
    sim::PressKey(VK_ESCAPE);
  });
  Then([&](HWND d) {
    EXPECT_STREQ(working[2].Name, "New name");
    EXPECT_EQ(Entry(d, IDC_DEFLIST, 2), "定義2:New name");
    Click(d, IDCANCEL);
  });
  RunDialog();
}

TEST_F(SettingsDialog, NamesAreCutToOneHundredBytes) {
  struct Case {
    std::string typed;
    std::string stored;
  };
  const std::string hundred(100, 'a');
  // 60 double-byte characters are 120 bytes in code page 932.
  std::string doubleBytes;
  for (int i = 0; i < 60; ++i) doubleBytes += "あ";
  const Case cases[] = {
      {hundred, hundred},
      {hundred + std::string(20, 'b'), hundred},
      {doubleBytes, doubleBytes.substr(0, 100)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.size());
    Then([&](HWND d) { Pick(d, IDC_DEFLIST, 9); });
    Then([&](HWND d) { Click(d, IDC_RENAME); });
    Then([&](HWND name) {
      Type(name, IDC_DEFNAME, c.typed);
      Click(name, IDOK);
    });
    Then([&](HWND d) {
      EXPECT_EQ(std::string(working[9].Name), c.stored);
      EXPECT_EQ(Entry(d, IDC_DEFLIST, 9), "定義9:" + c.stored);
      Click(d, IDC_RENAME);
    });
    // The stored name comes back whole into the name dialog.
    Then([&](HWND name) {
      EXPECT_EQ(Text(name, IDC_DEFNAME), c.stored);
      Click(name, IDCANCEL);
    });
    Then([&](HWND d) { Click(d, IDCANCEL); });
    RunDialog();
  }
}

TEST_F(SettingsDialog, TheStandardDefinitionCannotBeNamed) {
  Then([&](HWND d) {
    EXPECT_FALSE(sim::Click(d, IDC_RENAME));
    // Even a command from elsewhere opens no name dialog for position 0.
    SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_RENAME, BN_CLICKED), 0);
  });
  Then([&](HWND d) {
    EXPECT_EQ(d, g_hDialog);
    EXPECT_EQ(working[0].Name[0], '\0');
    Click(d, IDCANCEL);
  });
  RunDialog();
}

}  // namespace
