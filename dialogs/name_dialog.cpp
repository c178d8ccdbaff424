#include "dialogs/name_dialog.h"

#include "dialogs/center_window.h"
#include "dialogs/dialog_state.h"
#include "dialogs/ui_text.h"
#include "resources/settings_dialog_ids.h"
#include "resources/string_ids.h"
#include "settings/definition_name.h"
#include "settings/record_bounds.h"
#include "settings/shared_settings.h"

namespace {

// More than any name the file can keep: a longer text is refused as too long all the same.
constexpr int TYPED_SIZE = 4 * DEFINITION_NAME_MAX;

// Shows the current name in the edit box, which gets the focus.
INT_PTR OnInitDialog(HWND dialog, LPARAM lParam) {
  const NameDialogState& state = AttachDialogState<NameDialogState>(dialog, lParam);
  WCHAR name[NAME_TEXT_SIZE];
  NameText(state.name, name);
  SendDlgItemMessageW(dialog, IDC_DEFNAME, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name));
  SetFocus(GetDlgItem(dialog, IDC_DEFNAME));
  CenterWindow(dialog);
  return TRUE;
}

// Tells why a typed name cannot be kept; true when it can.
bool Keepable(HWND dialog, const WCHAR* typed) {
  const TypedName check = CheckTypedName(typed);
  if (check.verdict == TypedName::Keepable) return true;
  const UiText text = check.verdict == TypedName::Unkeepable
                          ? FormatUiText(IDS_NAME_NOT_KEPT, {check.character})
                          : FormatUiText(IDS_NAME_TOO_LONG, {DecimalText(DEFINITION_NAME_MAX).text, DecimalText(check.bytes).text});
  MessageBoxW(dialog, text.text, LoadUiText(IDS_CAPTION).text, MB_OK | MB_ICONWARNING);
  return false;
}

// OK takes the typed name as the settings file will keep it, unless the file could not keep it
// whole: then the user is told why and the dialog stays open. Cancel leaves it as it was.
INT_PTR OnCommand(HWND dialog, WPARAM wParam) {
  NameDialogState* state = DialogState<NameDialogState>(dialog);
  if (state == nullptr) return FALSE;
  switch (LOWORD(wParam)) {
    case IDOK: {
      WCHAR typed[TYPED_SIZE] = {};
      SendDlgItemMessageW(dialog, IDC_DEFNAME, WM_GETTEXT, TYPED_SIZE, reinterpret_cast<LPARAM>(typed));
      if (!Keepable(dialog, typed)) return TRUE;
      WCHAR fitted[NAME_TEXT_SIZE];
      FitNameText(typed, fitted);
      char name[DEFINITION_NAME_MAX + 1];
      NameBytes(fitted, name);
      CopyTextField(name, DEFINITION_NAME_MAX, state->name);
      EndDialog(dialog, 1);
      return TRUE;
    }
    case IDCANCEL:
      EndDialog(dialog, 0);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

INT_PTR CALLBACK NameDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG: return OnInitDialog(dialog, lParam);
    case WM_COMMAND: return OnCommand(dialog, wParam);
    default: return FALSE;
  }
}
