// Coordinates on scaled displays: the monitors and their DPI, each window's DPI awareness, client
// coordinates as our per-monitor-aware program sees them, and user32's conversions between the
// physical screen and the logical coordinates a window of another awareness works in.
//
// What the documentation gives (High DPI Desktop Application Development on Windows, Mixed-Mode
// DPI Scaling, PROCESS_DPI_AWARENESS, DPI_AWARENESS, DPI_AWARENESS_CONTEXT, GetDpiForWindow and
// the functions below), and so the sim does:
// - an unaware window works at 96 dpi whatever the scale of its monitor, which the system makes up
//   by scaling it; a system-aware one at the system DPI, the primary monitor's at sign-in, scaled
//   on a monitor of another DPI; a per-monitor-aware one (v1 or v2) at its monitor's own DPI, so
//   that its logical and physical coordinates are the same;
// - a child window has the awareness of its parent;
// - PhysicalToLogicalPointForPerMonitorDPI and LogicalToPhysicalPointForPerMonitorDPI convert a
//   screen point by the awareness of the window given, whatever the caller's, and fail (FALSE)
//   otherwise; GetWindowDpiAwarenessContext gives null for no window;
//   GetAwarenessFromDpiAwarenessContext gives DPI_AWARENESS_INVALID for null or an invalid context.
// Where it is silent, the sim takes the plainest choice, and the tests depend on none of them but
// the first:
// - the scaling's origin. The documentation's example, an unaware window on one 200 % monitor
//   seeing "a rect based on 96 DPI coordinates", fixes it at the screen's origin for the primary
//   monitor; on any other monitor the sim scales about that monitor's top-left corner;
// - rounding: to the nearest, halves away from zero, as MulDiv does; the tests' points divide
//   exactly;
// - a window's monitor: the one it overlaps most, as MonitorFromWindow chooses, else the primary
//   one; a child window's is its top-level window's, the window the system scales;
// - whether the conversions refuse a point outside the window: they don't here;
// - children of another awareness than their parent (hosting behaviour, Windows 10 1803 and later)
//   are left out, and so are the DPI-change messages and the system DPI changing after sign-in.
#include <algorithm>

#include "world.h"

using namespace sim::detail;
using sim::DpiAwareness;

namespace {

constexpr UINT DEFAULT_DPI = 96;

// Coordinates are 32-bit ints, and the system's arithmetic on them wraps as the processor's does:
// a window more than INT_MAX wide gives wrapped client coordinates, not an overflow.
LONG Plus(LONG a, LONG b) { return static_cast<LONG>(static_cast<DWORD>(a) + static_cast<DWORD>(b)); }
LONG Minus(LONG a, LONG b) { return static_cast<LONG>(static_cast<DWORD>(a) - static_cast<DWORD>(b)); }

std::vector<sim::Monitor> Monitors() {
  if (world().monitors.empty()) return {{FindWindow(world().desktop)->rect, DEFAULT_DPI}};
  return world().monitors;
}

// The primary monitor has its top-left corner at the screen's origin.
sim::Monitor Primary(const std::vector<sim::Monitor>& monitors) {
  for (const sim::Monitor& m : monitors)
    if (m.rect.left == 0 && m.rect.top == 0) return m;
  return monitors.front();
}

long long Overlap(const RECT& a, const RECT& b) {
  const long long width = std::min<long long>(a.right, b.right) - std::max<long long>(a.left, b.left);
  const long long height = std::min<long long>(a.bottom, b.bottom) - std::max<long long>(a.top, b.top);
  return width > 0 && height > 0 ? width * height : 0;
}

const Window& TopLevelOf(const Window& window) {
  const Window* top = &window;
  while (top->style & WS_CHILD) {
    const Window* parent = FindWindow(top->parent);
    if (parent == nullptr) break;
    top = parent;
  }
  return *top;
}

// Our own windows are per-monitor aware (v2), as the manifest makes our process.
DpiAwareness AwarenessOf(const Window& window) {
  const Window& top = TopLevelOf(window);
  return top.proc != nullptr ? DpiAwareness::PerMonitorV2 : top.awareness;
}

// How a window's logical coordinates lie over the physical ones: logical = origin + (physical -
// origin) * logicalDpi / monitorDpi.
struct Scale {
  POINT origin;
  LONG logicalDpi;
  LONG monitorDpi;
};

Scale ScaleOf(const Window& window) {
  const std::vector<sim::Monitor> monitors = Monitors();
  const sim::Monitor primary = Primary(monitors);
  sim::Monitor on = primary;
  long long most = 0;
  for (const sim::Monitor& m : monitors) {
    const long long overlap = Overlap(m.rect, TopLevelOf(window).rect);
    if (overlap > most) {
      most = overlap;
      on = m;
    }
  }
  UINT logicalDpi = on.dpi;
  switch (AwarenessOf(window)) {
    case DpiAwareness::Unaware: logicalDpi = DEFAULT_DPI; break;
    case DpiAwareness::SystemAware: logicalDpi = primary.dpi; break;
    case DpiAwareness::PerMonitor:
    case DpiAwareness::PerMonitorV2: break;
  }
  return {{on.rect.left, on.rect.top}, static_cast<LONG>(logicalDpi), static_cast<LONG>(on.dpi)};
}

// offset * numerator / denominator, rounded to the nearest, halves away from zero.
LONG Scaled(LONG offset, LONG numerator, LONG denominator) {
  const long long product = static_cast<long long>(offset) * numerator;
  const long long half = denominator / 2;
  return static_cast<LONG>(product >= 0 ? (product + half) / denominator : -((-product + half) / denominator));
}

LONG Along(LONG origin, LONG value, LONG numerator, LONG denominator) {
  return Plus(origin, Scaled(Minus(value, origin), numerator, denominator));
}

BOOL Convert(HWND window, LPPOINT point, bool toLogical) {
  const Window* w = FindWindow(window);
  if (w == nullptr || point == nullptr) return FALSE;
  const Scale s = ScaleOf(*w);
  const LONG numerator = toLogical ? s.logicalDpi : s.monitorDpi;
  const LONG denominator = toLogical ? s.monitorDpi : s.logicalDpi;
  *point = {Along(s.origin.x, point->x, numerator, denominator), Along(s.origin.y, point->y, numerator, denominator)};
  return TRUE;
}

BOOL WINAPI PhysicalToLogicalPointForPerMonitorDPIImpl(HWND window, LPPOINT point) {
  Trace("PhysicalToLogicalPointForPerMonitorDPI");
  return Convert(window, point, true);
}

BOOL WINAPI LogicalToPhysicalPointForPerMonitorDPIImpl(HWND window, LPPOINT point) {
  return Convert(window, point, false);
}

// The contexts a window has, by DpiAwareness. Opaque values, as the system's own are, and not the
// DPI_AWARENESS_CONTEXT_* pseudo handles: the documentation has callers compare contexts only
// with AreDpiAwarenessContextsEqual and read them with GetAwarenessFromDpiAwarenessContext.
constexpr std::uintptr_t WINDOW_CONTEXTS[] = {0x6010, 0x6011, 0x6012, 0x6022};
constexpr DPI_AWARENESS AWARENESS_OF_CONTEXT[] = {DPI_AWARENESS_UNAWARE, DPI_AWARENESS_SYSTEM_AWARE,
                                                  DPI_AWARENESS_PER_MONITOR_AWARE, DPI_AWARENESS_PER_MONITOR_AWARE};

DPI_AWARENESS_CONTEXT WINAPI GetWindowDpiAwarenessContextImpl(HWND window) {
  const Window* w = FindWindow(window);
  if (w == nullptr) return nullptr;
  return reinterpret_cast<DPI_AWARENESS_CONTEXT>(WINDOW_CONTEXTS[static_cast<int>(AwarenessOf(*w))]);
}

DPI_AWARENESS WINAPI GetAwarenessFromDpiAwarenessContextImpl(DPI_AWARENESS_CONTEXT context) {
  if (context == DPI_AWARENESS_CONTEXT_UNAWARE || context == DPI_AWARENESS_CONTEXT_UNAWARE_GDISCALED)
    return DPI_AWARENESS_UNAWARE;
  if (context == DPI_AWARENESS_CONTEXT_SYSTEM_AWARE) return DPI_AWARENESS_SYSTEM_AWARE;
  if (context == DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE || context == DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)
    return DPI_AWARENESS_PER_MONITOR_AWARE;
  for (std::size_t i = 0; i < std::size(WINDOW_CONTEXTS); ++i)
    if (Value(context) == WINDOW_CONTEXTS[i]) return AWARENESS_OF_CONTEXT[i];
  return DPI_AWARENESS_INVALID;
}

template <typename F>
FARPROC Export(F function) {
  // Through the one function type every other converts to without a warning.
  return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(function));
}

// Windows 8.1 and later; the awareness functions Windows 10 1607 and later.
const bool EXPORTS_REGISTERED = [] {
  RegisterExport("user32.dll", "PhysicalToLogicalPointForPerMonitorDPI",
                 Export(PhysicalToLogicalPointForPerMonitorDPIImpl));
  RegisterExport("user32.dll", "LogicalToPhysicalPointForPerMonitorDPI",
                 Export(LogicalToPhysicalPointForPerMonitorDPIImpl));
  RegisterExport("user32.dll", "GetWindowDpiAwarenessContext", Export(GetWindowDpiAwarenessContextImpl));
  RegisterExport("user32.dll", "GetAwarenessFromDpiAwarenessContext", Export(GetAwarenessFromDpiAwarenessContextImpl));
  return true;
}();

}  // namespace

namespace sim {

void SetMonitors(const std::vector<Monitor>& monitors) {
  world().monitors = monitors;
  if (monitors.empty()) return;
  RECT all = monitors.front().rect;
  for (const Monitor& m : monitors)
    all = {std::min(all.left, m.rect.left), std::min(all.top, m.rect.top), std::max(all.right, m.rect.right),
           std::max(all.bottom, m.rect.bottom)};
  FindWindow(world().desktop)->rect = all;
}

void SetDpiAwareness(HWND topLevel, DpiAwareness awareness) {
  if (Window* w = FindWindow(topLevel)) w->awareness = awareness;
}

}  // namespace sim

// In the coordinates of our per-monitor-aware program: the window's physical client area. The
// sim's windows have no frame, so the client area is the whole rectangle.
BOOL ScreenToClient(HWND window, LPPOINT point) {
  Trace("ScreenToClient");
  const Window* w = FindWindow(window);
  if (w == nullptr || point == nullptr) return FALSE;
  point->x = Minus(point->x, w->rect.left);
  point->y = Minus(point->y, w->rect.top);
  return TRUE;
}

BOOL ClientToScreen(HWND window, LPPOINT point) {
  const Window* w = FindWindow(window);
  if (w == nullptr || point == nullptr) return FALSE;
  point->x = Plus(point->x, w->rect.left);
  point->y = Plus(point->y, w->rect.top);
  return TRUE;
}

// The monitors as the multiple-monitor functions give them. A monitor's handle names its place
// in the list; the work area is the whole monitor (the sim has no taskbar that takes room).
namespace {

HMONITOR MonitorHandle(std::size_t index) { return reinterpret_cast<HMONITOR>(static_cast<std::uintptr_t>(index + 1)); }

HMONITOR PrimaryHandle(const std::vector<sim::Monitor>& monitors) {
  for (std::size_t i = 0; i < monitors.size(); ++i)
    if (monitors[i].rect.left == 0 && monitors[i].rect.top == 0) return MonitorHandle(i);
  return MonitorHandle(0);
}

long long DistanceSquared(const RECT& r, POINT p) {
  const long long dx = p.x < r.left ? r.left - p.x : p.x >= r.right ? p.x - r.right + 1 : 0;
  const long long dy = p.y < r.top ? r.top - p.y : p.y >= r.bottom ? p.y - r.bottom + 1 : 0;
  return dx * dx + dy * dy;
}

HMONITOR Fallback(const std::vector<sim::Monitor>& monitors, DWORD flags, POINT near) {
  if (flags == MONITOR_DEFAULTTOPRIMARY) return PrimaryHandle(monitors);
  if (flags != MONITOR_DEFAULTTONEAREST) return nullptr;
  std::size_t best = 0;
  for (std::size_t i = 1; i < monitors.size(); ++i)
    if (DistanceSquared(monitors[i].rect, near) < DistanceSquared(monitors[best].rect, near)) best = i;
  return MonitorHandle(best);
}

}  // namespace

// The monitor the window's rectangle overlaps most; a window on none gets what `flags` asks for.
HMONITOR MonitorFromWindow(HWND window, DWORD flags) {
  Trace("MonitorFromWindow");
  const std::vector<sim::Monitor> monitors = Monitors();
  const Window* w = FindWindow(window);
  if (w == nullptr) return Fallback(monitors, flags, {});
  std::size_t best = 0;
  long long most = 0;
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    const long long overlap = Overlap(monitors[i].rect, w->rect);
    if (overlap > most) most = overlap, best = i;
  }
  if (most > 0) return MonitorHandle(best);
  return Fallback(monitors, flags, {w->rect.left + (w->rect.right - w->rect.left) / 2,
                                    w->rect.top + (w->rect.bottom - w->rect.top) / 2});
}

HMONITOR MonitorFromPoint(POINT point, DWORD flags) {
  Trace("MonitorFromPoint");
  const std::vector<sim::Monitor> monitors = Monitors();
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    const RECT& r = monitors[i].rect;
    if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom) return MonitorHandle(i);
  }
  return Fallback(monitors, flags, point);
}

BOOL GetMonitorInfoA(HMONITOR monitor, LPMONITORINFO info) {
  const std::vector<sim::Monitor> monitors = Monitors();
  const std::uintptr_t index = reinterpret_cast<std::uintptr_t>(monitor);
  if (info == nullptr || info->cbSize < sizeof(MONITORINFO) || index == 0 || index > monitors.size()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const sim::Monitor& m = monitors[index - 1];
  info->rcMonitor = m.rect;
  info->rcWork = m.rect;
  info->dwFlags = MonitorHandle(index - 1) == PrimaryHandle(monitors) ? MONITORINFOF_PRIMARY : 0;
  return TRUE;
}
