#include "hook/delivery.h"

#include "hook/hook_state.h"
#include "hook/input_site.h"
#include "hook/mdi.h"
#include "hook/scroll_targets.h"
#include "hook/target_point.h"

namespace {

// The delta as the message fields carry it, 16 bits wide: negated in 16 bits, -32768 stays.
SHORT WheelDelta(DWORD mouseData, bool reverse) {
  const WORD delta = HIWORD(mouseData);
  return static_cast<SHORT>(reverse ? static_cast<WORD>(0u - delta) : delta);
}

// The point in the window's own coordinates, x in the low word and y in the high word, each cut
// to 16 bits.
LPARAM PointParam(HWND window, POINT point) {
  const POINT at = TargetScreenPoint(window, point);
  return MAKELPARAM(at.x, at.y);
}

LPARAM ClientParam(HWND window, POINT point) {
  const POINT at = TargetClientPoint(window, point);
  return MAKELPARAM(at.x, at.y);
}

// A style that can't be read reads as 0: no scroll bar.
bool HasStyle(HWND window, DWORD style) { return (static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)) & style) != 0; }

// The lines the turn completes, with what the axis gathered for the target before.
void PostLines(LineAccumulator& lines, ScrollAxis axis, const MSLLHOOKSTRUCT& rec, SHORT delta, HWND target,
               LPARAM bar) {
  const int count = TakeLines(lines, axis, target, delta, rec.time);
  const bool vertical = axis == ScrollAxis::Vertical;
  const UINT msg = vertical ? WM_VSCROLL : WM_HSCROLL;
  // A positive delta is a turn forward, scrolled up, or a tilt to the right.
  const WPARAM code = count > 0 ? (vertical ? SB_LINEUP : SB_LINERIGHT) : (vertical ? SB_LINEDOWN : SB_LINELEFT);
  for (int line = count < 0 ? -count : count; line > 0; --line) PostMessageA(target, msg, code, bar);
}

bool MiddleButtonDown() { return GetAsyncKeyState(VK_MBUTTON) < 0; }

// With no window under the point a post would land in our own thread's queue, so then only the
// virtual wheel's scroll target, which needs none, is served.
EventOutcome DeliverVerticalWheel(MSLLHOOKSTRUCT& rec, HWND window, const SharedSettings& view, DWORD defFlags,
                                  HookState& state) {
  const DWORD commonFlags = view.CommonFlags;
  VirtualWheelState& wheel = state.virtualWheel;
  const SHORT delta = WheelDelta(rec.mouseData, defFlags & DF_REVERSEV);

  if ((commonFlags & CF_WHEELEXT) && MiddleButtonDown()) {
    EndGlide(state, ScrollAxis::Vertical);
    if (window == nullptr) return EventOutcome::Swallow;
    const WORD button = delta > 0 ? XBUTTON1 : delta < 0 ? XBUTTON2 : 0;
    rec.mouseData = static_cast<DWORD>(MAKELONG(LOWORD(rec.mouseData), button));
    const LPARAM client = ClientParam(window, rec.pt);
    // The key state a real click made with the middle button held carries: the middle button
    // down throughout, the X button down for its press and up for its release.
    const WORD own = button == XBUTTON1 ? MK_XBUTTON1 : button == XBUTTON2 ? MK_XBUTTON2 : 0;
    PostMessageA(window, WM_XBUTTONDOWN, MAKEWPARAM(MK_MBUTTON | own, button), client);
    PostMessageA(window, WM_XBUTTONUP, MAKEWPARAM(MK_MBUTTON, button), client);
    return EventOutcome::Swallow;
  }

  // XAML content has no scroll bars of the classic kind, and ignores posted wheel messages; it
  // scrolls smoothly by itself.
  if (IsInputSite(state.names, window)) {
    EndGlide(state, ScrollAxis::Vertical);
    return DeliverToInputSite(WM_MOUSEWHEEL, rec, delta, view, wheel);
  }

  // Lines stay whole.
  if (defFlags & DF_VSCROLL) {
    const HWND target = wheel.phase == WheelPhase::Held ? LiveScrollTarget(wheel, ScrollAxis::Vertical) : nullptr;
    const HWND lines = target != nullptr ? target : HasStyle(window, WS_VSCROLL) ? window : nullptr;
    if (lines != nullptr) {
      EndGlide(state, ScrollAxis::Vertical);
      PostLines(state.wheelLines, ScrollAxis::Vertical, rec, delta, lines,
                target != nullptr ? reinterpret_cast<LPARAM>(wheel.vScrollBar) : 0);
      return EventOutcome::Swallow;
    }
  }

  if (window == nullptr) return EventOutcome::Swallow;
  // Held, the event's point is the anchor.
  const POINT at = wheel.phase == WheelPhase::Held ? HeldAnchorIn(wheel, window) : TargetScreenPoint(window, rec.pt);
  PostWheel(state, WM_MOUSEWHEEL, window, MAKELPARAM(at.x, at.y), LOWORD(rec.mouseData), delta, defFlags);
  return EventOutcome::Swallow;
}

// Swallowed once delivered, as the vertical wheel is: passed on, the event would also reach the
// window under the cursor or the focus window, often the same one, which would scroll twice or,
// against the lines, back again.
EventOutcome DeliverHorizontalWheel(const MSLLHOOKSTRUCT& rec, HWND window, const SharedSettings& view, DWORD defFlags,
                                    HookState& state) {
  if (window == nullptr) return EventOutcome::PassOn;
  const SHORT delta = WheelDelta(rec.mouseData, defFlags & DF_REVERSEH);
  if (IsInputSite(state.names, window)) {
    EndGlide(state, ScrollAxis::Horizontal);
    return DeliverToInputSite(WM_MOUSEHWHEEL, rec, delta, view, state.virtualWheel);
  }
  if ((defFlags & DF_HSCROLL) && HasStyle(window, WS_HSCROLL)) {
    EndGlide(state, ScrollAxis::Horizontal);
    PostLines(state.wheelLines, ScrollAxis::Horizontal, rec, delta, window, 0);
  } else {
    PostWheel(state, WM_MOUSEHWHEEL, window, PointParam(window, rec.pt), LOWORD(rec.mouseData), delta, defFlags);
  }
  return EventOutcome::Swallow;
}

// Steps taken at most along the parent and owner chain: any program can make the chain loop
// (two windows owning each other), and the desktop-wide hook must always return.
constexpr int MAX_CHAIN_STEPS = 64;

// The topmost window of the parent and owner chain; null for no window, and for a chain that
// does not end within the bound.
HWND TopLevelWindow(HWND window) {
  HWND top = window;
  for (int step = 0; top != nullptr && step < MAX_CHAIN_STEPS; ++step) {
    const HWND up = GetParent(top);
    if (up == nullptr || up == top) return top;
    top = up;
  }
  return nullptr;
}

// A press posted is noted with the window that got it, so that its release goes there too.
EventOutcome DeliverXButton(UINT msg, const MSLLHOOKSTRUCT& rec, HWND window, Press& press) {
  const bool posted = PostButton(msg, rec.mouseData, rec, window);
  press = posted ? Press{PressRoute::PostedAsX, window, HIWORD(rec.mouseData)} : Press{PressRoute::Dropped};
  return EventOutcome::Swallow;
}

// Over an MDI client the event is swallowed whatever the client answers, so the main window asks
// it afterwards and the hook returns at once.
EventOutcome DeliverXButtonDown(const MSLLHOOKSTRUCT& rec, HWND window, const SharedSettings& view, Press& press) {
  if (const HWND client = FindMdiClient(window)) {
    PostToMainWnd(view, WM_MDI_STEP, reinterpret_cast<WPARAM>(client), HIWORD(rec.mouseData));
    press = {PressRoute::SteppedMdi, client};
    return EventOutcome::Swallow;
  }
  return DeliverXButton(WM_XBUTTONDOWN, rec, window, press);
}

}  // namespace

ScrollAxis AxisOf(UINT wheelMsg) { return wheelMsg == WM_MOUSEWHEEL ? ScrollAxis::Vertical : ScrollAxis::Horizontal; }

// The event's own low word stays, not the key state a real wheel message would carry.
bool PostWheelMessage(HookState&, HWND window, UINT msg, SHORT delta, WORD keys, LPARAM point) {
  return PostMessageA(window, msg, MAKEWPARAM(keys, static_cast<WORD>(delta)), point) != FALSE;
}

bool PostWheel(HookState& state, UINT msg, HWND window, LPARAM point, WORD keys, SHORT delta, DWORD defFlags) {
  const ScrollAxis axis = AxisOf(msg);
  if ((defFlags & DF_SMOOTH) && delta != 0 && GetAsyncKeyState(VK_CONTROL) >= 0)
    return GlideNotch(state, axis, window, point, keys, delta, GetTickCount());
  EndGlide(state, axis);
  return PostWheelMessage(state, window, msg, delta, keys, point);
}

bool BringForward(HWND window) {
  const HWND top = TopLevelWindow(window);
  if (top == nullptr) return false;
  SetForegroundWindow(top);
  return true;
}

bool PostButton(UINT msg, WPARAM wParam, const MSLLHOOKSTRUCT& rec, HWND window) {
  const LPARAM client = ClientParam(window, rec.pt);
  if (!BringForward(window)) return false;
  return PostMessageA(window, msg, wParam, client) != FALSE;
}

EventOutcome DeliverMiddleButton(UINT msg, const MSLLHOOKSTRUCT& rec, HWND window, Press& press) {
  // The key state a real middle button message carries: the button is down for its down and
  // its double-click, up for its up.
  const WPARAM keys = msg == WM_MBUTTONUP ? 0 : MK_MBUTTON;
  const bool posted = PostButton(msg, keys, rec, window);
  press = posted ? Press{PressRoute::PostedAsMiddle, window} : Press{PressRoute::Dropped};
  return EventOutcome::Swallow;
}

EventOutcome DeliverEvent(UINT msg, MSLLHOOKSTRUCT& rec, HWND window, const SharedSettings& view, int def,
                          HookState& state, Press& press) {
  switch (msg) {
    case WM_MOUSEWHEEL: return DeliverVerticalWheel(rec, window, view, view.Defs[def].DefFlags, state);
    case WM_MOUSEHWHEEL: return DeliverHorizontalWheel(rec, window, view, view.Defs[def].DefFlags, state);
    case WM_XBUTTONDOWN: return DeliverXButtonDown(rec, window, view, press);
    case WM_XBUTTONUP:
    case WM_XBUTTONDBLCLK: return DeliverXButton(msg, rec, window, press);
    default: return EventOutcome::PassOn;
  }
}
