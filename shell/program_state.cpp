#include "shell/program_state.h"

HINSTANCE g_hInstance;
HWND g_hMainWnd;
HANDLE g_hSection;
SharedSettings* g_shared;
HICON g_stateIcons[STATE_ICON_COUNT];
HWND g_hDialog;
WCHAR g_settingsPath[SETTINGS_PATH_SIZE];
DWORD g_keptNames;
