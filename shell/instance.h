// The running program's process-wide handles, shared by the shell, the hook and the dialogs.
#pragma once
#include "platform/win.h"
#include "settings/settings_file.h"
#include "settings/shared_settings.h"

constexpr int STATE_ICON_COUNT = 11;
constexpr int IDLE_STATE_ICON = 10;

extern HINSTANCE g_hInstance;
extern HWND g_hMainWnd;
extern HANDLE g_hSection;
extern SharedSettings* g_shared;
extern HICON g_stateIcons[STATE_ICON_COUNT];
extern HWND g_hDialog;
extern char g_settingsPath[SETTINGS_PATH_SIZE];
