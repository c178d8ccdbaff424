#include "hook/key_state.h"

namespace {

// The flag of each button, in the order of MouseButton.
constexpr WORD BUTTON_FLAGS[MOUSE_BUTTON_COUNT] = {MK_LBUTTON, MK_RBUTTON, MK_MBUTTON, MK_XBUTTON1, MK_XBUTTON2};

WORD XButtonFlag(WORD xButton) { return xButton == XBUTTON1 ? MK_XBUTTON1 : xButton == XBUTTON2 ? MK_XBUTTON2 : 0; }

// What the application holds of one button: a press that went on reached it as the button it is
// (the swap only rewrites what later hooks see); a posted one as the button it was posted as.
WORD HeldFlag(const Press& press, int button) {
  switch (press.route) {
    case PressRoute::PassedOn:
    case PressRoute::PassedOnSwapped: return BUTTON_FLAGS[button];
    case PressRoute::PostedAsX: return XButtonFlag(press.xButton);
    case PressRoute::PostedAsMiddle: return MK_MBUTTON;
    default: return 0;
  }
}

WORD OwnFlag(UINT msg, WORD xButton) {
  switch (msg) {
    case WM_XBUTTONDOWN:
    case WM_XBUTTONDBLCLK: return XButtonFlag(xButton);
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: return MK_MBUTTON;
    default: return 0;
  }
}

}  // namespace

WORD KeyStateForPost(const Presses& presses, UINT msg, WORD xButton) {
  WORD keys = OwnFlag(msg, xButton);
  if (GetAsyncKeyState(VK_CONTROL) < 0) keys |= MK_CONTROL;
  if (GetAsyncKeyState(VK_SHIFT) < 0) keys |= MK_SHIFT;
  for (int button = 0; button < MOUSE_BUTTON_COUNT; ++button) keys |= HeldFlag(presses.of[button], button);
  return keys;
}
