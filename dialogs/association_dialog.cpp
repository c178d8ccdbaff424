#include "dialogs/association_dialog.h"

INT_PTR CALLBACK AssociationDlgProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
