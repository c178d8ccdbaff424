// Messages that other programs send the main window and that it must get even when Tavix runs
// elevated, where the system keeps most messages of less privileged programs out.
#pragma once
#include "platform/win.h"

// Lets `message` through to `hwnd`; nothing on a system without a message filter.
void AllowFromOtherPrograms(HWND hwnd, UINT message);
