// Wheel deltas multiplied. The message fields carry a delta in 16 signed bits, where a product
// that wrapped would scroll the other way.
#pragma once
#include "platform/win.h"

// `delta` times `factor`, held at the edge of 16 bits: never past it, never reversed.
SHORT MultipliedDelta(SHORT delta, LONG factor);
