// Over an MDI client the X buttons step through its child windows.
#pragma once
#include "platform/win.h"

// The MDI client among `window` and its first five ancestors, nearest first; null when none.
HWND FindMdiClient(HWND window);

// X button 1 activates the next child of the MDI client `client`, X button 2 the previous one;
// nothing happens when the client has no active child, gives no answer in time or is gone by
// then. The client usually belongs to another application, so this runs on the main window's
// time, never inside the hook.
void StepMdiChildren(HWND client, WORD button);
