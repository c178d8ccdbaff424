#include "hook/button_press.h"

#include "hook/delivery.h"
#include "hook/hook_state.h"
#include "hook/key_state.h"
#include "hook/virtual_wheel.h"

namespace {

DWORD OtherXButton(DWORD mouseData) {
  const WORD other = HIWORD(mouseData) == XBUTTON1 ? XBUTTON2 : XBUTTON1;
  return (static_cast<DWORD>(other) << 16) | LOWORD(mouseData);
}

}  // namespace

std::optional<MouseButton> MouseButtonOf(UINT msg, DWORD mouseData) {
  switch (msg) {
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK: return MouseButton::Left;
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK: return MouseButton::Right;
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK: return MouseButton::Middle;
    case WM_XBUTTONDOWN: case WM_XBUTTONUP: case WM_XBUTTONDBLCLK:
      if (HIWORD(mouseData) == XBUTTON1) return MouseButton::X1;
      if (HIWORD(mouseData) == XBUTTON2) return MouseButton::X2;
      return std::nullopt;
    default: return std::nullopt;
  }
}

// A double-click message is the second press of a click; its release comes as a plain up.
bool IsPress(UINT msg) {
  switch (msg) {
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK:
    case WM_XBUTTONDOWN: case WM_XBUTTONDBLCLK: return true;
    default: return false;
  }
}

bool IsRelease(UINT msg) {
  return msg == WM_LBUTTONUP || msg == WM_RBUTTONUP || msg == WM_MBUTTONUP || msg == WM_XBUTTONUP;
}

void NotePressPassedOn(HookState& state, UINT msg, const MSLLHOOKSTRUCT& rec) {
  const std::optional<MouseButton> button = MouseButtonOf(msg, rec.mouseData);
  if (button && IsPress(msg)) state.presses[*button] = {PressRoute::PassedOn};
}

void NoteReleasePassedOn(HookState& state, UINT msg, const MSLLHOOKSTRUCT& rec) {
  const std::optional<MouseButton> button = MouseButtonOf(msg, rec.mouseData);
  if (button && IsRelease(msg)) state.presses[*button] = {};
}

bool ReleasePassesOn(const HookState& state, UINT msg, const MSLLHOOKSTRUCT& rec) {
  const std::optional<MouseButton> button = MouseButtonOf(msg, rec.mouseData);
  if (!button || !IsRelease(msg)) return false;
  const PressRoute route = state.presses[*button].route;
  return route == PressRoute::None || route == PressRoute::PassedOn;
}

EventOutcome ReleaseAsPressed(HookState& state, MouseButton button, MSLLHOOKSTRUCT& rec, const SharedSettings& view) {
  const Press press = state.presses[button];
  state.presses[button] = {};
  // Held, every release but the trigger's is kept at the anchor; the trigger's lets the cursor go.
  if (state.virtualWheel.phase == WheelPhase::Held && press.route != PressRoute::Trigger)
    HoldAtAnchor(state.virtualWheel, rec);
  switch (press.route) {
    // A press we never saw went to the system, which then needs its release.
    case PressRoute::None:
    case PressRoute::PassedOn: return EventOutcome::PassOn;
    case PressRoute::PassedOnSwapped:
      rec.mouseData = OtherXButton(rec.mouseData);
      return EventOutcome::PassOn;
    // The window may have closed since; its handle may then be another window's. A release whose
    // post is refused (the queue filled up since the press) is swallowed all the same: passed on,
    // it would reach the application as the physical button's release, another button than the
    // one it got when the swap or the hold renamed it, and the system would get a release it
    // never saw pressed. The application then holds the posted press until that button's next
    // click reaches it.
    case PressRoute::PostedAsX:
      if (IsWindow(press.window))
        PostButton(WM_XBUTTONUP, MAKEWPARAM(KeyStateForPost(state.presses), press.xButton), rec, press.window);
      return EventOutcome::Swallow;
    case PressRoute::PostedAsMiddle:
      if (IsWindow(press.window)) PostButton(WM_MBUTTONUP, KeyStateForPost(state.presses), rec, press.window);
      return EventOutcome::Swallow;
    // The release brings the MDI application forward, as a release posted to it would, and
    // posts nothing: the children stepped, the press reached no window as a button.
    case PressRoute::SteppedMdi:
      if (IsWindow(press.window)) BringForward(press.window);
      return EventOutcome::Swallow;
    case PressRoute::Trigger:
      EndHold(state, view);
      return EventOutcome::Swallow;
    case PressRoute::Dropped: return EventOutcome::Swallow;
  }
  return EventOutcome::Swallow;
}
