// The tray icon: id 1 of the main window, whose picture shows the definition in force while the
// virtual wheel is held, and the idle picture otherwise.
#pragma once
#include "platform/win.h"

// True once the notification area took the icon. It may not be ready at logon, so this
// tries for about two minutes, serving hook calls and messages between the attempts.
bool AddTrayIcon(HWND hwnd);
// `index` is the definition in force; it counts only while `active` (the virtual wheel held).
void SetTrayIcon(HWND hwnd, bool active, WPARAM index);
void DeleteTrayIcon(HWND hwnd);
