// The main window's private messages and command ids. WM_TRAY_STATE, which other programs post to
// the window stored in the section, lives beside the record.
#pragma once
#include "platform/win.h"
#include "settings/shared_settings.h"

constexpr UINT WM_TRAY_NOTIFY = WM_USER + 1;
constexpr UINT WM_TRAY_MENU = WM_USER + 2;

constexpr UINT IDM_SETTINGS = 101;
constexpr UINT IDM_ASSOCIATE = 102;
constexpr UINT IDM_VERSION = 110;
