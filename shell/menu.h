// The tray menu: the main window's own window menu, rebuilt once, so that the same menu serves
// the tray icon and, when there is no tray icon, the taskbar button.
#pragma once
#include "platform/win.h"
#include "shell/private_messages.h"
#include "shell/version.h"

extern HMENU g_hMenu;

// What an item's check mark shows, read each time the menu opens.
enum class CheckSource { None, Paused, StartsWithWindows };

struct MenuItem {
  UINT id;    // 0 for a separator
  UINT text;  // the string's id, 0 for a separator
  UINT flags;        // the MF_ type and state it is inserted with
  CheckSource check;
};

// Tavix's items, from the top; the standard window menu's separator and close command follow.
inline constexpr MenuItem MENU_ITEMS[] = {
    {IDM_SETTINGS, IDS_MENU_SETTINGS, MF_STRING, CheckSource::None},
    {IDM_ASSOCIATE, IDS_MENU_ASSOCIATE, MF_STRING, CheckSource::None},
    {0, 0, MF_SEPARATOR, CheckSource::None},
    {IDM_PAUSE, IDS_MENU_PAUSE, MF_STRING, CheckSource::Paused},
    {IDM_START_WITH_WINDOWS, IDS_MENU_START_WITH_WINDOWS, MF_STRING, CheckSource::StartsWithWindows},
    {0, 0, MF_SEPARATOR, CheckSource::None},
    // Disabled but not grayed: the version stays readable and cannot be chosen.
    {IDM_VERSION, IDS_VERSION, MF_STRING | MF_DISABLED, CheckSource::None},
};

void SetupMenu();
// Sets each check mark from its source; the main window calls it as the menu opens.
void UpdateMenuChecks();
// Opens the menu at the cursor, its right edge there, until the user chooses or dismisses it.
void ShowTrayMenu(HWND hwnd);
