// Dialog 204: the name of one definition. The dialog parameter is the address of the Name field
// it edits; the dialog ends with 1 when the name was taken, 0 when cancelled.
#pragma once
#include "platform/win.h"

INT_PTR CALLBACK NameDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
