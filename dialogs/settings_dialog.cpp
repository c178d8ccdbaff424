#include "dialogs/settings_dialog.h"

INT_PTR CALLBACK SettingsDlgProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
