#include "hook/delivery.h"

#include "hook/hand_over.h"
#include "hook/hook_state.h"
#include "hook/input_site.h"
#include "hook/key_state.h"
#include "hook/mdi.h"
#include "hook/scroll_targets.h"
#include "hook/target_point.h"
#include "hook/wheel_delta.h"
#include "settings/setting_table.h"

namespace {

// The delta as the message fields carry it, 16 bits wide. Reversed, -32768 becomes 32767: negated
// in 16 bits it would stay -32768 and scroll the way it came.
SHORT Reversed(SHORT delta, bool reverse) { return CapWheelDelta(delta, reverse ? -1 : 1); }

// A vertical turn as a horizontal one, down to the right: the sign turned, -32768 held at 32767.
SHORT Sideways(SHORT delta) { return Reversed(delta, true); }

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

// The keys held in the low word, as the system's own message has them; the event's low word is
// reserved for wheel events and tells the application nothing.
WPARAM WheelParam(SHORT delta, WORD keys) { return MAKEWPARAM(keys, static_cast<WORD>(delta)); }

// A style that can't be read reads as 0: no scroll bar.
bool HasStyle(HWND window, DWORD style) { return (static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)) & style) != 0; }

// The lines the turn completes, with what the axis gathered for the target before; false when
// the target refused the first. A notch that counts `speed` times may make as many times the lines.
bool PostLines(LineAccumulator& lines, ScrollAxis axis, const MSLLHOOKSTRUCT& rec, SHORT delta, HWND target,
               LPARAM bar, LONG speed = 1) {
  const int count = TakeLines(lines, axis, target, delta, rec.time, MAX_SCROLL_LINES * static_cast<int>(speed));
  const bool vertical = axis == ScrollAxis::Vertical;
  const UINT msg = vertical ? WM_VSCROLL : WM_HSCROLL;
  // A positive delta is a turn forward, scrolled up, or a tilt to the right.
  const WPARAM code = count > 0 ? (vertical ? SB_LINEUP : SB_LINERIGHT) : (vertical ? SB_LINEDOWN : SB_LINELEFT);
  const int posts = count < 0 ? -count : count;
  for (int line = 0; line < posts; ++line)
    if (!PostMessageA(target, msg, code, bar) && line == 0) return false;
  return true;
}

// A real event whose first post was refused goes on as it came, so that the user's turn or click
// still reaches the application the way the system would give it.
EventOutcome SwallowUnlessRefused(bool posted) { return posted ? EventOutcome::Swallow : EventOutcome::PassOn; }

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

// A horizontal turn of `turned`, before DF_REVERSEH, of an event that came as `cameAs`; `leftOut`
// the keys its message leaves out of the key state. Swallowed once delivered, as the vertical
// wheel is: passed on, the event would also reach the window under the cursor or the focus
// window, often the same one, which would scroll twice or, against the lines, back again.
EventOutcome DeliverSideways(const MSLLHOOKSTRUCT& rec, HWND window, const SharedSettings& view, DWORD defFlags,
                             HookState& state, SHORT turned, Turn turn, UINT cameAs, WORD leftOut) {
  if (window == nullptr) return EventOutcome::PassOn;
  const SHORT delta = CapWheelDelta(Reversed(turned, defFlags & DF_REVERSEH), turn.speed);
  // XAML content scrolls smoothly by itself.
  if (IsInputSite(state.names, window)) {
    EndGlide(state, ScrollAxis::Horizontal);
    const bool asCame = cameAs == WM_MOUSEHWHEEL && delta == static_cast<SHORT>(HIWORD(rec.mouseData));
    return DeliverToInputSite(WM_MOUSEHWHEEL, delta, asCame, view, state.virtualWheel);
  }
  if ((defFlags & DF_HSCROLL) && HasStyle(window, WS_HSCROLL)) {
    EndGlide(state, ScrollAxis::Horizontal);
    return SwallowUnlessRefused(
        PostLines(state.wheelLines, ScrollAxis::Horizontal, rec, delta, window, 0, turn.speed));
  }
  return SwallowUnlessRefused(
      PostNotch(state, WM_MOUSEHWHEEL, window, PointParam(window, rec.pt), delta, defFlags, leftOut));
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
    EndGlide(state, ScrollAxis::Vertical);
    if (window == nullptr) return EventOutcome::Swallow;
    const SHORT delta = Reversed(turned, defFlags & DF_REVERSEV);
    const WORD button = delta > 0 ? XBUTTON1 : delta < 0 ? XBUTTON2 : 0;
    const LPARAM client = ClientParam(window, rec.pt);
    // The key state a real click made with the middle button held carries: the middle button
    // down throughout, the X button down for its press and up for its release.
    const WORD keys = KeyStateForPost(state.presses) | MK_MBUTTON;
    const WORD own = button == XBUTTON1 ? MK_XBUTTON1 : button == XBUTTON2 ? MK_XBUTTON2 : 0;
    if (!PostMessageA(window, WM_XBUTTONDOWN, MAKEWPARAM(keys | own, button), client))
      return EventOutcome::PassOn;
    PostMessageA(window, WM_XBUTTONUP, MAKEWPARAM(keys, button), client);
    rec.mouseData = static_cast<DWORD>(MAKELONG(LOWORD(rec.mouseData), button));
    return EventOutcome::Swallow;
  }

  // Shift turns the real wheel sideways, a turn down to the right, as applications that read
  // Shift+wheel themselves do; the message leaves the Shift out, so that such an application
  // doesn't turn it back.
  if (turn.real && (defFlags & DF_SHIFTH) && ShiftDown())
    return DeliverSideways(rec, window, view, defFlags, state, Sideways(turned), turn, WM_MOUSEWHEEL, MK_SHIFT);

  const SHORT delta = CapWheelDelta(Reversed(turned, defFlags & DF_REVERSEV), turn.speed);
  // XAML content has no scroll bars of the classic kind, and ignores posted wheel messages; it
  // scrolls smoothly by itself.
  if (IsInputSite(state.names, window)) {
    EndGlide(state, ScrollAxis::Vertical);
    return DeliverToInputSite(WM_MOUSEWHEEL, delta, delta == turned, view, wheel);
  }

  // Lines stay whole.
  if (defFlags & DF_VSCROLL) {
    const HWND target = wheel.phase == WheelPhase::Held ? LiveScrollTarget(wheel, ScrollAxis::Vertical) : nullptr;
    const HWND lines = target != nullptr ? target : HasStyle(window, WS_VSCROLL) ? window : nullptr;
    if (lines != nullptr) {
      EndGlide(state, ScrollAxis::Vertical);
      return SwallowUnlessRefused(PostLines(state.wheelLines, ScrollAxis::Vertical, rec, delta, lines,
                                            target != nullptr ? reinterpret_cast<LPARAM>(wheel.vScrollBar) : 0,
                                            turn.speed));
    }
  }

  if (window == nullptr) return EventOutcome::Swallow;
  // Held, the event's point is the anchor.
  const POINT at = wheel.phase == WheelPhase::Held ? HeldAnchorIn(wheel, window) : TargetScreenPoint(window, rec.pt);
  return SwallowUnlessRefused(PostNotch(state, WM_MOUSEWHEEL, window, MAKELPARAM(at.x, at.y), delta, defFlags));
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

// A press posted is noted with the window that got it, so that its release goes there too; a
// refused one goes on, and the hook notes it passed on, so that its release follows it.
EventOutcome DeliverXButton(UINT msg, const MSLLHOOKSTRUCT& rec, HWND window, const Presses& presses, Press& press) {
  const WORD button = HIWORD(rec.mouseData);
  switch (PostButton(msg, MAKEWPARAM(KeyStateForPost(presses, msg, button), button), rec, window)) {
    case ButtonPost::Posted: press = {PressRoute::PostedAsX, window, HIWORD(rec.mouseData)}; return EventOutcome::Swallow;
    case ButtonPost::NoWindow: press = {PressRoute::Dropped}; return EventOutcome::Swallow;
    case ButtonPost::Refused: return EventOutcome::PassOn;
  }
  return EventOutcome::Swallow;
}

// Over an MDI client the event is swallowed whatever the client answers, so the client is asked
// afterwards, off the hook (hand_over.h), and the hook returns at once.
EventOutcome DeliverXButtonDown(const MSLLHOOKSTRUCT& rec, HWND window, const SharedSettings& view,
                                const Presses& presses, Press& press) {
  if (const HWND client = FindMdiClient(window)) {
    HandOver(view, WM_MDI_STEP, reinterpret_cast<WPARAM>(client), HIWORD(rec.mouseData));
    press = {PressRoute::SteppedMdi, client};
    return EventOutcome::Swallow;
  }
  return DeliverXButton(WM_XBUTTONDOWN, rec, window, presses, press);
}

}  // namespace

ScrollAxis AxisOf(UINT wheelMsg) { return wheelMsg == WM_MOUSEWHEEL ? ScrollAxis::Vertical : ScrollAxis::Horizontal; }

bool PostWheelMessage(HookState& state, HWND window, UINT msg, SHORT delta, WORD keys, LPARAM point) {
  return PostWheel(state.chromium, state.names, window, msg, WheelParam(delta, keys), point);
}

// The keys are read once for the notch: Ctrl decides, and the first part carries them.
bool PostNotch(HookState& state, UINT msg, HWND window, LPARAM point, SHORT delta, DWORD defFlags, WORD leftOut) {
  const ScrollAxis axis = AxisOf(msg);
  const WORD keys = KeyStateForPost(state.presses) & static_cast<WORD>(~leftOut);
  if ((defFlags & DF_SMOOTH) && delta != 0 && !(keys & MK_CONTROL))
    return GlideNotch(state, axis, window, point, keys, leftOut, delta, GetTickCount());
  EndGlide(state, axis);
  return PostWheelMessage(state, window, msg, delta, keys, point);
}

bool BringForward(HWND window) {
  const HWND top = TopLevelWindow(window);
  if (top == nullptr) return false;
  SetForegroundWindow(top);
  return true;
}

// The post first: a refused one leaves the foreground as it was.
ButtonPost PostButton(UINT msg, WPARAM wParam, const MSLLHOOKSTRUCT& rec, HWND window) {
  const LPARAM client = ClientParam(window, rec.pt);
  const HWND top = TopLevelWindow(window);
  if (top == nullptr) return ButtonPost::NoWindow;
  if (!PostMessageA(window, msg, wParam, client)) return ButtonPost::Refused;
  SetForegroundWindow(top);
  return ButtonPost::Posted;
}

EventOutcome DeliverMiddleButton(UINT msg, const MSLLHOOKSTRUCT& rec, HWND window, const Presses& presses,
                                 Press& press) {
  const bool posted = PostButton(msg, KeyStateForPost(presses, msg), rec, window) == ButtonPost::Posted;
  press = posted ? Press{PressRoute::PostedAsMiddle, window} : Press{PressRoute::Dropped};
  return EventOutcome::Swallow;
}

EventOutcome DeliverEvent(UINT msg, MSLLHOOKSTRUCT& rec, HWND window, const SharedSettings& view, int def,
                          HookState& state, Press& press, UINT cameAs) {
  const bool real = msg == cameAs;
  const Turn turn{real, real ? WheelSpeed(view, state, def) : 1};
  // Read once: the settings dialog's OK may write the record meanwhile.
  const DWORD defFlags = view.Defs[def].DefFlags;
  switch (msg) {
    case WM_MOUSEWHEEL: return DeliverVerticalWheel(rec, window, view, defFlags, state, turn);
    case WM_MOUSEHWHEEL:
      return DeliverSideways(rec, window, view, defFlags, state, static_cast<SHORT>(HIWORD(rec.mouseData)), turn,
                             cameAs, 0);
    case WM_XBUTTONDOWN: return DeliverXButtonDown(rec, window, view, state.presses, press);
    case WM_XBUTTONUP:
    case WM_XBUTTONDBLCLK: return DeliverXButton(msg, rec, window, state.presses, press);
    default: return EventOutcome::PassOn;
  }
}
