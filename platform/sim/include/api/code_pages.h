// Code pages: the system's ANSI code page and the conversions between it (or any other) and
// UTF-16, as the A functions make them.
#pragma once
#include "types.h"

#define CP_ACP 0
#define CP_UTF8 65001

#define MB_ERR_INVALID_CHARS 0x00000008
#define WC_NO_BEST_FIT_CHARS 0x00000400

#define ERROR_INVALID_FLAGS 1004L
#define ERROR_NO_UNICODE_TRANSLATION 1113L

typedef const CHAR* LPCCH;
typedef const WCHAR* LPCWCH;

UINT GetACP(void);
BOOL IsDBCSLeadByteEx(UINT codePage, BYTE testChar);
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCCH multiByteStr, int multiByteCount, LPWSTR wideCharStr,
                        int wideCharCount);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWCH wideCharStr, int wideCharCount, LPSTR multiByteStr,
                        int multiByteCount, LPCCH defaultChar, LPBOOL usedDefaultChar);
