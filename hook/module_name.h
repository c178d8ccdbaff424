// Which application owns the window under the cursor.
#pragma once
#include "platform/win.h"

// Upper-case base file name of the first module of the process owning `window` (or its parent).
// False when there is no window or its process can't be opened; true otherwise, `name` possibly
// unwritten.
bool GetWindowModuleName(HWND window, char* name, int size);
