#include "shell/configuration_dialogs.h"

#include <cstring>

#include "dialogs/association_dialog.h"
#include "dialogs/settings_dialog.h"
#include "dialogs/ui_text.h"
#include "hook/hook_thread.h"
#include "resources/resource.h"
#include "settings/settings_file.h"
#include "shell/full_screen.h"
#include "shell/program_state.h"
#include "shell/shared_section.h"

namespace {

bool ActivateOpenDialog() {
  if (g_hDialog == nullptr) return false;
  SetActiveWindow(g_hDialog);
  return true;
}

// The dialog's report as it opens: from then until it ends, it is the one open.
void NoteOpenDialog(HWND dialog) { g_hDialog = dialog; }

// Runs a dialog on its state, modal and owned by the main window, and forgets it once it ended.
template <typename State>
INT_PTR RunDialog(int templateId, DLGPROC procedure, State& state) {
  const INT_PTR result = RunUiDialog(templateId, g_hMainWnd, procedure, reinterpret_cast<LPARAM>(&state));
  g_hDialog = nullptr;
  return result;
}

// The settings the dialog's OK ends it with go into force as one: the common flags and the
// definitions together into the section, then both into the file. In force they stay even when
// the file cannot be written.
DWORD CommitSettings(const SettingsDialogState& state) {
  g_shared->CommonFlags = state.commonFlags;
  std::memcpy(g_shared->Defs, state.definitions, sizeof g_shared->Defs);
  PutTailInForce(state.tail);
  // A hold whose trigger the new flags no longer name ends now, not at the next mouse event.
  AskMouseHook(HookRequest::EndHoldUnlessAllowed);
  WatchFullScreen(g_hMainWnd);
  g_keptNames = state.keptNames;
  return SaveSettings(state.settingsPath, state.commonFlags, state.definitions, state.tail, state.keptNames);
}

}  // namespace

bool ShowSettingsDialog() {
  if (ActivateOpenDialog()) return false;
  // The dialog edits a copy, so that Cancel, or closing the program, leaves the hook's
  // settings as they were; OK puts the copy in force in one piece.
  SettingsDialogState state{};
  state.opened = NoteOpenDialog;
  state.commit = CommitSettings;
  state.settingsPath = g_settingsPath;
  state.commonFlags = g_shared->CommonFlags;
  std::memcpy(state.definitions, g_shared->Defs, sizeof state.definitions);
  state.tail = TailInForce();
  state.keptNames = g_keptNames;
  return RunDialog(IDD_SETTINGS, SettingsDlgProc, state) == IDOK;
}

bool ShowAssociationDialog() {
  if (ActivateOpenDialog()) return false;
  // The dialog's list is a common control, whose class must exist before the template is made.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  AssociationDialogState state{g_shared, g_settingsPath, NoteOpenDialog};
  return RunDialog(IDD_ASSOCIATE, AssociationDlgProc, state) == IDOK;
}
