// The system's own words for an error code, for the boxes that tell the user why something failed.
#pragma once
#include "platform/win.h"

constexpr DWORD REASON_SIZE = 512;

// The system's text for `error` without its closing line break; empty when it has none.
void SystemReason(DWORD error, char (&reason)[REASON_SIZE]);
