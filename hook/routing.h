// Which application owns the window under the cursor.
#pragma once
#include "platform/win.h"

// Upper-case base file name of the first module of the process owning `window` (or its parent).
// 0 when there is no window or its process can't be opened; 1 otherwise, `name` possibly unwritten.
int GetWindowModuleName(HWND window, char* name, int size);
