// What the system tells top-level windows about the session and the power state, and the
// filter through which a window lets messages from less privileged programs in. The functions
// themselves (WTSRegisterSessionNotification, WTSUnRegisterSessionNotification,
// ChangeWindowMessageFilterEx) are not declared: older systems lack them, so a program finds
// them at run time (GetProcAddress).
#pragma once
#include "types.h"

#define WM_POWERBROADCAST 0x0218
#define PBT_APMSUSPEND 0x0004
#define PBT_APMRESUMESUSPEND 0x0007
#define PBT_APMRESUMEAUTOMATIC 0x0012

#define WM_WTSSESSION_CHANGE 0x02B1
#define WTS_CONSOLE_CONNECT 0x1
#define WTS_CONSOLE_DISCONNECT 0x2
#define WTS_SESSION_LOGON 0x5
#define WTS_SESSION_LOGOFF 0x6
#define WTS_SESSION_LOCK 0x7
#define WTS_SESSION_UNLOCK 0x8

// WTSRegisterSessionNotification: only the caller's own session.
#define NOTIFY_FOR_THIS_SESSION 0

#define MSGFLT_RESET 0
#define MSGFLT_ALLOW 1
#define MSGFLT_DISALLOW 2

typedef struct tagCHANGEFILTERSTRUCT {
  DWORD cbSize;
  DWORD ExtStatus;
} CHANGEFILTERSTRUCT, *PCHANGEFILTERSTRUCT;

UINT RegisterWindowMessageA(LPCSTR name);
