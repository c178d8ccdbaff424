// Which axis the virtual wheel issues notches along, decided move by move.
#pragma once
#include "platform/win.h"

enum class AxisPhase { Undecided, Vertical, Horizontal };

// How the definition's NotchCnt lets the axis change.
enum class AxisMode {
  Both,       // no axis: the notches along both are issued
  FirstOnly,  // the axis of the first notch stays until the wheel is let go
  Switching,  // the axis switches after NotchCnt notches along the other one
};

AxisMode AxisModeOf(LONG notchCnt);

struct AxisState {
  AxisPhase phase = AxisPhase::Undecided;
  LONG counter = 0;  // notches left before the axis may switch
};

// The state after a move with v vertical and h horizontal notches, NotchCnt already sanitised.
AxisState NextAxisState(AxisState current, LONG notchCnt, SHORT v, SHORT h);
