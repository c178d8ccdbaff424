// Chromium and every application built on it (Chrome, Edge, Electron: Visual Studio Code, Teams,
// Slack...) read a WM_MOUSEWHEEL whose message time equals that of the last WM_MOUSEHWHEEL as
// horizontal, a workaround for a mouse driver's habit (ui/views/win/hwnd_message_handler.cc,
// HandleMouseEventInternal). The time compared is the top-level window's: its
// Chrome_RenderWidgetHostHWND child hands the wheel to it. A posted message's time is
// GetTickCount's at the post, which moves in steps of 10 to 16 ms, so a vertical post in the tick
// of a horizontal one (both axes of one held move, or a tilt and a turn close together) would
// scroll sideways. Such a post is held back until the tick has moved on, and never dropped.
#pragma once
#include "hook/module_name.h"
#include "platform/win.h"

// Top-level Chromium windows whose last horizontal tick is kept: the user scrolls one at a time.
constexpr int CHROMIUM_WINDOWS = 4;
// Vertical posts held back at once. Notches for the same window and point held back in one tick
// go as one post of their sum, so even a fast held move fills one entry a tick.
constexpr int HELD_WHEELS = 8;

struct HeldWheel {
  HWND window = nullptr;
  HWND top = nullptr;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

struct ChromiumTick {
  HWND top = nullptr;
  DWORD tick = 0;
};

struct ChromiumWheels {
  ChromiumTick lastHorizontal[CHROMIUM_WINDOWS]{};
  int nextSlot = 0;  // the entry taken for the next window not among them
  HeldWheel held[HELD_WHEELS]{};
  int heldCount = 0;
  // The hook thread's timer that posts what is held back, 0 while none runs, and the procedure
  // it calls, which the hook gives.
  UINT_PTR timer = 0;
  TIMERPROC onTimer = nullptr;
};

// The top-level Chromium window (class Chrome_WidgetWin_*) that `window` is or lies in; null for
// any other. Read once for the window the last lookup found (`names.lookedUp`) and remembered
// with its names while the lookup finds the same window; any other window is read afresh.
HWND ChromiumTopLevel(RememberedNames& names, HWND window);

// A WM_MOUSEWHEEL or WM_MOUSEHWHEEL for `window`: posted, or, a vertical one for a Chromium
// window in the tick of its last horizontal one, held back for the timer. A horizontal post first
// sends what is held back for its window once the tick has moved on. False when the post was
// refused; a post held back counts as made.
bool PostWheel(ChromiumWheels& wheels, RememberedNames& names, HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

// The timer's part: posts what is held back whose tick has moved on, in order, and stops the
// timer `timer` once nothing is left. With `all`, as the hook goes, everything goes at once.
void PostHeldWheels(ChromiumWheels& wheels, UINT_PTR timer, bool all = false);
