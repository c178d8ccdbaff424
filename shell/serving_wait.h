// A wait that keeps our thread answering. The thread holds a desktop-wide low-level mouse
// hook, which the system calls through the thread's message queue: a thread that sleeps instead
// makes every mouse event of the desktop wait for the system's hook time-out.
#pragma once
#include "platform/win.h"

// Serves hook calls and dispatches messages until `durationMs` have passed since the call. Returns
// false at once when the quit message arrives; it is posted again for the main loop.
bool WaitServingMessages(DWORD durationMs);
