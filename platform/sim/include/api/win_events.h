// Event hooks: the system's accessibility events (foreground changes, objects moved) reported to
// a callback.
#pragma once
#include "types.h"

#define EVENT_SYSTEM_FOREGROUND 0x0003
#define EVENT_OBJECT_FOCUS 0x8005
#define EVENT_OBJECT_LOCATIONCHANGE 0x800B
#define WINEVENT_OUTOFCONTEXT 0x0000
#define WINEVENT_SKIPOWNTHREAD 0x0001
#define WINEVENT_SKIPOWNPROCESS 0x0002
#define WINEVENT_INCONTEXT 0x0004
#define OBJID_WINDOW ((LONG)0x00000000)
#define OBJID_CLIENT ((LONG)0xFFFFFFFC)
#define OBJID_CURSOR ((LONG)0xFFFFFFF7)
#define CHILDID_SELF 0

typedef void(CALLBACK* WINEVENTPROC)(HWINEVENTHOOK hook, DWORD event, HWND window, LONG idObject, LONG idChild,
                                     DWORD idEventThread, DWORD dwmsEventTime);

HWINEVENTHOOK SetWinEventHook(DWORD eventMin, DWORD eventMax, HMODULE hmodWinEventProc, WINEVENTPROC pfnWinEventProc,
                              DWORD idProcess, DWORD idThread, DWORD dwFlags);
BOOL UnhookWinEvent(HWINEVENTHOOK hook);
