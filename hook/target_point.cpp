#include "hook/target_point.h"

namespace {

using PhysicalToLogical = BOOL(WINAPI*)(HWND, LPPOINT);

// Windows 8.1 and later; without it, as on Windows 7, points stay as they are. Looked up at each
// post rather than kept: it costs less than the post itself, and user32 is loaded in every
// process with windows, so there is nothing to hold or release.
PhysicalToLogical FindConversion() {
  const HMODULE user32 = GetModuleHandleA("user32.dll");
  if (user32 == nullptr) return nullptr;
  // Through the one function type every other converts to without a warning.
  return reinterpret_cast<PhysicalToLogical>(
      reinterpret_cast<void (*)()>(GetProcAddress(user32, "PhysicalToLogicalPointForPerMonitorDPI")));
}

// Coordinates wrap as 32-bit values do: the points come from the system, unbounded.
LONG Minus(LONG a, LONG b) { return static_cast<LONG>(static_cast<DWORD>(a) - static_cast<DWORD>(b)); }

}  // namespace

POINT TargetScreenPoint(HWND target, POINT physical) {
  const PhysicalToLogical convert = FindConversion();
  POINT point = physical;
  // A point the conversion refuses is left as it came.
  if (convert != nullptr && !convert(target, &point)) point = physical;
  return point;
}

POINT TargetClientPoint(HWND target, POINT physical) {
  POINT client = physical;
  if (!ScreenToClient(target, &client)) return physical;
  const PhysicalToLogical convert = FindConversion();
  if (convert == nullptr) return client;
  // The conversion takes screen points only: the client point is the point's distance from the
  // client area's origin, both converted. The target's own ScreenToClient subtracts that origin as
  // it knows it.
  POINT point = physical;
  POINT origin{Minus(physical.x, client.x), Minus(physical.y, client.y)};
  if (!convert(target, &point) || !convert(target, &origin)) return client;
  return {Minus(point.x, origin.x), Minus(point.y, origin.y)};
}
