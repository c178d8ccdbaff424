// Step 9 of the hook: the wheel and X button events reach the window under the cursor.
#pragma once
#include "hook/mouse_hook.h"

// Line scrolls posted for one wheel event, by the real wheel and the virtual one alike.
constexpr int MAX_SCROLL_LINES = 3;

EventOutcome DeliverEvent(UINT msg, MSLLHOOKSTRUCT& rec, const SharedSettings& view, int def);
