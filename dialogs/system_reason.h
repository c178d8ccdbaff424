// The system's own words for an error code, for the boxes that tell the user why something failed.
#pragma once
#include "platform/win.h"

constexpr DWORD REASON_SIZE = 512;

// The system's text for `error` in the user interface's language, else in the system's own,
// without its closing line break; empty when it has none.
void SystemReason(DWORD error, WCHAR (&reason)[REASON_SIZE]);
