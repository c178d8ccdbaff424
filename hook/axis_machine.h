// Which axis the virtual wheel issues notches along, decided move by move.
#pragma once
#include "platform/win.h"

constexpr DWORD AXIS_NONE = 0;
constexpr DWORD AXIS_VERTICAL = 1;
constexpr DWORD AXIS_HORIZONTAL = 2;

struct AxisState {
  DWORD axis;
  LONG counter;  // notches left before the axis may switch; 0 before the first notch
};

// The state after a move with v vertical and h horizontal notches. notchCnt is -1 (the first
// axis stays), 0 (no axis: both are issued) or N > 0 (switch after N notches along the other).
AxisState NextAxisState(AxisState current, LONG notchCnt, SHORT v, SHORT h);
