// Step 8 of the hook: while the trigger X button is held, movement becomes wheel notches.
#pragma once
#include "hook/mouse_hook.h"

// May replace `msg` and rewrite `rec`; Deliver hands the event on to DeliverEvent.
EventOutcome HandleVirtualWheel(UINT& msg, MSLLHOOKSTRUCT& rec, const SharedSettings& view, int def);
