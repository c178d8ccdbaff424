// The module handle of the running program, given to the calls that need it.
#pragma once
#include "platform/win.h"

extern HINSTANCE g_hInstance;
