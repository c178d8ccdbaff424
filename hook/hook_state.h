// What the hook keeps from one event to the next. A low-level hook gets no context pointer, so
// mouse_hook.cpp holds the one value of it and hands it to the steps by reference.
//
// Which thread owns what: every field of HookState belongs to the thread that runs the hook (the
// hook's own thread, hook_thread.h, or the main thread when that could not be started); no other
// thread reads or writes it, and the main thread asks for a change by message. The main thread
// and the hook share only the two atomics of HookShared, each with one writer. The shared record
// is the main thread's to write; the hook only reads it, as any process may.
#pragma once
#include <atomic>

#include "hook/button_press.h"
#include "hook/chromium_wheel.h"
#include "hook/glide.h"
#include "hook/line_accumulator.h"
#include "hook/module_name.h"
#include "hook/virtual_wheel.h"
#include "platform/win.h"

struct HookState {
  HHOOK hook = nullptr;
  // The window found by the last lookup: under the event's point, or under the anchor while the
  // virtual wheel is held.
  HWND lastWindow = nullptr;
  VirtualWheelState virtualWheel{};
  // Wheel deltas towards the next line scroll, real and virtual wheel alike.
  LineAccumulator wheelLines{};
  // The smooth wheel's glides still going on, and the timer that posts their parts.
  Glides glides{};
  // How each button's press went, so that its release goes the same way.
  Presses presses{};
  // The names read for the windows last looked up.
  RememberedNames names{};
  // Whether the hook's view of the section holds the record's tail: one another program made at
  // the first layout's size has none.
  bool recordTail = true;
  // Vertical wheel posts held back for Chromium windows, and the ticks they wait on.
  ChromiumWheels chromium{};
};

struct HookShared {
  // The user paused Tavix: every event is passed on as it came, and nothing is posted. The pause
  // is the shell's state: the main thread writes it, the hook reads it once an event.
  std::atomic<bool> paused{false};
  // The time of the last event the hook saw (MSLLHOOKSTRUCT.time), 0 before the first: with the
  // session's last input, what the shell's watchdog needs to tell a working hook from one the
  // system dropped. The hook writes it, the main thread's watchdog reads it.
  std::atomic<DWORD> lastEventTime{0};
};
