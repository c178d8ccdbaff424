// The real window system: the SDK headers, nothing else.
#pragma once
#include <windows.h>
#include <psapi.h>
#include <shellapi.h>
#include <commctrl.h>
