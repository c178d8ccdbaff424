#include "dialogs/name_dialog.h"

#include "dialogs/center_window.h"
#include "dialogs/dialog_state.h"
#include "resources/settings_dialog_ids.h"
#include "settings/record_bounds.h"
#include "settings/settings_file.h"
#include "settings/shared_settings.h"

namespace {

// Shows the current name in the edit box, which gets the focus.
INT_PTR OnInitDialog(HWND dialog, LPARAM lParam) {
  const NameDialogState& state = AttachDialogState<NameDialogState>(dialog, lParam);
  // The name may come from a section anyone can write: never read past its last byte.
  char name[DEFINITION_NAME_MAX + 1];
  CopyTextField(state.name, DEFINITION_NAME_MAX, name);
  SendDlgItemMessageA(dialog, IDC_DEFNAME, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name));
  SetFocus(GetDlgItem(dialog, IDC_DEFNAME));
  CenterWindow(dialog);
  return TRUE;
}

// OK takes the typed name as the settings file will keep it; Cancel leaves it as it was.
INT_PTR OnCommand(HWND dialog, WPARAM wParam) {
  NameDialogState* state = DialogState<NameDialogState>(dialog);
  if (state == nullptr) return FALSE;
  switch (LOWORD(wParam)) {
    case IDOK: {
      char typed[DEFINITION_NAME_MAX + 1] = "";
      SendDlgItemMessageA(dialog, IDC_DEFNAME, WM_GETTEXT, sizeof typed, reinterpret_cast<LPARAM>(typed));
      char name[DEFINITION_NAME_MAX + 1];
      FitDefinitionName(typed, name);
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
