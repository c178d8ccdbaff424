// Dialog 207: the common switches and the ten definitions. The dialog parameter is the address
// of a SettingsDialogState, owned by the caller for the whole modal run.
// A definition is changed in two steps: the edit button enters edit mode, and pressing it again
// applies the controls to the definition shown. The dialog fills its state: OK puts the common
// switches in commonFlags beside the definitions in the working copy, has the caller store and
// save them while the dialog is still open (so that a save that fails is reported in a box the
// dialog owns), and ends it with IDOK; Cancel ends it with IDCANCEL and the caller drops the state.
#pragma once
#include "dialogs/dialog_state.h"
#include "platform/win.h"
#include "settings/shared_settings.h"

enum class EditMode { Browse, Edit };

struct SettingsDialogState;
// Puts the state OK ends with in force and saves it. Returns ERROR_SUCCESS, or the system's
// error when the file could not be written.
using SettingsCommit = DWORD (*)(const SettingsDialogState& state);

struct SettingsDialogState {
  // Told the dialog's window as it opens; may be null.
  DialogOpened opened;
  // Called by OK; may be null. The file it saves to, named to the user when the save fails.
  SettingsCommit commit;
  const WCHAR* settingsPath;
  // In: the common flags in force. Out on OK: the same with the switches as the boxes set them.
  DWORD commonFlags;
  // The working copy of the ten definitions, which applies and renames change.
  KeyDefinition definitions[MAX_DEFINITIONS];
  // Their numbers that the record keeps in its tail, in the working copy too.
  RecordTail tail;
  // The names the file holds in bytes of another code page, to be left as they are (bit d for
  // definition d); a rename clears its definition's bit.
  DWORD keptNames;
  // Set as the dialog opens: browse mode on definition 0.
  EditMode mode;
  // The definition shown, which an apply writes into.
  int currentDefinition;
};

INT_PTR CALLBACK SettingsDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
// Puts the values of definition `index` of the working copy into the definition controls.
void ShowDefinition(HWND dialog, const SettingsDialogState& state, int index);
// Enables the controls that the mode and the boxes as checked now allow.
void UpdateSettingsControls(HWND dialog, EditMode mode);
// Runs the name dialog on definition `index` (1..9) of the working copy and refreshes its label.
void RenameDefinition(HWND dialog, SettingsDialogState& state, int index);
