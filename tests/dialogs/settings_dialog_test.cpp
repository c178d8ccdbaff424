// The settings dialog driven as the user drives it: how it opens, how a definition is shown,
// edited and applied to the working copy, what OK leaves in the state for the shell to store and
// what every way of cancelling leaves alone, which controls each state allows, and naming a
// definition.
#include <cstring>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "dialogs/settings_dialog.h"
#include "opened_dialog.h"
#include "resources/settings_dialog_ids.h"
#include "settings/setting_table.h"
#include "settings_driver.h"

namespace {

using namespace settings_driver;

constexpr char EDIT_TEXT[] = "編集(&U)";
constexpr char APPLY_TEXT[] = "反映(&U)";
constexpr char CHANGE_TEXT[] = "変更(&U)";

// The controls of the flags' rows with the given needs.
template <std::size_t N>
std::set<int> FlagControls(const FlagSetting (&flags)[N], Needs needs) {
  std::set<int> ids;
  for (const FlagSetting& f : flags)
    if (f.needs == needs) ids.insert(f.control);
  return ids;
}

// The dialog's own controls, then every setting's control from the setting table.
const std::vector<int> ALL_CONTROLS = [] {
  std::vector<int> ids = {IDC_VWHEEL, IDC_DEFLIST, IDC_RENAME, IDC_HFIRST, IDC_HBOTH, IDC_HSWITCH,
                          IDC_EDIT,   IDOK,        IDCANCEL};
  for (const FlagSetting& f : COMMON_FLAG_SETTINGS) ids.push_back(f.control);
  for (const FlagSetting& f : DEFINITION_FLAG_SETTINGS) ids.push_back(f.control);
  for (const NumberSetting& n : DEFINITION_NUMBER_SETTINGS) ids.push_back(n.control);
  return ids;
}();

std::set<int> EnabledControls(HWND dialog) {
  std::set<int> enabled;
  for (int id : ALL_CONTROLS)
    if (Enabled(dialog, id)) enabled.insert(id);
  return enabled;
}

using SettingsDialog = SettingsDialogTest;

// ---- Opening ----

TEST_F(SettingsDialog, OpensInBrowseModeOnDefinitionZeroWithTheFocusOnTheSwapBox) {
  sim::SetScreenSize(1024, 768);
  std::strcpy(state.definitions[2].Name, "Browser");
  // Whatever mode and definition the state held, the dialog opens afresh.
  state.mode = EditMode::Edit;
  state.currentDefinition = 7;
  Then([&](HWND d) {
    EXPECT_EQ(opened_dialog::reported, d) << "the dialog reports its window as it opens";
    EXPECT_EQ(state.mode, EditMode::Browse);
    EXPECT_EQ(state.currentDefinition, 0);
    EXPECT_EQ(GetFocus(), GetDlgItem(d, IDC_XSWAP));
    EXPECT_EQ(Text(d, IDC_EDIT), EDIT_TEXT);
    EXPECT_EQ(Selected(d, IDC_DEFLIST), 0);
    // 239 × 354 units are 359 × 531 pixels; centred on 1024 × 768.
    RECT r;
    GetWindowRect(d, &r);
    EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{332, 118, 691, 649}));
    EXPECT_FALSE(IsWindowEnabled(mainWindow));
    EXPECT_EQ(EnabledControls(d), (std::set<int>{IDC_XSWAP, IDC_WHEELEXT, IDC_FULLSCREENQUIET, IDC_VWHEEL,
                                                 IDC_DEFLIST, IDC_EDIT, IDOK, IDCANCEL}));
    Click(d, IDCANCEL);
  });
  EXPECT_EQ(RunDialog(), IDCANCEL);
  EXPECT_TRUE(IsWindowEnabled(mainWindow));
}

TEST_F(SettingsDialog, CommonBoxesComeFromTheCommonFlags) {
  // The boxes checked; every other box is clear.
  struct Case {
    DWORD flags;
    bool xswap = false, wheelExt = false, virtualWheel = false, button4 = false, button5 = false;
  };
  const Case cases[] = {
      {.flags = 0, .button4 = true},
      {.flags = CF_XSWAP, .xswap = true, .button4 = true},
      {.flags = CF_WHEELEXT, .wheelExt = true, .button4 = true},
      {.flags = CF_5BTNEXX1, .virtualWheel = true, .button4 = true},
      {.flags = CF_5BTNEXX2, .virtualWheel = true, .button5 = true},
      {.flags = CF_5BTNEXX1 | CF_5BTNEXX2, .virtualWheel = true, .button5 = true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    state.commonFlags = c.flags;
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
  std::strcpy(state.definitions[2].Name, "Browser");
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
    // The lists of counts: 1 to 100 pixels, 1 to 30 notches.
    for (const NumberSetting& n : DEFINITION_NUMBER_SETTINGS) {
      if (n.choices.text != ChoiceText::NUMBER) continue;
      SCOPED_TRACE(n.key);
      ASSERT_EQ(Count(d, n.control), n.choices.count);
      for (int i = 0; i < n.choices.count; ++i) {
        const LONG value = n.choices.first + n.choices.step * i;
        EXPECT_EQ(Entry(d, n.control, i), std::to_string(value));
        EXPECT_EQ(SendDlgItemMessageA(d, n.control, CB_GETITEMDATA, i, 0), value);
      }
    }
    EXPECT_EQ(Count(d, IDC_NOTCHPIX), 100);
    EXPECT_EQ(Count(d, IDC_NOTCHCNT), 30);
    Click(d, IDCANCEL);
  });
  RunDialog();
}

// ---- Showing a definition ----

TEST_F(SettingsDialog, ChoosingADefinitionShowsItsValues) {
  // The definition stored, then what its controls show: the positions selected in the lists
  // (-1 for none) and which direction button is checked.
  enum Direction { FIRST, BOTH, CHANGE };
  struct Case {
    const char* what;
    DWORD flags;
    LONG notchPix, wheelDelta, notchCnt;
    int pixPosition, deltaPosition;
    Direction direction;
    int countPosition;
  };
  const Case cases[] = {
      {.what = "flags and counts", .flags = DF_REVERSEV | DF_VSCROLL | DF_HWHEEL,
       .notchPix = 4, .wheelDelta = 120, .notchCnt = 12,
       .pixPosition = 3, .deltaPosition = 3, .direction = CHANGE, .countPosition = 11},
      {.what = "other flags, ends of the lists", .flags = DF_REVERSEH | DF_HSCROLL,
       .notchPix = 100, .wheelDelta = 360, .notchCnt = 30,
       .pixPosition = 99, .deltaPosition = 11, .direction = CHANGE, .countPosition = 29},
      {.what = "a delta between entries", .flags = 0, .notchPix = 1, .wheelDelta = 100, .notchCnt = 1,
       .pixPosition = 0, .deltaPosition = 2, .direction = CHANGE, .countPosition = 0},
      {.what = "first direction only", .flags = 0, .notchPix = 4, .wheelDelta = 389, .notchCnt = -1,
       .pixPosition = 3, .deltaPosition = 11, .direction = FIRST, .countPosition = 5},
      {.what = "both directions", .flags = 0, .notchPix = 4, .wheelDelta = 30, .notchCnt = 0,
       .pixPosition = 3, .deltaPosition = 0, .direction = BOTH, .countPosition = 5},
      {.what = "delta below the list", .flags = 0, .notchPix = 4, .wheelDelta = 29, .notchCnt = 6,
       .pixPosition = 3, .deltaPosition = -1, .direction = CHANGE, .countPosition = 5},
      {.what = "delta above the list", .flags = 0, .notchPix = 4, .wheelDelta = 390, .notchCnt = 6,
       .pixPosition = 3, .deltaPosition = -1, .direction = CHANGE, .countPosition = 5},
      {.what = "negative delta", .flags = 0, .notchPix = 4, .wheelDelta = -120, .notchCnt = 6,
       .pixPosition = 3, .deltaPosition = -1, .direction = CHANGE, .countPosition = 5},
      {.what = "pixels and count outside the lists", .flags = 0, .notchPix = 0, .wheelDelta = 120, .notchCnt = 31,
       .pixPosition = -1, .deltaPosition = 3, .direction = CHANGE, .countPosition = -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Shown first with every box checked, so that the pick has to clear what it does not set.
    state.definitions[0] = {"", FlagBits(DEFINITION_FLAG_SETTINGS), 4, 120, 0};
    state.definitions[4] = {"", c.flags, c.notchPix, c.wheelDelta, c.notchCnt};
    Then([&](HWND d) { Pick(d, IDC_DEFLIST, 4); });
    Then([&](HWND d) {
      EXPECT_EQ(state.currentDefinition, 4);
      for (const FlagSetting& f : DEFINITION_FLAG_SETTINGS)
        EXPECT_EQ(Checked(d, f.control), (c.flags & f.bit) != 0) << f.key;
      EXPECT_EQ(Selected(d, IDC_NOTCHPIX), c.pixPosition);
      EXPECT_EQ(Selected(d, IDC_WHEELDELTA), c.deltaPosition);
      EXPECT_EQ(Checked(d, IDC_HFIRST), c.direction == FIRST);
      EXPECT_EQ(Checked(d, IDC_HBOTH), c.direction == BOTH);
      EXPECT_EQ(Checked(d, IDC_HSWITCH), c.direction == CHANGE);
      EXPECT_EQ(Selected(d, IDC_NOTCHCNT), c.countPosition);
      Click(d, IDCANCEL);
    });
    RunDialog();
  }
}

// ---- Edit and apply ----

TEST_F(SettingsDialog, EditThenApplyWritesTheControlsIntoTheDefinitionShown) {
  state.commonFlags = CF_5BTNEXX1;
  // A bit the dialog has no box for stays as it is.
  state.definitions[3] = {"Mail", DF_HWHEEL | DF_VSCROLL | DF_SMOOTH | 0x100, 4, 120, 6};
  state.tail.Speed[3] = 7;
  const KeyDefinition before2 = state.definitions[2];
  Then([&](HWND d) {
    Pick(d, IDC_DEFLIST, 3);
    Click(d, IDC_EDIT);
  });
  Then([&](HWND d) {
    EXPECT_EQ(Selected(d, IDC_SPEED), 6) << "the tail's number shown with its definition";
    EXPECT_TRUE(Checked(d, IDC_SMOOTH));
    EXPECT_EQ(state.mode, EditMode::Edit);
    EXPECT_EQ(Text(d, IDC_EDIT), APPLY_TEXT);
    Click(d, IDC_REVERSEV);
    Click(d, IDC_VSCROLL);
    Click(d, IDC_HSCROLL);
    Pick(d, IDC_NOTCHPIX, 9);
    Pick(d, IDC_WHEELDELTA, 5);
    Click(d, IDC_SHIFTH);
    Click(d, IDC_SMOOTH);
    Pick(d, IDC_SPEED, 2);
    Click(d, IDC_HSWITCH);
  });
  Then([&](HWND d) {
    Pick(d, IDC_NOTCHCNT, 19);
    // Nothing reaches the working copy before the apply.
    EXPECT_EQ(state.definitions[3].NotchPix, 4);
    Click(d, IDC_EDIT);
  });
  Then([&](HWND d) {
    EXPECT_EQ(state.mode, EditMode::Browse);
    EXPECT_EQ(Text(d, IDC_EDIT), CHANGE_TEXT);
    EXPECT_EQ(state.definitions[3].DefFlags, DF_HWHEEL | DF_REVERSEV | DF_HSCROLL | DF_SHIFTH | 0x100u);
    EXPECT_EQ(state.tail.Speed[3], 3);
    EXPECT_EQ(state.tail.Speed[2], 1);
    EXPECT_EQ(state.definitions[3].NotchPix, 10);
    EXPECT_EQ(state.definitions[3].WheelDelta, 180);
    EXPECT_EQ(state.definitions[3].NotchCnt, 20);
    EXPECT_STREQ(state.definitions[3].Name, "Mail");
    EXPECT_EQ(std::memcmp(&state.definitions[2], &before2, sizeof before2), 0);
    // Shown again from the working copy: the applied values.
    EXPECT_EQ(Selected(d, IDC_NOTCHCNT), 19);
    EXPECT_TRUE(Checked(d, IDC_HSWITCH));
    // The button starts a new edit from here.
    Click(d, IDC_EDIT);
  });
  Then([&](HWND d) {
    EXPECT_EQ(Text(d, IDC_EDIT), APPLY_TEXT);
    sim::PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(RunDialog(), IDCANCEL);
}

// Each flag of the setting table has its box: a definition's shows the flag and an apply of a
// click on it changes that flag alone; a common one's click changes its flag alone on OK.
TEST_F(SettingsDialog, EveryFlagOfTheTableHasItsBox) {
  // With the virtual wheel on, so that the boxes that need it are enabled too.
  const DWORD common = CF_5BTNEXX1;
  for (const FlagSetting& f : DEFINITION_FLAG_SETTINGS) {
    SCOPED_TRACE(f.key);
    state.commonFlags = common;
    state.definitions[0] = scene::DefaultDefinition();
    const DWORD before = state.definitions[0].DefFlags;
    Then([&](HWND d) {
      EXPECT_EQ(Checked(d, f.control), (before & f.bit) != 0);
      Click(d, IDC_EDIT);
    });
    Then([&](HWND d) {
      Click(d, f.control);
      Click(d, IDC_EDIT);
    });
    Then([&](HWND d) { Click(d, IDCANCEL); });
    RunDialog();
    EXPECT_EQ(state.definitions[0].DefFlags, before ^ f.bit);
  }
  for (const FlagSetting& f : COMMON_FLAG_SETTINGS) {
    if (f.needs != Needs::NOTHING) continue;
    SCOPED_TRACE(f.key);
    state.commonFlags = common;
    Then([&](HWND d) {
      Click(d, f.control);
      Click(d, IDOK);
    });
    EXPECT_EQ(RunDialog(), IDOK);
    EXPECT_EQ(state.commonFlags, common ^ f.bit);
  }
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
      {.what = "a delta between entries becomes the entry shown", .notchPix = 4, .wheelDelta = 100, .notchCnt = 6,
       .direction = 0, .storedPix = 4, .storedDelta = 90, .storedCnt = 6, .countShown = 5},
      {.what = "first direction only stays whatever the count box shows", .notchPix = 4, .wheelDelta = 120,
       .notchCnt = -1, .direction = 0, .storedPix = 4, .storedDelta = 120, .storedCnt = -1, .countShown = 5},
      {.what = "both directions stay", .notchPix = 4, .wheelDelta = 120, .notchCnt = 0,
       .direction = 0, .storedPix = 4, .storedDelta = 120, .storedCnt = 0, .countShown = 5},
      {.what = "first direction chosen over a count", .notchPix = 4, .wheelDelta = 120, .notchCnt = 12,
       .direction = IDC_HFIRST, .storedPix = 4, .storedDelta = 120, .storedCnt = -1, .countShown = 5},
      {.what = "both directions chosen over a count", .notchPix = 4, .wheelDelta = 120, .notchCnt = 12,
       .direction = IDC_HBOTH, .storedPix = 4, .storedDelta = 120, .storedCnt = 0, .countShown = 5},
      {.what = "a delta no entry shows is kept", .notchPix = 4, .wheelDelta = 29, .notchCnt = 6,
       .direction = 0, .storedPix = 4, .storedDelta = 29, .storedCnt = 6, .countShown = 5},
      {.what = "a large delta no entry shows is kept", .notchPix = 4, .wheelDelta = 400, .notchCnt = 6,
       .direction = 0, .storedPix = 4, .storedDelta = 400, .storedCnt = 6, .countShown = 5},
      {.what = "pixels and count no entry shows are kept", .notchPix = 0, .wheelDelta = 120, .notchCnt = 31,
       .direction = 0, .storedPix = 0, .storedDelta = 120, .storedCnt = 31, .countShown = -1},
  };
  state.commonFlags = CF_5BTNEXX1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    state.definitions[0] = {"", DF_HWHEEL, c.notchPix, c.wheelDelta, c.notchCnt};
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
    EXPECT_EQ(state.definitions[0].NotchPix, c.storedPix);
    EXPECT_EQ(state.definitions[0].WheelDelta, c.storedDelta);
    EXPECT_EQ(state.definitions[0].NotchCnt, c.storedCnt);
  }
}

TEST_F(SettingsDialog, AfterCancellingInEditModeTheNextOpeningStartsAfreshOnDefinitionZero) {
  state.commonFlags = CF_5BTNEXX1;
  Then([&](HWND d) { Pick(d, IDC_DEFLIST, 5); });
  Then([&](HWND d) { Click(d, IDC_EDIT); });
  Then([&](HWND d) { Click(d, IDCANCEL); });
  EXPECT_EQ(RunDialog(), IDCANCEL);
  ASSERT_EQ(state.mode, EditMode::Edit);

  // The same state again, left in edit mode on definition 5.
  Then([&](HWND d) {
    EXPECT_EQ(Text(d, IDC_EDIT), EDIT_TEXT);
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
  EXPECT_TRUE(state.definitions[0].DefFlags & DF_REVERSEV);
  EXPECT_FALSE(state.definitions[5].DefFlags & DF_REVERSEV);
}

// ---- OK and cancelling ----

TEST_F(SettingsDialog, OkLeavesTheCommonSwitchesInTheStateAsTheBoxesSetThem) {
  struct Case {
    const char* what;
    DWORD before;
    std::vector<int> clicks;
    DWORD after;
  };
  // 0x100 is no switch of the dialog's: it stays as it was.
  const Case cases[] = {
      {"swap and wheel button on", 0x100, {IDC_XSWAP, IDC_WHEELEXT}, CF_XSWAP | CF_WHEELEXT | 0x100},
      {"swap and wheel button off", CF_XSWAP | CF_WHEELEXT, {IDC_XSWAP, IDC_WHEELEXT}, 0},
      {"virtual wheel on the fourth button", 0, {IDC_VWHEEL}, CF_5BTNEXX1},
      {"virtual wheel moved to the fifth button", CF_5BTNEXX1, {IDC_BTN5}, CF_5BTNEXX2},
      {"both trigger flags become one", CF_5BTNEXX1 | CF_5BTNEXX2, {IDC_BTN4}, CF_5BTNEXX1},
      {"virtual wheel off with the fifth button chosen", CF_5BTNEXX2 | CF_XSWAP, {IDC_VWHEEL}, CF_XSWAP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    state.commonFlags = c.before;
    Then([&](HWND d) {
      for (int id : c.clicks) Click(d, id);
    });
    Then([&](HWND d) { Click(d, IDOK); });
    EXPECT_EQ(RunDialog(), IDOK);
    EXPECT_EQ(state.commonFlags, c.after);
  }
}

TEST_F(SettingsDialog, EveryWayOfCancellingLeavesTheCommonFlagsAsTheyWere) {
  enum Way { CancelButton, EscapeKey, CloseMessage };
  for (Way way : {CancelButton, EscapeKey, CloseMessage}) {
    SCOPED_TRACE(way);
    state.commonFlags = CF_5BTNEXX1;
    for (KeyDefinition& definition : state.definitions) definition = scene::DefaultDefinition();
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
      // The working copy holds the rename and the apply; the shell drops it on IDCANCEL.
      EXPECT_STREQ(state.definitions[1].Name, "Viewer");
      EXPECT_TRUE(state.definitions[1].DefFlags & DF_REVERSEH);
      switch (way) {
        case CancelButton: Click(d, IDCANCEL); break;
        case EscapeKey: sim::PressKey(VK_ESCAPE); break;
        case CloseMessage: SendMessageA(d, WM_CLOSE, 0, 0); break;
      }
    });
    EXPECT_EQ(RunDialog(), IDCANCEL);
    EXPECT_EQ(state.commonFlags, CF_5BTNEXX1) << "the swap box clicked is not taken";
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
    EXPECT_EQ(state.mode, EditMode::Edit);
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
    EditMode mode;
    bool virtualWheel, horizontal, change;
    int definition;
    std::set<int> enabled;
  };
  auto all = [](std::initializer_list<std::set<int>> groups) {
    std::set<int> joined;
    for (const std::set<int>& group : groups) joined.insert(group.begin(), group.end());
    return joined;
  };
  const std::set<int> always = {IDC_EDIT, IDCANCEL};
  // The groups the rules enable together, named once; `always` are never disabled.
  // A flag's box is enabled in the mode that changes it, with the virtual wheel when it needs it.
  const std::set<int> browsing = {IDC_VWHEEL, IDC_DEFLIST, IDOK};
  const std::set<int> commonBoxes = FlagControls(COMMON_FLAG_SETTINGS, Needs::NOTHING);
  const std::set<int> triggers = FlagControls(COMMON_FLAG_SETTINGS, Needs::VIRTUAL_WHEEL);
  const std::set<int> editing = all({FlagControls(DEFINITION_FLAG_SETTINGS, Needs::NOTHING), {IDC_SPEED}});
  const std::set<int> wheelEditing = {IDC_NOTCHPIX, IDC_WHEELDELTA};
  const std::set<int> wheelBoxes = FlagControls(DEFINITION_FLAG_SETTINGS, Needs::VIRTUAL_WHEEL);
  const std::set<int> directions = {IDC_HFIRST, IDC_HBOTH, IDC_HSWITCH};
  // As the table has them today: the swap, wheel button and full-screen boxes, the two trigger
  // buttons, the horizontal wheel box under the virtual wheel.
  EXPECT_EQ(all({commonBoxes, triggers}),
            (std::set<int>{IDC_XSWAP, IDC_WHEELEXT, IDC_FULLSCREENQUIET, IDC_BTN4, IDC_BTN5}));
  EXPECT_EQ(wheelBoxes, std::set<int>{IDC_HWHEEL});
  const Case cases[] = {
      {.what = "browse, standard definition", .mode = EditMode::Browse,
       .virtualWheel = false, .horizontal = true, .change = true, .definition = 0,
       .enabled = all({always, browsing, commonBoxes})},
      {.what = "browse, virtual wheel, named definition", .mode = EditMode::Browse,
       .virtualWheel = true, .horizontal = true, .change = true, .definition = 3,
       .enabled = all({always, browsing, commonBoxes, triggers, {IDC_RENAME}})},
      {.what = "edit, virtual wheel off", .mode = EditMode::Edit,
       .virtualWheel = false, .horizontal = true, .change = true, .definition = 3,
       .enabled = all({always, editing})},
      {.what = "edit, virtual wheel, no horizontal wheel", .mode = EditMode::Edit,
       .virtualWheel = true, .horizontal = false, .change = true, .definition = 0,
       .enabled = all({always, editing, wheelEditing, wheelBoxes})},
      {.what = "edit, horizontal wheel, fixed direction", .mode = EditMode::Edit,
       .virtualWheel = true, .horizontal = true, .change = false, .definition = 0,
       .enabled = all({always, editing, wheelEditing, wheelBoxes, directions})},
      {.what = "edit, direction switching", .mode = EditMode::Edit,
       .virtualWheel = true, .horizontal = true, .change = true, .definition = 0,
       .enabled = all({always, editing, wheelEditing, wheelBoxes, directions, {IDC_NOTCHCNT}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Then([&](HWND d) {
      // Every control the rules govern disabled first, so that each one enabled is their doing.
      for (int id : ALL_CONTROLS)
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
  state.commonFlags = CF_5BTNEXX1;
  state.definitions[0].NotchCnt = -1;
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
  state.definitions[6].NotchPix = 60;
  Then([&](HWND d) {
    SendDlgItemMessageA(d, IDC_DEFLIST, CB_SETCURSEL, 6, 0);
    for (WORD code : {CBN_DROPDOWN, CBN_CLOSEUP, CBN_SELENDOK})
      SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_DEFLIST, code), reinterpret_cast<LPARAM>(GetDlgItem(d, IDC_DEFLIST)));
    EXPECT_EQ(state.currentDefinition, 0);
    EXPECT_EQ(Selected(d, IDC_NOTCHPIX), 3);
    // Position 6 selected but never announced: the rename button is still disabled.
    EXPECT_FALSE(Enabled(d, IDC_RENAME));
    SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_DEFLIST, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(d, IDC_DEFLIST)));
    EXPECT_EQ(state.currentDefinition, 6);
    EXPECT_EQ(Selected(d, IDC_NOTCHPIX), 59);
    EXPECT_TRUE(Enabled(d, IDC_RENAME));
    Click(d, IDCANCEL);
  });
  RunDialog();
}

// ---- Naming a definition ----

TEST_F(SettingsDialog, RenameRunsTheNameDialogOnTheChosenDefinition) {
  sim::SetScreenSize(800, 600);
  std::strcpy(state.definitions[2].Name, "Old");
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
    EXPECT_EQ(opened_dialog::reported, settings) << "the name dialog reports no window";
    Type(name, IDC_DEFNAME, "New name");
    Click(name, IDOK);
  });
  Then([&](HWND d) {
    EXPECT_EQ(d, settings);
    EXPECT_STREQ(state.definitions[2].Name, "New name");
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
    EXPECT_STREQ(state.definitions[2].Name, "New name");
    EXPECT_EQ(Entry(d, IDC_DEFLIST, 2), "定義2:New name");
    Click(d, IDCANCEL);
  });
  RunDialog();
}

TEST_F(SettingsDialog, NamesAreTakenAsTheSettingsFileKeepsThem) {
  struct Case {
    std::string typed;
    std::string stored;
  };
  const std::string hundred(100, 'a');
  // 50 double-byte characters are the 100 bytes the record holds, in code page 932.
  std::string doubleBytes;
  for (int i = 0; i < 50; ++i) doubleBytes += "あ";
  const Case cases[] = {
      {hundred, hundred},
      {doubleBytes, doubleBytes},
      // What the file would not give back is not taken either.
      {" padded\t", "padded"},
      {"\"quoted\"", "\"quoted"},
      {"\t x  ", "x"},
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
      EXPECT_EQ(std::string(state.definitions[9].Name), c.stored);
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
    EXPECT_EQ(d, opened_dialog::reported) << "no name dialog opened";
    EXPECT_EQ(state.definitions[0].Name[0], '\0');
    Click(d, IDCANCEL);
  });
  RunDialog();
}

}  // namespace

namespace {

// A typed name the file could not keep whole is refused in a box in the UI's language, naming
// the character the code page lacks or the bytes the name takes, and nothing changes: the name
// dialog stays open on what was typed.
TEST_F(SettingsDialog, ANameTheFileCannotKeepIsRefusedAndNothingChanges) {
  struct Case {
    UINT codePage;
    std::u16string typed;
    const char16_t* box;  // null: taken
  } cases[] = {
      {1252, u"Café", nullptr},
      {932, u"定義名", nullptr},
      {65001, u"Zoë 定義 🐭", nullptr},
      {1252, u"Café 定義", u"「定」は、この Windows では設定ファイルに保存できない文字のため、名前に使えません。"},
      {932, u"Café", u"「é」は、この Windows では設定ファイルに保存できない文字のため、名前に使えません。"},
      {932, u"Mouse 🐭", u"「🐭」は、この Windows では設定ファイルに保存できない文字のため、名前に使えません。"},
      // 34 characters of three bytes on 65001, 51 of two on 932: past the record's 100 bytes.
      {65001, std::u16string(34, u'あ'),
       u"名前が長すぎます。この Windows で設定ファイルに保存できるのは 100 バイトまでで、この名前は 102 バイトです。"},
      {932, std::u16string(51, u'あ'),
       u"名前が長すぎます。この Windows で設定ファイルに保存できるのは 100 バイトまでで、この名前は 102 バイトです。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.codePage << " " << sim::Utf8(c.typed));
    SetUp();
    sim::SetAnsiCodePage(c.codePage);
    std::strcpy(state.definitions[4].Name, "old");
    Then([&](HWND d) { Pick(d, IDC_DEFLIST, 4); });
    Then([&](HWND d) { Click(d, IDC_RENAME); });
    Then([&](HWND name) {
      Type(name, IDC_DEFNAME, c.typed);
      Click(name, IDOK);
    });
    if (c.box != nullptr) {
      Then([&](HWND name) {
        EXPECT_NE(name, opened_dialog::reported) << "the name dialog is still open";
        ASSERT_EQ(sim::MessageBoxes().size(), 1u);
        EXPECT_EQ(sim::MessageBoxes()[0].owner, name);
        EXPECT_EQ(sim::MessageBoxes()[0].text, c.box);
        EXPECT_STREQ(state.definitions[4].Name, "old");
        sim::PressKey(VK_ESCAPE);
      });
    }
    Then([&](HWND d) {
      const std::string stored = c.box != nullptr ? "old" : sim::Narrow(c.typed, c.codePage);
      EXPECT_EQ(std::string(state.definitions[4].Name), stored);
      Click(d, IDCANCEL);
    });
    RunDialog();
    if (c.box == nullptr) {
      EXPECT_TRUE(sim::MessageBoxes().empty());
    }
  }
}

}  // namespace
