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
  // Notches along the other axis left before a switch; NotchCnt itself after the axis is
  // decided or a notch along it restarts the count.
  LONG counter = 0;
};

// The state after a move with v vertical and h horizontal notches, NotchCnt already sanitised.
AxisState NextAxisState(AxisState current, LONG notchCnt, SHORT v, SHORT h);
