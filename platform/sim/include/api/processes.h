// Processes and their modules, and the ANSI text helpers that go with names.
// QueryFullProcessImageNameA is not declared: systems before Vista lack it, so a program finds it
// at run time (GetProcAddress).
#pragma once
#include "types.h"

#define PROCESS_VM_READ 0x0010
#define PROCESS_QUERY_INFORMATION 0x0400
#define PROCESS_QUERY_LIMITED_INFORMATION 0x1000

#define ERROR_PARTIAL_COPY 299L

BOOL EnumProcesses(DWORD* processIds, DWORD bytes, DWORD* bytesReturned);
HANDLE OpenProcess(DWORD desiredAccess, BOOL inheritHandle, DWORD processId);
BOOL EnumProcessModules(HANDLE process, HMODULE* modules, DWORD bytes, LPDWORD bytesNeeded);
DWORD GetModuleBaseNameA(HANDLE process, HMODULE module, LPSTR baseName, DWORD size);
DWORD GetCurrentProcessId(void);
DWORD GetCurrentThreadId(void);
LPSTR CharUpperA(LPSTR text);
LPSTR CharNextA(LPCSTR text);
int lstrcmpiA(LPCSTR a, LPCSTR b);
int lstrcmpiW(LPCWSTR a, LPCWSTR b);
DWORD ExpandEnvironmentStringsA(LPCSTR source, LPSTR destination, DWORD size);
DWORD ExpandEnvironmentStringsW(LPCWSTR source, LPWSTR destination, DWORD size);
