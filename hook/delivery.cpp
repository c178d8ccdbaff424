#include "hook/delivery.h"

EventOutcome DeliverEvent(UINT, MSLLHOOKSTRUCT&, const SharedSettings&, int) { return EventOutcome::PassOn; }
