// The named section that carries the settings between the shell and the hook, held for the
// whole run with the main window's handle stored in it for the hook's state messages.
#pragma once
#include "platform/win.h"

// Creates (or opens, when another program made it first) and maps the section into g_shared
// and stores `mainWnd` in it. False, with nothing left open, when the section cannot be had
// whole: a view shorter than the record would be written past its end.
bool OpenSharedSection(HWND mainWnd);
void CloseSharedSection();
