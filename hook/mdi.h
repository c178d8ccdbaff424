// Over an MDI client the X buttons step through its child windows.
#pragma once
#include "platform/win.h"

// The MDI client among `window` and its first five ancestors, nearest first; null when none.
HWND FindMdiClient(HWND window);

// The active child of the MDI client `client`; null when it has none or gives no answer in time.
HWND GetActiveMdiChild(HWND client);
