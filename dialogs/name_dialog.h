// Dialog 204: the name of one definition. The dialog parameter is the address of a
// NameDialogState; the dialog ends with 1 when the name was taken, 0 when cancelled.
#pragma once
#include "platform/win.h"

struct NameDialogState {
  // The Name field edited, DEFINITION_NAME_SIZE bytes; written only when OK takes the name.
  char* name;
};

INT_PTR CALLBACK NameDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
