// The cursor, the key state and the time of the last input.
#pragma once
#include "types.h"

#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_MBUTTON 0x04
#define VK_XBUTTON1 0x05
#define VK_XBUTTON2 0x06
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_ESCAPE 0x1B
#define VK_UP 0x26
#define VK_DOWN 0x28
#define VK_LSHIFT 0xA0
#define VK_RSHIFT 0xA1
#define VK_LCONTROL 0xA2
#define VK_RCONTROL 0xA3

typedef struct tagLASTINPUTINFO {
  UINT cbSize;
  DWORD dwTime;
} LASTINPUTINFO, *PLASTINPUTINFO;

#define INPUT_MOUSE 0
#define MOUSEEVENTF_WHEEL 0x0800
#define MOUSEEVENTF_HWHEEL 0x01000

typedef struct tagMOUSEINPUT {
  LONG dx;
  LONG dy;
  DWORD mouseData;
  DWORD dwFlags;
  DWORD time;
  ULONG_PTR dwExtraInfo;
} MOUSEINPUT, *PMOUSEINPUT, *LPMOUSEINPUT;

// The sim models mouse input only; the keyboard and hardware members of the union are smaller
// than the mouse one, so the size is the real one, which callers pass as cbSize.
typedef struct tagINPUT {
  DWORD type;
  union {
    MOUSEINPUT mi;
    BYTE reserved[sizeof(MOUSEINPUT)];
  };
} INPUT, *PINPUT, *LPINPUT;

SHORT GetAsyncKeyState(int key);
SHORT GetKeyState(int key);
// The tick count of the session's last input, keys or mouse; SetCursorPos is none.
BOOL GetLastInputInfo(PLASTINPUTINFO info);
// Events go into the input stream one by one, through the low-level hooks with LLMHF_INJECTED
// and the caller's dwExtraInfo, at the cursor's position. The sim takes the wheel kinds
// (MOUSEEVENTF_WHEEL, MOUSEEVENTF_HWHEEL); any other event is refused as an invalid parameter.
UINT SendInput(UINT cInputs, LPINPUT pInputs, int cbSize);
BOOL SetCursorPos(int x, int y);
BOOL GetCursorPos(LPPOINT point);
BOOL ClipCursor(const RECT* rect);
