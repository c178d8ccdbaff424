// The session's events (the unlock after a lock among them) for the main window, where the
// system has them: the library that tells them is loaded at run time.
#pragma once
#include "platform/win.h"

// From start-up on; without the library, or before its service runs, the window gets none.
void ListenToSessionEvents(HWND hwnd);
// Before the window goes, as the registration asks; the library is let go.
void StopListeningToSessionEvents(HWND hwnd);
