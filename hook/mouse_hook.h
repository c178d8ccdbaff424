// The desktop-wide low-level mouse hook and the state it keeps between events.
#pragma once
#include "platform/win.h"
#include "settings/shared_settings.h"

struct VirtualWheelState {
  BOOL active;
  POINT anchor;
  LONG accumX;
  LONG accumY;
  DWORD axisState;
  LONG axisCounter;
  HWND vScrollTarget;
  HWND hScrollTarget;
  HWND vScrollBar;
  HWND hScrollBar;
};

// How a step ends an event: swallowed, passed on, or handed on to the next step.
enum class EventOutcome { Swallow, PassOn, Deliver };

extern HHOOK g_hHook;
extern HWND g_lastWindow;
extern VirtualWheelState g_virtualWheel;

bool InstallMouseHook(HINSTANCE instance);   // installing starts from a fresh hook state
bool RemoveMouseHook();
LRESULT CALLBACK MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam);
