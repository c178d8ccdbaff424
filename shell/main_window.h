// The hidden main window: the target of the tray icon's clicks, the menu's commands and the
// hook's state changes, and what a second start finds by its class.
#pragma once
#include "platform/win.h"

constexpr char MAIN_WINDOW_CLASS[] = "Tavix";

bool RegisterMainWindowClass(HINSTANCE instance);
HWND CreateMainWindow(HINSTANCE instance);
LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
