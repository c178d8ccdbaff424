// What the parts of the shell share for the whole run: the instance, the main window, the section
// and its view, the tray pictures, the dialog open, and the settings file's path found once at
// start-up. What a part keeps for itself alone lives in its own file; the layers below get what
// they need passed in.
#pragma once
#include "platform/win.h"
#include "settings/settings_file.h"
#include "settings/shared_settings.h"

constexpr int STATE_ICON_COUNT = 12;
constexpr int IDLE_STATE_ICON = 10;
constexpr int PAUSED_STATE_ICON = 11;

extern HINSTANCE g_hInstance;
extern HWND g_hMainWnd;
extern HANDLE g_hSection;
extern SharedSettings* g_shared;
extern HICON g_stateIcons[STATE_ICON_COUNT];
// The configuration dialog open, null while none is.
extern HWND g_hDialog;
// Empty when there is no settings file to use.
extern WCHAR g_settingsPath[SETTINGS_PATH_SIZE];
// The definitions whose names the file holds in bytes of another code page (LoadDefinitions).
extern DWORD g_keptNames;
