// Dialog 207: the common switches and the ten definitions. The dialog parameter is the address
// of the working copy of the ten definitions, owned by the caller for the whole modal run.
#pragma once
#include "platform/win.h"

INT_PTR CALLBACK SettingsDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
