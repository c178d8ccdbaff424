// Step 9 of the hook: the wheel and X button events reach the window under the cursor.
#pragma once
#include "hook/mouse_hook.h"

EventOutcome DeliverEvent(UINT msg, MSLLHOOKSTRUCT& rec, const SharedSettings& view, int def);
