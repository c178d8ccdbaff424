// A wheel message carries its delta in 16 signed bits. A product that does not fit must not be
// cut to them: cut, a fast flick or a large speed wraps round and scrolls the other way.
#pragma once
#include "platform/win.h"

// The largest delta either way; -32768 is left out so that every delta has its opposite.
constexpr LONG MAX_WHEEL_DELTA = 32767;

// `count` times `perUnit` (the notches of one event times the delta per notch, or a delta times a
// speed), as a wheel message can carry it: the product when it fits, else the most whole units
// of `perUnit` that fit, with the product's sign (MAX_WHEEL_DELTA when not even one fits).
// What does not fit is dropped, not kept for later events: the user's flick has ended when the
// rest would arrive, and the capped delta already scrolls by hundreds of lines.
SHORT CapWheelDelta(LONG perUnit, LONG count);
