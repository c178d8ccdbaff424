#include "hook/virtual_wheel.h"

#include "hook/axis_machine.h"
#include "hook/delivery.h"
#include "hook/scroll_targets.h"
#include "settings/setting_table.h"

namespace {

// While the trigger is held the left and right buttons click X buttons 1 and 2 at the anchor, and
// the other X button clicks the middle one. The X button numbers are final: the swap has run.
struct Remap {
  UINT from;
  UINT to;
  WORD button;
  EventOutcome outcome;
};
constexpr Remap kRemaps[] = {
    {WM_LBUTTONDOWN, WM_XBUTTONDOWN, XBUTTON1, EventOutcome::Deliver},
    {WM_LBUTTONUP, WM_XBUTTONUP, XBUTTON1, EventOutcome::Deliver},
    {WM_LBUTTONDBLCLK, WM_XBUTTONDBLCLK, XBUTTON1, EventOutcome::Deliver},
    {WM_RBUTTONDOWN, WM_XBUTTONDOWN, XBUTTON2, EventOutcome::Deliver},
    {WM_RBUTTONUP, WM_XBUTTONUP, XBUTTON2, EventOutcome::Deliver},
    {WM_RBUTTONDBLCLK, WM_XBUTTONDBLCLK, XBUTTON2, EventOutcome::Deliver},
    {WM_XBUTTONDOWN, WM_MBUTTONDOWN, 0, EventOutcome::PassOn},
    {WM_XBUTTONUP, WM_MBUTTONUP, 0, EventOutcome::PassOn},
    {WM_XBUTTONDBLCLK, WM_MBUTTONDBLCLK, 0, EventOutcome::PassOn},
};

bool IsTrigger(const MSLLHOOKSTRUCT& rec, const SharedSettings& view) {
  const DWORD button = HIWORD(rec.mouseData);
  return ((view.CommonFlags & CF_5BTNEXX1) && button == XBUTTON1) ||
         ((view.CommonFlags & CF_5BTNEXX2) && button == XBUTTON2);
}

DWORD WithHighWord(DWORD mouseData, WORD high) { return (static_cast<DWORD>(high) << 16) | LOWORD(mouseData); }

// Accumulators wrap as 32-bit two's complement values do: the points come from the system and
// the accumulators are never bounded, so no sum may overflow.
LONG WrappingAdd(LONG accum, LONG from, LONG to) {
  return static_cast<LONG>(static_cast<DWORD>(accum) + static_cast<DWORD>(from) - static_cast<DWORD>(to));
}

// Whole notches out of an accumulator, which keeps the rest with its own sign.
SHORT TakeNotches(LONG& accum, LONG notchPix) {
  const LONG notches = accum / notchPix;
  accum %= notchPix;
  return static_cast<SHORT>(notches);
}

// The wheel delta per notch counts by its low 16 bits; notches times it is then at most 2^30.
SHORT NotchDelta(const KeyDefinition& def, int notches) {
  return static_cast<SHORT>(static_cast<SHORT>(def.WheelDelta) * notches);
}

void Start(const MSLLHOOKSTRUCT& rec, const SharedSettings& view, int def) {
  PostMessageA(LoadMainWnd(view), WM_TRAY_STATE, static_cast<WPARAM>(def), 1);
  g_virtualWheel = {};
  g_virtualWheel.active = TRUE;
  g_virtualWheel.anchor = rec.pt;
  g_lastWindow = WindowFromPoint(g_virtualWheel.anchor);
  DiscoverScrollTargets(g_lastWindow);
}

// The anchor, accumulators and bars stay until the next start sets them.
void Stop(const SharedSettings& view) {
  PostMessageA(LoadMainWnd(view), WM_TRAY_STATE, 0, 0);
  g_virtualWheel.active = FALSE;
  g_virtualWheel.axisState = AXIS_NONE;
  g_virtualWheel.axisCounter = 0;
  g_virtualWheel.vScrollTarget = nullptr;
  g_virtualWheel.hScrollTarget = nullptr;
}

void EmitHorizontal(HWND window, SHORT h, const MSLLHOOKSTRUCT& rec, const KeyDefinition& def) {
  const int sign = (def.DefFlags & DF_REVERSEH) ? -1 : 1;
  const VirtualWheelState& vw = g_virtualWheel;
  if ((def.DefFlags & DF_HSCROLL) && vw.hScrollTarget != nullptr) {
    const SHORT lines = static_cast<SHORT>(sign * h);
    const WPARAM code = lines > 0 ? SB_LINELEFT : SB_LINERIGHT;
    const int count = lines < 0 ? -lines : lines;
    for (int i = 0; i < count && i < MAX_SCROLL_LINES; ++i)
      PostMessageA(vw.hScrollTarget, WM_HSCROLL, code, reinterpret_cast<LPARAM>(vw.hScrollBar));
    return;
  }
  const SHORT delta = NotchDelta(def, sign * h);
  PostMessageA(window, WM_MOUSEHWHEEL, MAKEWPARAM(LOWORD(rec.mouseData), static_cast<WORD>(delta)),
               MAKELPARAM(vw.anchor.x, vw.anchor.y));
}

// A move becomes notches: horizontal ones are posted here, vertical ones go on as a wheel event.
EventOutcome TurnIntoNotches(UINT& msg, MSLLHOOKSTRUCT& rec, HWND window, const KeyDefinition& def) {
  VirtualWheelState& vw = g_virtualWheel;
  // Any program may write the section: a NotchPix of 0 would divide by zero.
  const LONG notchPix = Sanitized(NOTCH_PIX_SETTING, def.NotchPix);
  const LONG notchCnt = Sanitized(NOTCH_CNT_SETTING, def.NotchCnt);
  const SHORT v = TakeNotches(vw.accumY, notchPix);
  const SHORT h = TakeNotches(vw.accumX, notchPix);

  const AxisState next = NextAxisState({vw.axisState, vw.axisCounter}, notchCnt, v, h);
  vw.axisState = next.axis;
  vw.axisCounter = next.counter;

  if ((def.DefFlags & DF_HWHEEL) && (notchCnt == 0 || vw.axisState == AXIS_HORIZONTAL) && h != 0)
    EmitHorizontal(window, h, rec, def);
  if ((notchCnt == 0 || vw.axisState == AXIS_VERTICAL) && v != 0) {
    msg = WM_MOUSEWHEEL;
    rec.mouseData = WithHighWord(rec.mouseData, static_cast<WORD>(NotchDelta(def, v)));
    return EventOutcome::Deliver;
  }
  return EventOutcome::Swallow;
}

EventOutcome ActiveStep(UINT& msg, MSLLHOOKSTRUCT& rec, const KeyDefinition& def) {
  VirtualWheelState& vw = g_virtualWheel;
  vw.accumX = WrappingAdd(vw.accumX, vw.anchor.x, rec.pt.x);
  vw.accumY = WrappingAdd(vw.accumY, vw.anchor.y, rec.pt.y);
  if (rec.pt.x != vw.anchor.x || rec.pt.y != vw.anchor.y) {
    SetCursorPos(vw.anchor.x, vw.anchor.y);
    rec.pt = vw.anchor;
  }
  HWND window = WindowFromPoint(vw.anchor);
  if (window != nullptr)
    g_lastWindow = window;
  else
    window = g_lastWindow;

  if (msg == WM_MOUSEMOVE) return TurnIntoNotches(msg, rec, window, def);
  for (const Remap& r : kRemaps)
    if (r.from == msg) {
      msg = r.to;
      rec.mouseData = WithHighWord(rec.mouseData, r.button);
      return r.outcome;
    }
  return EventOutcome::Deliver;
}

}  // namespace

EventOutcome HandleVirtualWheel(UINT& msg, MSLLHOOKSTRUCT& rec, const SharedSettings& view, int def) {
  if (msg == WM_XBUTTONDOWN && IsTrigger(rec, view)) {
    Start(rec, view, def);
    return EventOutcome::Swallow;
  }
  if (msg == WM_XBUTTONUP && IsTrigger(rec, view)) {
    Stop(view);
    return EventOutcome::Swallow;
  }
  if (!g_virtualWheel.active) return EventOutcome::Deliver;
  return ActiveStep(msg, rec, view.Defs[def]);
}
