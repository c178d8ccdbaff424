// The real window system: the SDK headers, nothing else.
#pragma once
#include <windows.h>
#include <psapi.h>
#include <shellapi.h>
#include <commctrl.h>
// Declarations only: Tavix finds these functions at run time, as older systems lack them.
#include <wtsapi32.h>
