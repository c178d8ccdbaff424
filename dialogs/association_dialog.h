// Dialog 205: assigns definitions to applications. The list holds a row per module, from the
// application table and the processes running when the dialog opens; a row's item data is its
// definition index. Nothing is written until OK, which writes every row and reloads the table.
// The list is a common control: InitCommonControlsEx with ICC_LISTVIEW_CLASSES must have run in
// the process before the dialog is created, or the dialog cannot be made.
#pragma once
#include "platform/win.h"

INT_PTR CALLBACK AssociationDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
// Fills the module list and the definition list; called once, as the dialog opens.
void FillAssociationDialog(HWND dialog);
