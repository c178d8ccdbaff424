// The main window's private messages, command ids and timers. WM_TRAY_STATE, which other programs
// post to the window stored in the section, lives beside the record. A second start of Tavix posts
// WM_TRAY_RESTORE to the first, so its value is fixed too.
#pragma once
#include "platform/win.h"
#include "settings/shared_settings.h"

constexpr UINT WM_TRAY_NOTIFY = WM_USER + 1;
constexpr UINT WM_TRAY_MENU = WM_USER + 2;
// Show the tray icon again if it is not there. WM_USER + 3 is WM_TRAY_STATE, WM_USER + 5 WM_MDI_STEP,
// WM_USER + 6 WM_INPUT_WHEEL.
constexpr UINT WM_TRAY_RESTORE = WM_USER + 4;

constexpr UINT IDM_SETTINGS = 101;
constexpr UINT IDM_ASSOCIATE = 102;
constexpr UINT IDM_PAUSE = 103;
constexpr UINT IDM_START_WITH_WINDOWS = 104;
constexpr UINT IDM_VERSION = 110;

constexpr UINT_PTR HOOK_CHECK_TIMER = 1;  // the hook watchdog's check
constexpr UINT_PTR TRAY_CLICK_TIMER = 2;  // a left press on the icon, waiting to be no double click
constexpr UINT_PTR SESSION_LISTEN_TIMER = 3;  // the session's events asked for again, until granted
constexpr UINT_PTR FULL_SCREEN_TIMER = 4;     // the window in front judged again, should no event have told
constexpr UINT FULL_SCREEN_CHECK_INTERVAL_MS = 1000;
