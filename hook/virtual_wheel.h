// The virtual wheel: while the trigger X button is held, mouse movement becomes wheel notches
// at the point where it went down, the anchor.
#pragma once
#include "hook/axis_machine.h"
#include "hook/event_outcome.h"
#include "settings/shared_settings.h"

enum class WheelPhase { Idle, Held };

struct VirtualWheelState {
  WheelPhase phase = WheelPhase::Idle;
  POINT anchor{};
  // Movement away from the anchor not yet issued as notches, in pixels.
  LONG accumX = 0;
  LONG accumY = 0;
  // Where the last reset to the anchor left the cursor, from the anchor: none unless the system
  // kept it from getting there.
  POINT resetOffset{};
  AxisState axis{};
  // Where line scrolls go and the scroll bar control they name; null when there is none.
  HWND vScrollTarget = nullptr;
  HWND hScrollTarget = nullptr;
  HWND vScrollBar = nullptr;
  HWND hScrollBar = nullptr;
};

struct HookState;

// May replace `msg` and rewrite `rec`; Deliver hands the event on to DeliverEvent.
EventOutcome HandleVirtualWheel(HookState& state, UINT& msg, MSLLHOOKSTRUCT& rec, const SharedSettings& view, int def);
