// Centring a dialog on the desktop as it opens.
#pragma once
#include "platform/win.h"

// Moves the window, keeping its size and Z order, to the middle of the desktop window: the
// desktop's right and bottom edges less the window's width and height, halved.
void CenterWindow(HWND window);
