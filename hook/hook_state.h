// What the hook keeps from one event to the next. A low-level hook gets no context pointer, so
// mouse_hook.cpp holds the one value of it and hands it to the steps by reference.
#pragma once
#include "hook/module_name.h"
#include "hook/virtual_wheel.h"
#include "platform/win.h"

struct HookState {
  HHOOK hook = nullptr;
  // The window found by the last lookup: under the event's point, or under the anchor while the
  // virtual wheel is held.
  HWND lastWindow = nullptr;
  VirtualWheelState virtualWheel{};
  // The time of the last event the hook saw (MSLLHOOKSTRUCT.time), 0 before the first: all the
  // shell's watchdog needs to tell a working hook from one the system dropped.
  DWORD lastEventTime = 0;
  // The names read for the windows last looked up.
  RememberedNames names{};
};
