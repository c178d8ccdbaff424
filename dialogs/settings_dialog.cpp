#include "dialogs/settings_dialog.h"

#include "dialogs/center_window.h"
#include "dialogs/definition_label.h"
#include "dialogs/name_dialog.h"
#include "dialogs/save_failure.h"
#include "dialogs/ui_text.h"
#include "resources/resource.h"
#include "resources/settings_dialog_ids.h"
#include "resources/string_ids.h"
#include "settings/setting_table.h"

namespace {

bool IsChecked(HWND dialog, int id) {
  return SendDlgItemMessageW(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void SetCheck(HWND dialog, int id, bool checked) {
  SendDlgItemMessageW(dialog, id, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// The edit button reads its template's text until the first press, then these.
void SetText(HWND dialog, int id, UINT text) {
  SendDlgItemMessageW(dialog, id, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(LoadUiText(text).text));
}

int SelectedPosition(HWND dialog, int id) {
  return static_cast<int>(SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0));
}

// Selects `position`, or no entry when it lies outside the list's `count` entries.
void SelectPosition(HWND dialog, int id, long long position, int count) {
  const int selected = position >= 0 && position < count ? static_cast<int>(position) : -1;
  SendDlgItemMessageW(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

// The value of the selected entry; with none selected the combo box answers CB_ERR, which is
// never a value to store, so `current` is kept.
LONG SelectedValue(HWND dialog, int id, LONG current) {
  const int position = SelectedPosition(dialog, id);
  if (position == CB_ERR) return current;
  const LRESULT value = SendDlgItemMessageW(dialog, id, CB_GETITEMDATA, static_cast<WPARAM>(position), 0);
  return value == CB_ERR ? current : static_cast<LONG>(value);
}

void AddEntry(HWND dialog, int id, const WCHAR* text, LONG value) {
  const LRESULT position = SendDlgItemMessageW(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  if (position >= 0) SendDlgItemMessageW(dialog, id, CB_SETITEMDATA, static_cast<WPARAM>(position), value);
}

void UpdateFlag(DWORD& flags, DWORD bit, bool set) { flags = set ? (flags | bit) : (flags & ~bit); }

void FillLists(HWND dialog, const KeyDefinition* definitions) {
  for (int index = 0; index < MAX_DEFINITIONS; ++index)
    SendDlgItemMessageW(dialog, IDC_DEFLIST, CB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(DefinitionLabel(index, definitions[index]).text));
  const UiText standard = LoadUiText(IDS_STANDARD);
  for (const NumberSetting& number : DEFINITION_NUMBER_SETTINGS) {
    for (int position = 0; position < number.choices.count; ++position) {
      const LONG value = ChoiceValue(number.choices, position);
      const bool percent = number.choices.text == ChoiceText::PERCENT_OF_NOTCH;
      if (percent && value == WHEEL_DELTA) {
        AddEntry(dialog, number.control, standard.text, value);
        continue;
      }
      NumberText text = DecimalText(percent ? value * 100 / WHEEL_DELTA : value);
      if (percent) {
        int end = 0;
        while (text.text[end] != 0) ++end;
        text.text[end] = '%';
        text.text[end + 1] = 0;
      }
      AddEntry(dialog, number.control, text.text, value);
    }
  }
}

// The common flags' boxes as `flags` has them. The virtual wheel's box is checked when a button
// holds it; of its buttons, the last one set is chosen, the first when none is.
void ShowCommonFlags(HWND dialog, DWORD flags) {
  int trigger = 0;
  for (const FlagSetting& flag : COMMON_FLAG_SETTINGS) {
    if (flag.needs == Needs::NOTHING)
      SetCheck(dialog, flag.control, flags & flag.bit);
    else if (trigger == 0 || (flags & flag.bit) != 0)
      trigger = flag.control;
  }
  SetCheck(dialog, trigger, true);
  SetCheck(dialog, IDC_VWHEEL, flags & VIRTUAL_WHEEL_TRIGGERS);
}

// `flags` with the common flags as the boxes set them: the virtual wheel is held by the last of
// its buttons checked (the first when none is), and by none while its box is clear.
DWORD CommonFlagsChosen(HWND dialog, DWORD flags) {
  DWORD trigger = 0;
  for (const FlagSetting& flag : COMMON_FLAG_SETTINGS) {
    if (flag.needs == Needs::NOTHING)
      UpdateFlag(flags, flag.bit, IsChecked(dialog, flag.control));
    else if (trigger == 0 || IsChecked(dialog, flag.control))
      trigger = flag.bit;
  }
  flags &= ~VIRTUAL_WHEEL_TRIGGERS;
  return IsChecked(dialog, IDC_VWHEEL) ? flags | trigger : flags;
}

// Opens in browse mode on definition 0, with the common switches as the flags in force have them.
INT_PTR OnInitDialog(HWND dialog, LPARAM lParam) {
  SettingsDialogState& state = AttachDialogState<SettingsDialogState>(dialog, lParam);
  if (state.opened != nullptr) state.opened(dialog);
  state.mode = EditMode::Browse;
  state.currentDefinition = 0;
  ShowCommonFlags(dialog, state.commonFlags);
  FillLists(dialog, state.definitions);
  SendDlgItemMessageW(dialog, IDC_DEFLIST, CB_SETCURSEL, 0, 0);
  ShowDefinition(dialog, state, 0);
  SetFocus(GetDlgItem(dialog, IDC_XSWAP));
  CenterWindow(dialog);
  UpdateSettingsControls(dialog, state.mode);
  // FALSE keeps the focus where it was put.
  return FALSE;
}

// The definition controls into the definition shown, which is then shown again as stored.
void ApplyDefinition(HWND dialog, SettingsDialogState& state) {
  const int index = state.currentDefinition;
  KeyDefinition& definition = state.definitions[index];
  for (const FlagSetting& flag : DEFINITION_FLAG_SETTINGS)
    UpdateFlag(definition.DefFlags, flag.bit, IsChecked(dialog, flag.control));
  for (const NumberSetting& number : DEFINITION_NUMBER_SETTINGS) {
    LONG& value = NumberOf(number, state.definitions, state.tail, index);
    value = SelectedValue(dialog, number.control, value);
  }
  // The fixed direction modes are chosen by their buttons, whatever the count list shows.
  if (IsChecked(dialog, IDC_HFIRST))
    definition.NotchCnt = NOTCH_CNT_FIRST_ONLY;
  else if (IsChecked(dialog, IDC_HBOTH))
    definition.NotchCnt = NOTCH_CNT_BOTH;
  SetText(dialog, IDC_EDIT, IDS_EDIT_CHANGE);
  ShowDefinition(dialog, state, index);
}

// The common switches into the state, the caller stores and saves it with the working copy, and
// the dialog ends with IDOK once the user knows of a save that failed.
bool OnOk(HWND dialog, SettingsDialogState& state, WORD) {
  state.commonFlags = CommonFlagsChosen(dialog, state.commonFlags);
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
  ShowDefinition(dialog, state, position);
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
    SetText(dialog, IDC_EDIT, IDS_EDIT_APPLY);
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
// The flags' boxes take their rules from the setting table; IDC_EDIT and IDCANCEL are not
// listed: they stay enabled in every state.
constexpr EnableRule ENABLE_RULES[] = {
    {IDC_VWHEEL, BROWSE},
    {IDC_DEFLIST, BROWSE},
    {IDOK, BROWSE},
    {IDC_RENAME, BROWSE | NAMED_DEFINITION},
    {IDC_NOTCHPIX, EDIT | VWHEEL},
    {IDC_WHEELDELTA, EDIT | VWHEEL},
    {IDC_HFIRST, EDIT | VWHEEL | HWHEEL},
    {IDC_HBOTH, EDIT | VWHEEL | HWHEEL},
    {IDC_HSWITCH, EDIT | VWHEEL | HWHEEL},
    {IDC_NOTCHCNT, EDIT | VWHEEL | HWHEEL | HSWITCH},
    {IDC_SPEED, EDIT},
};

// A flag's box is enabled in the mode that changes its flags (browse mode the common ones, edit
// mode a definition's), with what the flag needs.
constexpr unsigned FlagRule(const FlagSetting& flag, unsigned mode) {
  return flag.needs == Needs::VIRTUAL_WHEEL ? mode | VWHEEL : mode;
}

constexpr int RulesFor(int id) {
  int rules = 0;
  for (const EnableRule& rule : ENABLE_RULES) rules += rule.id == id ? 1 : 0;
  return rules;
}

// Each number's list has one rule of the dialog's; a flag's box has none there, its row is its rule.
constexpr bool EveryControlHasOneRule() {
  for (const NumberSetting& number : DEFINITION_NUMBER_SETTINGS)
    if (RulesFor(number.control) != 1) return false;
  for (const FlagSetting& flag : COMMON_FLAG_SETTINGS)
    if (RulesFor(flag.control) != 0) return false;
  for (const FlagSetting& flag : DEFINITION_FLAG_SETTINGS)
    if (RulesFor(flag.control) != 0) return false;
  return true;
}
static_assert(EveryControlHasOneRule());

void EnableIf(HWND dialog, int id, unsigned needs, unsigned holds) {
  EnableWindow(GetDlgItem(dialog, id), (needs & holds) == needs);
}

}  // namespace

void ShowDefinition(HWND dialog, const SettingsDialogState& state, int index) {
  const KeyDefinition& definition = state.definitions[index];
  for (const FlagSetting& flag : DEFINITION_FLAG_SETTINGS)
    SetCheck(dialog, flag.control, definition.DefFlags & flag.bit);
  const LONG count = definition.NotchCnt;
  const bool fixedMode = count == NOTCH_CNT_FIRST_ONLY || count == NOTCH_CNT_BOTH;
  SetCheck(dialog, IDC_HFIRST, count == NOTCH_CNT_FIRST_ONLY);
  SetCheck(dialog, IDC_HBOTH, count == NOTCH_CNT_BOTH);
  SetCheck(dialog, IDC_HSWITCH, !fixedMode);
  for (const NumberSetting& number : DEFINITION_NUMBER_SETTINGS) {
    // In a fixed direction mode the count list shows the default, where switching would start.
    const bool idleCount = number.field == &KeyDefinition::NotchCnt && fixedMode;
    const LONG shown = idleCount ? number.byDefault : NumberOf(number, state.definitions, state.tail, index);
    SelectPosition(dialog, number.control, ChoicePosition(number.choices, shown), number.choices.count);
  }
}

void UpdateSettingsControls(HWND dialog, EditMode mode) {
  unsigned holds = mode == EditMode::Browse ? BROWSE : EDIT;
  if (IsChecked(dialog, IDC_VWHEEL)) holds |= VWHEEL;
  if (IsChecked(dialog, IDC_HWHEEL)) holds |= HWHEEL;
  if (IsChecked(dialog, IDC_HSWITCH)) holds |= HSWITCH;
  if (SelectedPosition(dialog, IDC_DEFLIST) >= 1) holds |= NAMED_DEFINITION;
  for (const EnableRule& rule : ENABLE_RULES) EnableIf(dialog, rule.id, rule.needs, holds);
  for (const FlagSetting& flag : COMMON_FLAG_SETTINGS) EnableIf(dialog, flag.control, FlagRule(flag, BROWSE), holds);
  for (const FlagSetting& flag : DEFINITION_FLAG_SETTINGS) EnableIf(dialog, flag.control, FlagRule(flag, EDIT), holds);
}

void RenameDefinition(HWND dialog, SettingsDialogState& state, int index) {
  KeyDefinition& definition = state.definitions[index];
  NameDialogState name{definition.Name};
  if (RunUiDialog(IDD_DEFNAME, dialog, NameDlgProc, reinterpret_cast<LPARAM>(&name)) != 1) return;
  // The name is the user's now: a save writes it, whatever bytes the file held.
  state.keptNames &= ~(DWORD{1} << index);
  SendDlgItemMessageW(dialog, IDC_DEFLIST, CB_DELETESTRING, static_cast<WPARAM>(index), 0);
  SendDlgItemMessageW(dialog, IDC_DEFLIST, CB_INSERTSTRING, static_cast<WPARAM>(index),
                      reinterpret_cast<LPARAM>(DefinitionLabel(index, definition).text));
  SendDlgItemMessageW(dialog, IDC_DEFLIST, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

INT_PTR CALLBACK SettingsDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG: return OnInitDialog(dialog, lParam);
    case WM_COMMAND: return OnCommand(dialog, wParam);
    default: return FALSE;
  }
}
