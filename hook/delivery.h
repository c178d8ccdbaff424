// The last step of the hook: the wheel and X button events reach the window under the cursor.
#pragma once
#include "hook/event_outcome.h"
#include "hook/virtual_wheel.h"
#include "settings/shared_settings.h"

// Line scrolls posted for one wheel event, by the real wheel and the virtual one alike.
constexpr int MAX_SCROLL_LINES = 3;

// While the virtual wheel is held its vertical scroll target takes the line scrolls.
EventOutcome DeliverEvent(UINT msg, MSLLHOOKSTRUCT& rec, const SharedSettings& view, int def,
                          const VirtualWheelState& wheel);
