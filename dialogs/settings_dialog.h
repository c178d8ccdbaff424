// Dialog 207: the common switches and the ten definitions. The dialog parameter is the address
// of the working copy of the ten definitions, owned by the caller for the whole modal run.
// A definition is changed in two steps: the edit button enters edit mode, and pressing it again
// applies the controls to the definition shown. OK stores everything, Cancel drops it all.
#pragma once
#include "platform/win.h"
#include "settings/shared_settings.h"

// 0 in browse mode, 1 in edit mode.
extern int g_editMode;
// The definition shown, which an apply writes into.
extern int g_curDef;

INT_PTR CALLBACK SettingsDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
// Puts one definition's values into the definition controls.
void ShowDefinition(HWND dialog, const KeyDefinition& definition);
// Enables the controls that the mode (0 browse, 1 edit) and the boxes as checked now allow.
void UpdateSettingsControls(HWND dialog, int mode);
// Runs the name dialog on definition `index` (1..9) of `definitions` and refreshes its label.
void RenameDefinition(HWND dialog, KeyDefinition* definitions, int index);
