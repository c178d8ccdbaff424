// The virtual wheel: while the trigger X button is held, mouse movement becomes wheel notches
// at the point where it went down, the anchor.
#pragma once
#include "hook/axis_machine.h"
#include "hook/button_press.h"
#include "hook/event_outcome.h"
#include "settings/shared_settings.h"

enum class WheelPhase { Idle, Held };

struct VirtualWheelState {
  WheelPhase phase = WheelPhase::Idle;
  // The X button number, after the swap, whose press started the hold.
  WORD trigger = 0;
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
  // A hold is looked up at its anchor a thousand times a second with a fast mouse, and under it
  // is the same window throughout unless the application closes it. What that window goes by
  // and where the anchor lies in its coordinates are read at the first lookup that finds it and
  // kept for the rest of the hold: each costs calls across processes, and neither changes while
  // the window stays under the anchor (its process is its own for its life; it keeps its monitor
  // while the user holds a button over it). The definition is still looked up by the name at
  // every event.
  HWND namedWindow = nullptr;
  char name[MODULE_NAME_SIZE] = "";
  HWND convertedFor = nullptr;
  POINT anchorInTarget{};
};

struct HookState;

// May replace `msg` and rewrite `rec`; Deliver hands the event on to DeliverEvent. `window` is the
// window under the event's point, or under the anchor while the wheel is held, as the lookup found
// it; null for none. A press it swallows is noted in `press`. Releases of buttons never come
// here: they go as their presses went.
EventOutcome HandleVirtualWheel(HookState& state, UINT& msg, MSLLHOOKSTRUCT& rec, const SharedSettings& view, int def,
                                HWND window, Press& press);

// The one way a hold ends: the state cleared and the tray told. The trigger's release, a renewal
// of the hook (the release may have gone by unseen) and settings that no longer allow the hold
// all end it here; nothing happens while the wheel is idle. The trigger, still down, gets its
// release handled as its press was: swallowed.
void EndHold(HookState& state, const SharedSettings& view);
// Ends a hold whose trigger button the trigger flags no longer name.
void EndHoldUnlessAllowed(HookState& state, const SharedSettings& view);

// The name the window under the anchor goes by, read once a hold for each window found there
// (module_name.h); null when its process refuses to be read, as the lookup gives it.
const char* HeldWindowName(HookState& state, HWND window);
// The anchor as a screen point of `target`'s own (target_point.h), converted once a hold for each target.
POINT HeldAnchorIn(VirtualWheelState& wheel, HWND target);

// While the wheel is held, every event's movement is gathered and the cursor kept at the anchor,
// where the event's point is then moved.
void HoldAtAnchor(VirtualWheelState& wheel, MSLLHOOKSTRUCT& rec);
