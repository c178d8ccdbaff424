#include "shell/configuration_dialogs.h"

#include <cstring>

#include "dialogs/association_dialog.h"
#include "dialogs/settings_dialog.h"
#include "resources/resource.h"
#include "shell/instance.h"

namespace {

bool ActivateOpenDialog() {
  if (g_hDialog == nullptr) return false;
  SetActiveWindow(g_hDialog);
  return true;
}

}  // namespace

bool ShowSettingsDialog() {
  if (ActivateOpenDialog()) return false;
  // The dialog edits a copy, so that Cancel, or closing the program, leaves the hook's
  // definitions as they were; OK puts the copy back in one piece.
  KeyDefinition working[MAX_DEFINITIONS];
  std::memcpy(working, g_shared->Defs, sizeof working);
  const INT_PTR result = DialogBoxParamA(g_hInstance, MAKEINTRESOURCEA(IDD_SETTINGS), g_hMainWnd, SettingsDlgProc,
                                         reinterpret_cast<LPARAM>(working));
  if (result == IDOK) std::memcpy(g_shared->Defs, working, sizeof working);
  g_hDialog = nullptr;
  return result == IDOK;
}

bool ShowAssociationDialog() {
  if (ActivateOpenDialog()) return false;
  // The dialog's list is a common control, whose class must exist before the template is made.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  const INT_PTR result = DialogBoxParamA(g_hInstance, MAKEINTRESOURCEA(IDD_ASSOCIATE), g_hMainWnd, AssociationDlgProc, 0);
  g_hDialog = nullptr;
  return result == IDOK;
}
