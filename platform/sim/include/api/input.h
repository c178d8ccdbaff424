// The cursor, the key state and the time of the last input.
#pragma once
#include "types.h"

#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_MBUTTON 0x04
#define VK_XBUTTON1 0x05
#define VK_XBUTTON2 0x06
#define VK_RETURN 0x0D
#define VK_ESCAPE 0x1B
#define VK_UP 0x26
#define VK_DOWN 0x28

typedef struct tagLASTINPUTINFO {
  UINT cbSize;
  DWORD dwTime;
} LASTINPUTINFO, *PLASTINPUTINFO;

SHORT GetAsyncKeyState(int key);
SHORT GetKeyState(int key);
// The tick count of the session's last input, keys or mouse; SetCursorPos is none.
BOOL GetLastInputInfo(PLASTINPUTINFO info);
BOOL SetCursorPos(int x, int y);
BOOL GetCursorPos(LPPOINT point);
