#include "hook/virtual_wheel.h"

EventOutcome HandleVirtualWheel(UINT&, MSLLHOOKSTRUCT&, const SharedSettings&, int) { return EventOutcome::Deliver; }
