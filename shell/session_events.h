// The session's events (the unlock after a lock among them) for the main window, where the
// system has them: the library that tells them is loaded at run time.
#pragma once
#include "platform/win.h"

// From start-up on. Refused (the session service not running yet at sign-in), it is asked for
// again on the main window's SESSION_LISTEN_TIMER, which calls this again, until it is granted;
// without the library or the function the window gets none.
void ListenToSessionEvents(HWND hwnd);
// Before the window goes, as the registration asks; the library is let go.
void StopListeningToSessionEvents(HWND hwnd);
