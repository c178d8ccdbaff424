#include "shell/instance.h"

HINSTANCE g_hInstance;
