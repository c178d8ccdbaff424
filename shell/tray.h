// The tray icon: id 1 of the main window, whose picture shows the definition in force while the
// virtual wheel is held, the paused picture and a tip of its own while Tavix is paused or quiet over
// a full-screen program, and the idle picture otherwise.
#pragma once
#include "platform/win.h"

// True once the notification area took the icon. It may not be ready at logon, so this
// tries for about two minutes, serving hook calls and messages between the attempts.
bool AddTrayIcon(HWND hwnd);
// The icon can be lost: the shell restarts or the display's DPI changes, and the shell then
// broadcasts "TaskbarCreated"; or a second start of Tavix asks for it (WM_TRAY_RESTORE). Both
// messages are let in even while Tavix runs elevated.
void ListenForIconRequests(HWND hwnd);
bool IsTaskbarCreated(UINT message);
// Adds the icon again, showing what it showed, unless the notification area still has it. True
// when it was added.
bool ShowTrayIconAgain(HWND hwnd);
// `index` is the definition in force; it counts only while `active` (the virtual wheel held).
// Paused, the icon stays as it is.
void SetTrayIcon(HWND hwnd, bool active, WPARAM index);
// The paused picture while paused or quiet over a full-screen program, with the tip of the one
// that holds (the pause's when both do); else the idle ones: a pause ends any hold.
void ShowQuietness(HWND hwnd);
void DeleteTrayIcon(HWND hwnd);
