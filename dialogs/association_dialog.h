// Dialog 205: assigns definitions to applications. The list holds a row per module, from the
// application table and the processes running when the dialog opens; a row's item data is its
// definition index. Nothing is written until OK, which writes every row and reloads the table;
// when the file cannot be written, OK makes the rows the table for this run and says so.
// The dialog parameter is the address of an AssociationDialogState, owned by the caller for the
// whole modal run.
// The list is a common control: InitCommonControlsEx with ICC_LISTVIEW_CLASSES must have run in
// the process before the dialog is created, or the dialog cannot be made.
#pragma once
#include "dialogs/dialog_state.h"
#include "platform/win.h"
#include "settings/shared_settings.h"

struct AssociationDialogState {
  // The record whose table and definition names are listed, and whose table OK reloads.
  SharedSettings* record;
  // The settings file OK writes every row to; empty for none usable.
  const WCHAR* settingsPath;
  // Told the dialog's window as it opens; may be null.
  DialogOpened opened;
};

INT_PTR CALLBACK AssociationDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
// Fills the module list and the definition list from `record`; called once, as the dialog opens.
void FillAssociationDialog(HWND dialog, const SharedSettings& record);
