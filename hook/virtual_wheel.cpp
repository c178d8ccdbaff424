#include "hook/virtual_wheel.h"

#include <algorithm>
#include <limits>
#include <cstdint>
#include <cstring>

#include "hook/axis_machine.h"
#include "hook/delivery.h"
#include "hook/hook_state.h"
#include "hook/input_site.h"
#include "hook/key_state.h"
#include "hook/module_name.h"
#include "hook/scroll_targets.h"
#include "hook/target_point.h"
#include "hook/wheel_delta.h"
#include "settings/setting_table.h"

namespace {

// While the trigger is held the left and right buttons press X buttons 1 and 2 at the anchor,
// handed on to the delivery, and the other X button the middle one, posted at the anchor here.
// The X button numbers are final: the swap has run. A release goes as its press went, so only
// an X button of no known number comes here released.
struct Remap {
  UINT from;
  UINT to;
  WORD button;
  bool middle;
};
constexpr Remap REMAPS[] = {
    {WM_LBUTTONDOWN, WM_XBUTTONDOWN, XBUTTON1, false},
    {WM_LBUTTONDBLCLK, WM_XBUTTONDBLCLK, XBUTTON1, false},
    {WM_RBUTTONDOWN, WM_XBUTTONDOWN, XBUTTON2, false},
    {WM_RBUTTONDBLCLK, WM_XBUTTONDBLCLK, XBUTTON2, false},
    {WM_XBUTTONDOWN, WM_MBUTTONDOWN, 0, true},
    {WM_XBUTTONUP, WM_MBUTTONUP, 0, true},
    {WM_XBUTTONDBLCLK, WM_MBUTTONDBLCLK, 0, true},
};

bool IsTriggerButton(DWORD button, const SharedSettings& view) {
  return ((view.CommonFlags & CF_5BTNEXX1) && button == XBUTTON1) ||
         ((view.CommonFlags & CF_5BTNEXX2) && button == XBUTTON2);
}

bool IsTrigger(const MSLLHOOKSTRUCT& rec, const SharedSettings& view) { return IsTriggerButton(HIWORD(rec.mouseData), view); }

DWORD WithHighWord(DWORD mouseData, WORD high) { return (static_cast<DWORD>(high) << 16) | LOWORD(mouseData); }

// Accumulators stop at the ends of their 32 bits: the points come from the system, and a sum
// wrapped round would turn the farthest move into one the other way.
LONG SaturatingAdd(LONG accum, LONG from, LONG to) {
  const std::int64_t sum = static_cast<std::int64_t>(accum) + from - to;
  return static_cast<LONG>(std::clamp<std::int64_t>(sum, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()));
}

// Where the cursor is after the reset to the anchor, from the anchor. A confinement (ClipCursor)
// the anchor lies outside keeps the cursor at its edge; a cursor that can't be read is taken to
// be where it was set.
POINT OffsetAfterReset(POINT anchor) {
  POINT now;
  if (!GetCursorPos(&now)) return {};
  return {SaturatingAdd(0, now.x, anchor.x), SaturatingAdd(0, now.y, anchor.y)};
}

// Whole notches out of an accumulator, which keeps the rest with its own sign. More than a
// wheel message can carry even at a delta of 1 are dropped with the delta's cap (wheel_delta.h).
SHORT TakeNotches(LONG& accum, LONG notchPix) {
  const LONG notches = accum / notchPix;
  accum %= notchPix;
  return static_cast<SHORT>(std::clamp<LONG>(notches, -MAX_WHEEL_DELTA, MAX_WHEEL_DELTA));
}

// The wheel delta per notch counts by its low 16 bits.
SHORT NotchDelta(const KeyDefinition& def, int notches) { return CapWheelDelta(static_cast<SHORT>(def.WheelDelta), notches); }

bool SamePoint(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

void Start(HookState& state, const MSLLHOOKSTRUCT& rec, const SharedSettings& view, int def, HWND window) {
  PostToMainWnd(view, WM_TRAY_STATE, static_cast<WPARAM>(def), 1);
  VirtualWheelState& wheel = state.virtualWheel;
  // Pressed again during a hold, the trigger was looked up at the old anchor; a new anchor
  // elsewhere has its own window.
  if (wheel.phase == WheelPhase::Held && !SamePoint(wheel.anchor, rec.pt)) window = WindowFromPoint(rec.pt);
  wheel = {};
  wheel.phase = WheelPhase::Held;
  wheel.trigger = HIWORD(rec.mouseData);
  wheel.anchor = rec.pt;
  state.lastWindow = window;
  DiscoverScrollTargets(wheel, window);
}

// The wheel scrolls the way the mouse moves, as a tilt in that direction does: a move to the
// left gives SB_LINELEFT and a negative WM_MOUSEHWHEEL delta, unless DF_REVERSEH turns both.
// The lines follow the notches, one each, added to what a tilt at the same target left.
void EmitHorizontal(HookState& state, HWND window, SHORT h, const MSLLHOOKSTRUCT& rec, const SharedSettings& view,
                    const KeyDefinition& def) {
  VirtualWheelState& wheel = state.virtualWheel;
  const int rightward = (def.DefFlags & DF_REVERSEH) ? h : -h;
  // XAML content takes neither line scrolls nor posted wheel messages: the notches go as input.
  if (IsInputSite(state.names, window)) {
    EndGlide(state, ScrollAxis::Horizontal);
    HandOverWheel(view, WM_MOUSEHWHEEL, NotchDelta(def, rightward));
    return;
  }
  const HWND target = (def.DefFlags & DF_HSCROLL) ? LiveScrollTarget(wheel, ScrollAxis::Horizontal) : nullptr;
  if (target != nullptr) {
    EndGlide(state, ScrollAxis::Horizontal);
    const int notches = rightward > MAX_SCROLL_LINES    ? MAX_SCROLL_LINES
                        : rightward < -MAX_SCROLL_LINES ? -MAX_SCROLL_LINES
                                                        : rightward;
    const int count = TakeLines(state.wheelLines, ScrollAxis::Horizontal, target,
                                static_cast<SHORT>(notches * WHEEL_DELTA), rec.time);
    const WPARAM code = count > 0 ? SB_LINERIGHT : SB_LINELEFT;
    for (int line = count < 0 ? -count : count; line > 0; --line)
      PostMessageA(target, WM_HSCROLL, code, reinterpret_cast<LPARAM>(wheel.hScrollBar));
    return;
  }
  const POINT at = HeldAnchorIn(wheel, window);
  PostNotch(state, WM_MOUSEHWHEEL, window, MAKELPARAM(at.x, at.y), NotchDelta(def, rightward), def.DefFlags);
}

// A move becomes notches: horizontal ones are posted here, vertical ones go on as a wheel event.
EventOutcome TurnIntoNotches(HookState& state, UINT& msg, MSLLHOOKSTRUCT& rec, HWND window, const SharedSettings& view,
                             const KeyDefinition& def) {
  VirtualWheelState& wheel = state.virtualWheel;
  // Any program may write the section: a NotchPix of 0 would divide by zero.
  const LONG notchPix = Sanitized(NOTCH_PIX_SETTING, def.NotchPix);
  const LONG notchCnt = Sanitized(NOTCH_CNT_SETTING, def.NotchCnt);
  const SHORT v = TakeNotches(wheel.accumY, notchPix);
  const SHORT h = TakeNotches(wheel.accumX, notchPix);

  wheel.axis = NextAxisState(wheel.axis, notchCnt, v, h);
  const bool both = AxisModeOf(notchCnt) == AxisMode::Both;

  if ((def.DefFlags & DF_HWHEEL) && (both || wheel.axis.phase == AxisPhase::Horizontal) && h != 0)
    EmitHorizontal(state, window, h, rec, view, def);
  if ((both || wheel.axis.phase == AxisPhase::Vertical) && v != 0) {
    msg = WM_MOUSEWHEEL;
    rec.mouseData = WithHighWord(rec.mouseData, static_cast<WORD>(NotchDelta(def, v)));
    return EventOutcome::Deliver;
  }
  return EventOutcome::Swallow;
}

// Idle, every event other than the trigger goes on untouched.
EventOutcome WhileIdle(HookState&, UINT&, MSLLHOOKSTRUCT&, const KeyDefinition&) { return EventOutcome::Deliver; }

// Held, every event is pinned to the anchor and its movement accumulated; a move becomes
// notches, with no window under the anchor for the last window found there, and a button
// another button.
EventOutcome WhileHeld(HookState& state, UINT& msg, MSLLHOOKSTRUCT& rec, const SharedSettings& view,
                       const KeyDefinition& def, HWND window, Press& press) {
  HoldAtAnchor(state.virtualWheel, rec);
  if (window != nullptr) state.lastWindow = window;

  if (msg == WM_MOUSEMOVE) return TurnIntoNotches(state, msg, rec, state.lastWindow, view, def);
  for (const Remap& r : REMAPS)
    if (r.from == msg) {
      msg = r.to;
      rec.mouseData = WithHighWord(rec.mouseData, r.button);
      return r.middle ? DeliverMiddleButton(msg, rec, window, state.presses, press) : EventOutcome::Deliver;
    }
  return EventOutcome::Deliver;
}

}  // namespace

const char* HeldWindowName(HookState& state, HWND window) {
  VirtualWheelState& wheel = state.virtualWheel;
  if (window != nullptr && window == wheel.namedWindow) return wheel.name;
  const char* name = GetWindowModuleName(state.names, window);
  if (name == nullptr) return nullptr;
  std::strncpy(wheel.name, name, sizeof wheel.name - 1);
  wheel.name[sizeof wheel.name - 1] = '\0';
  wheel.namedWindow = window;
  return wheel.name;
}

POINT HeldAnchorIn(VirtualWheelState& wheel, HWND target) {
  if (target == nullptr || target != wheel.convertedFor) {
    wheel.anchorInTarget = TargetScreenPoint(target, wheel.anchor);
    wheel.convertedFor = target;
  }
  return wheel.anchorInTarget;
}

void HoldAtAnchor(VirtualWheelState& wheel, MSLLHOOKSTRUCT& rec) {
  // Measured from where the last reset left the cursor, so that a reset the system did not carry
  // out in full counts no pixel twice.
  wheel.accumX = SaturatingAdd(SaturatingAdd(wheel.accumX, wheel.anchor.x, rec.pt.x), wheel.resetOffset.x, 0);
  wheel.accumY = SaturatingAdd(SaturatingAdd(wheel.accumY, wheel.anchor.y, rec.pt.y), wheel.resetOffset.y, 0);
  if (rec.pt.x != wheel.anchor.x || rec.pt.y != wheel.anchor.y) {
    SetCursorPos(wheel.anchor.x, wheel.anchor.y);
    wheel.resetOffset = OffsetAfterReset(wheel.anchor);
    rec.pt = wheel.anchor;
  }
}

// Nothing of the hold is kept: the next start sets every field afresh.
void EndHold(HookState& state, const SharedSettings& view) {
  if (state.virtualWheel.phase != WheelPhase::Held) return;
  // The hold's notches are owed in full, whatever ends it.
  EndGlides(state);
  PostToMainWnd(view, WM_TRAY_STATE, 0, 0);
  state.virtualWheel = {};
}

void EndHoldUnlessAllowed(HookState& state, const SharedSettings& view) {
  if (!IsTriggerButton(state.virtualWheel.trigger, view)) EndHold(state, view);
}

// The trigger's press starts the wheel whatever its phase: a second one starts afresh. Its release
// ends the hold by the press's record.
EventOutcome HandleVirtualWheel(HookState& state, UINT& msg, MSLLHOOKSTRUCT& rec, const SharedSettings& view, int def,
                                HWND window, Press& press) {
  if (msg == WM_XBUTTONDOWN && IsTrigger(rec, view)) {
    Start(state, rec, view, def, window);
    press = {PressRoute::Trigger};
    return EventOutcome::Swallow;
  }
  switch (state.virtualWheel.phase) {
    case WheelPhase::Idle: return WhileIdle(state, msg, rec, view.Defs[def]);
    case WheelPhase::Held: return WhileHeld(state, msg, rec, view, view.Defs[def], window, press);
  }
  return EventOutcome::Deliver;
}
