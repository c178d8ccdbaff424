// The tray menu: the main window's own window menu, rebuilt once, so that the same menu serves
// the tray icon and, when there is no tray icon, the taskbar button.
#pragma once
#include "platform/win.h"

extern HMENU g_hMenu;

void SetupMenu();
// Opens the menu at the cursor, its right edge there, until the user chooses or dismisses it.
void ShowTrayMenu(HWND hwnd);
