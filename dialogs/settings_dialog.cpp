#include "dialogs/settings_dialog.h"

#include <cstdio>

#include "dialogs/center_window.h"
#include "dialogs/name_dialog.h"
#include "dialogs/save_failure.h"
#include "resources/resource.h"
#include "resources/settings_dialog_ids.h"
#include "settings/setting_table.h"

namespace {

// The edit button reads "編集(&U)" from the template until the first press.
constexpr char APPLY_TEXT[] = "反映(&U)";
constexpr char CHANGE_TEXT[] = "変更(&U)";

// The wheel deltas offered, 30 to 360 in steps of 30; the entry at position p is 30 * (p + 1).
constexpr LONG WHEEL_DELTA_STEP = 30;
constexpr int WHEEL_DELTA_ENTRIES = 12;
constexpr int NOTCH_PIX_ENTRIES = 100;
constexpr int NOTCH_CNT_ENTRIES = 30;
// In the two fixed direction modes (NotchCnt -1 and 0) the count box shows "6".
constexpr int NOTCH_CNT_IDLE_POSITION = 5;

bool IsChecked(HWND dialog, int id) {
  return SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void SetCheck(HWND dialog, int id, bool checked) {
  SendDlgItemMessageA(dialog, id, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void SetText(HWND dialog, int id, const char* text) {
  SendDlgItemMessageA(dialog, id, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

int SelectedPosition(HWND dialog, int id) {
  return static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0));
}

// Selects `position`, or no entry when it lies outside the list's `count` entries.
void SelectPosition(HWND dialog, int id, long long position, int count) {
  const int selected = position >= 0 && position < count ? static_cast<int>(position) : -1;
  SendDlgItemMessageA(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

// The value of the selected entry; with none selected the combo box answers CB_ERR, which is
// never a value to store, so `current` is kept.
LONG SelectedValue(HWND dialog, int id, LONG current) {
  const int position = SelectedPosition(dialog, id);
  if (position == CB_ERR) return current;
  const LRESULT value = SendDlgItemMessageA(dialog, id, CB_GETITEMDATA, static_cast<WPARAM>(position), 0);
  return value == CB_ERR ? current : static_cast<LONG>(value);
}

void AddEntry(HWND dialog, int id, const char* text, LONG value) {
  const LRESULT position = SendDlgItemMessageA(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  if (position >= 0) SendDlgItemMessageA(dialog, id, CB_SETITEMDATA, static_cast<WPARAM>(position), value);
}

void UpdateFlag(DWORD& flags, DWORD bit, bool set) { flags = set ? (flags | bit) : (flags & ~bit); }

// The check boxes that mirror one definition flag each.
struct FlagBox {
  int id;
  DWORD bit;
};
constexpr FlagBox DEFINITION_FLAG_BOXES[] = {
    {IDC_HWHEEL, DF_HWHEEL},   {IDC_REVERSEV, DF_REVERSEV}, {IDC_REVERSEH, DF_REVERSEH},
    {IDC_VSCROLL, DF_VSCROLL}, {IDC_HSCROLL, DF_HSCROLL},
};

void FillLists(HWND dialog, const KeyDefinition* definitions) {
  char text[DEFINITION_LABEL_SIZE];
  for (int index = 0; index < MAX_DEFINITIONS; ++index) {
    FormatDefinitionLabel(index, definitions[index], text);
    SendDlgItemMessageA(dialog, IDC_DEFLIST, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  for (LONG value = 1; value <= NOTCH_PIX_ENTRIES; ++value) {
    std::snprintf(text, sizeof text, "%ld", static_cast<long>(value));
    AddEntry(dialog, IDC_NOTCHPIX, text, value);
  }
  for (int position = 0; position < WHEEL_DELTA_ENTRIES; ++position) {
    const LONG value = WHEEL_DELTA_STEP * (position + 1);
    if (value == WHEEL_DELTA)
      std::snprintf(text, sizeof text, "%s", "標準");
    else
      std::snprintf(text, sizeof text, "%ld%%", static_cast<long>(value * 100 / WHEEL_DELTA));
    AddEntry(dialog, IDC_WHEELDELTA, text, value);
  }
  for (LONG value = 1; value <= NOTCH_CNT_ENTRIES; ++value) {
    std::snprintf(text, sizeof text, "%ld", static_cast<long>(value));
    AddEntry(dialog, IDC_NOTCHCNT, text, value);
  }
}

// Opens in browse mode on definition 0, with the common switches as the flags in force have them.
INT_PTR OnInitDialog(HWND dialog, LPARAM lParam) {
  SettingsDialogState& state = AttachDialogState<SettingsDialogState>(dialog, lParam);
  if (state.opened != nullptr) state.opened(dialog);
  state.mode = EditMode::Browse;
  state.currentDefinition = 0;
  const DWORD flags = state.commonFlags;
  SetCheck(dialog, (flags & CF_5BTNEXX2) ? IDC_BTN5 : IDC_BTN4, true);
  SetCheck(dialog, IDC_XSWAP, flags & CF_XSWAP);
  SetCheck(dialog, IDC_WHEELEXT, flags & CF_WHEELEXT);
  SetCheck(dialog, IDC_VWHEEL, flags & (CF_5BTNEXX1 | CF_5BTNEXX2));
  FillLists(dialog, state.definitions);
  SendDlgItemMessageA(dialog, IDC_DEFLIST, CB_SETCURSEL, 0, 0);
  ShowDefinition(dialog, state.definitions[0]);
  SetFocus(GetDlgItem(dialog, IDC_XSWAP));
  CenterWindow(dialog);
  UpdateSettingsControls(dialog, state.mode);
  // FALSE keeps the focus where it was put.
  return FALSE;
}

// The definition controls into the definition shown, which is then shown again as stored.
void ApplyDefinition(HWND dialog, SettingsDialogState& state) {
  KeyDefinition& definition = state.definitions[state.currentDefinition];
  for (const FlagBox& box : DEFINITION_FLAG_BOXES)
    UpdateFlag(definition.DefFlags, box.bit, IsChecked(dialog, box.id));
  definition.NotchPix = SelectedValue(dialog, IDC_NOTCHPIX, definition.NotchPix);
  definition.WheelDelta = SelectedValue(dialog, IDC_WHEELDELTA, definition.WheelDelta);
  if (IsChecked(dialog, IDC_HFIRST))
    definition.NotchCnt = NOTCH_CNT_FIRST_ONLY;
  else if (IsChecked(dialog, IDC_HBOTH))
    definition.NotchCnt = NOTCH_CNT_BOTH;
  else
    definition.NotchCnt = SelectedValue(dialog, IDC_NOTCHCNT, definition.NotchCnt);
  SetText(dialog, IDC_EDIT, CHANGE_TEXT);
  ShowDefinition(dialog, definition);
}

// The common switches into the state, the caller stores and saves it with the working copy, and
// the dialog ends with IDOK once the user knows of a save that failed.
bool OnOk(HWND dialog, SettingsDialogState& state, WORD) {
  DWORD flags = state.commonFlags;
  UpdateFlag(flags, CF_XSWAP, IsChecked(dialog, IDC_XSWAP));
  UpdateFlag(flags, CF_WHEELEXT, IsChecked(dialog, IDC_WHEELEXT));
  const bool virtualWheel = IsChecked(dialog, IDC_VWHEEL);
  const bool fifthButton = IsChecked(dialog, IDC_BTN5);
  UpdateFlag(flags, CF_5BTNEXX1, virtualWheel && !fifthButton);
  UpdateFlag(flags, CF_5BTNEXX2, virtualWheel && fifthButton);
  state.commonFlags = flags;
  const DWORD error = state.commit != nullptr ? state.commit(state) : ERROR_SUCCESS;
  if (error != ERROR_SUCCESS) ReportSaveFailure(dialog, state.settingsPath, error);
  EndDialog(dialog, IDOK);
  return true;
}

bool OnCancel(HWND dialog, SettingsDialogState&, WORD) {
  EndDialog(dialog, IDCANCEL);
  return true;
}

bool OnDefinitionChosen(HWND dialog, SettingsDialogState& state, WORD code) {
  if (code != CBN_SELCHANGE) return false;
  const int position = SelectedPosition(dialog, IDC_DEFLIST);
  if (position < 0 || position >= MAX_DEFINITIONS) return false;
  state.currentDefinition = position;
  ShowDefinition(dialog, state.definitions[position]);
  return true;
}

// A box that other controls' enabling depends on changed: only the refresh follows.
bool OnDependencyBox(HWND, SettingsDialogState&, WORD) { return true; }

bool OnRename(HWND dialog, SettingsDialogState& state, WORD) {
  const int position = SelectedPosition(dialog, IDC_DEFLIST);
  // Definition 0 is the standard one and has no name of its own.
  if (position >= 1 && position < MAX_DEFINITIONS) RenameDefinition(dialog, state, position);
  return true;
}

bool OnEdit(HWND dialog, SettingsDialogState& state, WORD) {
  if (state.mode == EditMode::Browse) {
    state.mode = EditMode::Edit;
    SetText(dialog, IDC_EDIT, APPLY_TEXT);
  } else {
    state.mode = EditMode::Browse;
    ApplyDefinition(dialog, state);
  }
  return true;
}

// What each control's command does, and whether the enabling is refreshed after it acted.
struct CommandRoute {
  int id;
  bool (*action)(HWND dialog, SettingsDialogState& state, WORD code);
  bool refresh;
};
constexpr CommandRoute COMMAND_ROUTES[] = {
    {IDOK, OnOk, false},
    {IDCANCEL, OnCancel, false},
    {IDC_DEFLIST, OnDefinitionChosen, true},
    {IDC_VWHEEL, OnDependencyBox, true},
    {IDC_HWHEEL, OnDependencyBox, true},
    {IDC_HFIRST, OnDependencyBox, true},
    {IDC_HBOTH, OnDependencyBox, true},
    {IDC_HSWITCH, OnDependencyBox, true},
    {IDC_RENAME, OnRename, false},
    {IDC_EDIT, OnEdit, true},
};

// Routes a control's command by the table above; other controls do nothing.
INT_PTR OnCommand(HWND dialog, WPARAM wParam) {
  SettingsDialogState* state = DialogState<SettingsDialogState>(dialog);
  if (state == nullptr) return FALSE;
  for (const CommandRoute& route : COMMAND_ROUTES) {
    if (route.id != LOWORD(wParam)) continue;
    if (route.action(dialog, *state, HIWORD(wParam)) && route.refresh) UpdateSettingsControls(dialog, state->mode);
    return TRUE;
  }
  return FALSE;
}

// Conditions a control's enabling can depend on; a control is enabled when all of its hold.
enum : unsigned {
  BROWSE = 1u << 0,
  EDIT = 1u << 1,
  VWHEEL = 1u << 2,
  HWHEEL = 1u << 3,
  HSWITCH = 1u << 4,
  NAMED_DEFINITION = 1u << 5,
};
struct EnableRule {
  int id;
  unsigned needs;
};
// IDC_EDIT and IDCANCEL are not listed: they stay enabled in every state.
constexpr EnableRule ENABLE_RULES[] = {
    {IDC_BTN4, BROWSE | VWHEEL},
    {IDC_BTN5, BROWSE | VWHEEL},
    {IDC_XSWAP, BROWSE},
    {IDC_WHEELEXT, BROWSE},
    {IDC_VWHEEL, BROWSE},
    {IDC_DEFLIST, BROWSE},
    {IDOK, BROWSE},
    {IDC_RENAME, BROWSE | NAMED_DEFINITION},
    {IDC_REVERSEV, EDIT},
    {IDC_REVERSEH, EDIT},
    {IDC_VSCROLL, EDIT},
    {IDC_HSCROLL, EDIT},
    {IDC_NOTCHPIX, EDIT | VWHEEL},
    {IDC_WHEELDELTA, EDIT | VWHEEL},
    {IDC_HWHEEL, EDIT | VWHEEL},
    {IDC_HFIRST, EDIT | VWHEEL | HWHEEL},
    {IDC_HBOTH, EDIT | VWHEEL | HWHEEL},
    {IDC_HSWITCH, EDIT | VWHEEL | HWHEEL},
    {IDC_NOTCHCNT, EDIT | VWHEEL | HWHEEL | HSWITCH},
};

}  // namespace

void ShowDefinition(HWND dialog, const KeyDefinition& definition) {
  for (const FlagBox& box : DEFINITION_FLAG_BOXES) SetCheck(dialog, box.id, definition.DefFlags & box.bit);
  // The record may hold any value: the positions are worked out wider than its fields.
  SelectPosition(dialog, IDC_NOTCHPIX, definition.NotchPix - 1LL, NOTCH_PIX_ENTRIES);
  SelectPosition(dialog, IDC_WHEELDELTA, definition.WheelDelta / WHEEL_DELTA_STEP - 1LL, WHEEL_DELTA_ENTRIES);
  const LONG count = definition.NotchCnt;
  SetCheck(dialog, IDC_HFIRST, count == NOTCH_CNT_FIRST_ONLY);
  SetCheck(dialog, IDC_HBOTH, count == NOTCH_CNT_BOTH);
  SetCheck(dialog, IDC_HSWITCH, count != NOTCH_CNT_FIRST_ONLY && count != NOTCH_CNT_BOTH);
  const bool fixedMode = count == NOTCH_CNT_FIRST_ONLY || count == NOTCH_CNT_BOTH;
  SelectPosition(dialog, IDC_NOTCHCNT, fixedMode ? NOTCH_CNT_IDLE_POSITION : count - 1LL, NOTCH_CNT_ENTRIES);
}

void UpdateSettingsControls(HWND dialog, EditMode mode) {
  unsigned holds = mode == EditMode::Browse ? BROWSE : EDIT;
  if (IsChecked(dialog, IDC_VWHEEL)) holds |= VWHEEL;
  if (IsChecked(dialog, IDC_HWHEEL)) holds |= HWHEEL;
  if (IsChecked(dialog, IDC_HSWITCH)) holds |= HSWITCH;
  if (SelectedPosition(dialog, IDC_DEFLIST) >= 1) holds |= NAMED_DEFINITION;
  for (const EnableRule& rule : ENABLE_RULES)
    EnableWindow(GetDlgItem(dialog, rule.id), (rule.needs & holds) == rule.needs);
}

void RenameDefinition(HWND dialog, SettingsDialogState& state, int index) {
  KeyDefinition& definition = state.definitions[index];
  NameDialogState name{definition.Name};
  if (DialogBoxParamA(state.instance, MAKEINTRESOURCEA(IDD_DEFNAME), dialog, NameDlgProc,
                      reinterpret_cast<LPARAM>(&name)) == 0)
    return;
  char label[DEFINITION_LABEL_SIZE];
  FormatDefinitionLabel(index, definition, label);
  SendDlgItemMessageA(dialog, IDC_DEFLIST, CB_DELETESTRING, static_cast<WPARAM>(index), 0);
  SendDlgItemMessageA(dialog, IDC_DEFLIST, CB_INSERTSTRING, static_cast<WPARAM>(index),
                      reinterpret_cast<LPARAM>(label));
  SendDlgItemMessageA(dialog, IDC_DEFLIST, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

INT_PTR CALLBACK SettingsDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG: return OnInitDialog(dialog, lParam);
    case WM_COMMAND: return OnCommand(dialog, wParam);
    default: return FALSE;
  }
}
