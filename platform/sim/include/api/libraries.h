// Libraries loaded at run time and the functions they export: the way to call what an older
// system may not have.
#pragma once
#include "types.h"

#define ERROR_MOD_NOT_FOUND 126L
#define ERROR_PROC_NOT_FOUND 127L

typedef INT_PTR(WINAPI* FARPROC)();

HMODULE LoadLibraryA(LPCSTR fileName);
UINT GetSystemDirectoryA(LPSTR buffer, UINT size);
BOOL FreeLibrary(HMODULE module);
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
