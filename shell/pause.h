// Pausing Tavix for a while without closing it: the hook passes everything on and the tray icon
// says so. A pause lasts until resumed or until Tavix ends; it is not stored.
#pragma once
#include "platform/win.h"

bool IsPaused();
// Pauses, or resumes a paused Tavix, for the main window `hwnd`.
void TogglePause(HWND hwnd);
