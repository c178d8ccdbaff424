// Which application owns the window under the cursor.
#pragma once
#include "platform/win.h"

// Upper-case base file name of the executable of the process owning `window` (or its parent),
// terminated within `size` bytes (settings/process_name.h). False when there is no window or its
// process can't be opened; true otherwise, `name` empty when the process gives no name, and
// untouched when the window has no process.
bool GetWindowModuleName(HWND window, char* name, int size);
