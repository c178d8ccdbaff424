// Programs above Tavix's integrity level. The system gives a low-level hook no input meant for a
// window of a more privileged (elevated) program: over such a window the cursor moves and the
// session's last input advances while the hook sees nothing, which is no dropped hook.
#pragma once
#include "platform/win.h"

// Our own process's level (a SECURITY_MANDATORY_*_RID); 0 when it can't be read.
DWORD OwnIntegrityLevel();
// The window belongs to another process of a level above `own`, or to one that can't be opened
// even to ask (PROCESS_QUERY_LIMITED_INFORMATION), or whose level can't be read: the system's
// own and elevated programs keep theirs from us. The desktop window is none of them: the hook
// gets the input over it.
bool AboveIntegrity(HWND window, DWORD own);
