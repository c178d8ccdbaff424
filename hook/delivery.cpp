#include "hook/delivery.h"

#include "hook/hook_state.h"
#include "hook/input_site.h"
#include "hook/mdi.h"
#include "hook/scroll_targets.h"
#include "hook/target_point.h"
#include "hook/wheel_delta.h"
#include "settings/setting_table.h"

namespace {

// The delta as the message fields carry it, 16 bits wide: negated in 16 bits, -32768 stays.
SHORT Reversed(SHORT delta, bool reverse) {
  return static_cast<SHORT>(reverse ? static_cast<WORD>(0u - static_cast<WORD>(delta)) : static_cast<WORD>(delta));
}

// A vertical turn as a horizontal one, down to the right: the sign turned, and the lowest delta,
// whose negation does not fit 16 bits, held at the highest.
SHORT Sideways(SHORT delta) { return delta == -32768 ? SHORT{32767} : static_cast<SHORT>(-delta); }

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

// The event's own low word stays, not the key state a real wheel message would carry, less the
// keys `leftOut` names.
WPARAM WheelParam(SHORT delta, DWORD mouseData, WORD leftOut = 0) {
  return MAKEWPARAM(LOWORD(mouseData) & ~leftOut, static_cast<WORD>(delta));
}

// A style that can't be read reads as 0: no scroll bar.
bool HasStyle(HWND window, DWORD style) { return (static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)) & style) != 0; }

// The lines the turn completes, with what the axis gathered for the target before; a notch that
// counts `speed` times may make as many times the lines.
void PostLines(LineAccumulator& lines, ScrollAxis axis, const MSLLHOOKSTRUCT& rec, SHORT delta, HWND target,
               LPARAM bar, LONG speed = 1) {
  const int count = TakeLines(lines, axis, target, delta, rec.time, MAX_SCROLL_LINES * static_cast<int>(speed));
  const bool vertical = axis == ScrollAxis::Vertical;
  const UINT msg = vertical ? WM_VSCROLL : WM_HSCROLL;
  // A positive delta is a turn forward, scrolled up, or a tilt to the right.
  const WPARAM code = count > 0 ? (vertical ? SB_LINEUP : SB_LINERIGHT) : (vertical ? SB_LINEDOWN : SB_LINELEFT);
  for (int line = count < 0 ? -count : count; line > 0; --line) PostMessageA(target, msg, code, bar);
}

bool MiddleButtonDown() { return GetAsyncKeyState(VK_MBUTTON) < 0; }
bool ShiftDown() { return GetAsyncKeyState(VK_SHIFT) < 0; }

// How many times each notch of the real wheel counts for the definition. A section without the
// record's tail gives the default; any program may write the section, so the value is bounded.
LONG WheelSpeed(const SharedSettings& view, const HookState& state, int def) {
  return state.recordTail ? Sanitized(SPEED_SETTING, view.Tail.Speed[def]) : SPEED_SETTING.byDefault;
}

// A real turn of the wheel, as the event came, and what it counts: the virtual wheel's notches
// come as moves and keep their own size.
struct Turn {
  bool real;
  LONG speed;
};

// A horizontal turn of `delta`, before DF_REVERSEH, of an event that came as `cameAs`; `leftOut`
// the keys its message leaves out. Swallowed once delivered, as the vertical wheel is: passed
// on, the event would also reach the window under the cursor or the focus window, often the same
// one, which would scroll twice or, against the lines, back again.
EventOutcome DeliverSideways(const MSLLHOOKSTRUCT& rec, HWND window, const SharedSettings& view, DWORD defFlags,
                             HookState& state, SHORT turned, Turn turn, UINT cameAs, WORD leftOut) {
  if (window == nullptr) return EventOutcome::PassOn;
  const SHORT delta = MultipliedDelta(Reversed(turned, defFlags & DF_REVERSEH), turn.speed);
  if (IsInputSite(state.names, window)) {
    const bool asCame = cameAs == WM_MOUSEHWHEEL && delta == static_cast<SHORT>(HIWORD(rec.mouseData));
    return DeliverToInputSite(WM_MOUSEHWHEEL, delta, asCame, view, state.virtualWheel);
  }
  if ((defFlags & DF_HSCROLL) && HasStyle(window, WS_HSCROLL))
    PostLines(state.wheelLines, ScrollAxis::Horizontal, rec, delta, window, 0, turn.speed);
  else
    PostMessageA(window, WM_MOUSEHWHEEL, WheelParam(delta, rec.mouseData, leftOut), PointParam(window, rec.pt));
  return EventOutcome::Swallow;
}

// With no window under the point a post would land in our own thread's queue, so then only the
// virtual wheel's scroll target, which needs none, is served.
EventOutcome DeliverVerticalWheel(MSLLHOOKSTRUCT& rec, HWND window, const SharedSettings& view, DWORD defFlags,
                                  HookState& state, Turn turn) {
  const DWORD commonFlags = view.CommonFlags;
  VirtualWheelState& wheel = state.virtualWheel;
  const SHORT turned = static_cast<SHORT>(HIWORD(rec.mouseData));

  // A click per notch, whatever the speed and the Shift key.
  if ((commonFlags & CF_WHEELEXT) && MiddleButtonDown()) {
    if (window == nullptr) return EventOutcome::Swallow;
    const SHORT delta = Reversed(turned, defFlags & DF_REVERSEV);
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

  // Shift turns the real wheel sideways, a turn down to the right, as applications that read
  // Shift+wheel themselves do; the message leaves the Shift out, so that such an application
  // doesn't turn it back.
  if (turn.real && (defFlags & DF_SHIFTH) && ShiftDown())
    return DeliverSideways(rec, window, view, defFlags, state, Sideways(turned), turn, WM_MOUSEWHEEL, MK_SHIFT);

  const SHORT delta = MultipliedDelta(Reversed(turned, defFlags & DF_REVERSEV), turn.speed);
  // XAML content has no scroll bars of the classic kind, and ignores posted wheel messages.
  if (IsInputSite(state.names, window))
    return DeliverToInputSite(WM_MOUSEWHEEL, delta, delta == turned, view, wheel);

  if (defFlags & DF_VSCROLL) {
    const HWND target = wheel.phase == WheelPhase::Held ? LiveScrollTarget(wheel, ScrollAxis::Vertical) : nullptr;
    if (target != nullptr) {
      PostLines(state.wheelLines, ScrollAxis::Vertical, rec, delta, target, reinterpret_cast<LPARAM>(wheel.vScrollBar),
                turn.speed);
      return EventOutcome::Swallow;
    }
    if (HasStyle(window, WS_VSCROLL)) {
      PostLines(state.wheelLines, ScrollAxis::Vertical, rec, delta, window, 0, turn.speed);
      return EventOutcome::Swallow;
    }
  }

  if (window == nullptr) return EventOutcome::Swallow;
  // Held, the event's point is the anchor.
  const POINT at = wheel.phase == WheelPhase::Held ? HeldAnchorIn(wheel, window) : TargetScreenPoint(window, rec.pt);
  PostMessageA(window, WM_MOUSEWHEEL, WheelParam(delta, rec.mouseData), MAKELPARAM(at.x, at.y));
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
                          HookState& state, Press& press, UINT cameAs) {
  const bool real = msg == cameAs;
  const Turn turn{real, real ? WheelSpeed(view, state, def) : 1};
  const DWORD defFlags = view.Defs[def].DefFlags;
  switch (msg) {
    case WM_MOUSEWHEEL: return DeliverVerticalWheel(rec, window, view, defFlags, state, turn);
    case WM_MOUSEHWHEEL:
      return DeliverSideways(rec, window, view, defFlags, state, static_cast<SHORT>(HIWORD(rec.mouseData)), turn,
                             cameAs, 0);
    case WM_XBUTTONDOWN: return DeliverXButtonDown(rec, window, view, press);
    case WM_XBUTTONUP:
    case WM_XBUTTONDBLCLK: return DeliverXButton(msg, rec, window, press);
    default: return EventOutcome::PassOn;
  }
}
