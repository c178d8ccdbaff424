// The mouse buttons as the system and each application hold them, and the time of the last input.
// A low-level hook that swallows an event keeps it from the system's input state: neither
// GetAsyncKeyState nor the window under the cursor sees it. A message posted to a window changes
// only what that window's application has seen, never the system's state.
#include <set>

#include "world.h"

using namespace sim::detail;

namespace {

struct ButtonMessage {
  UINT msg;
  bool press;
};
constexpr ButtonMessage BUTTON_MESSAGES[] = {
    {WM_LBUTTONDOWN, true}, {WM_LBUTTONDBLCLK, true}, {WM_LBUTTONUP, false},
    {WM_RBUTTONDOWN, true}, {WM_RBUTTONDBLCLK, true}, {WM_RBUTTONUP, false},
    {WM_MBUTTONDOWN, true}, {WM_MBUTTONDBLCLK, true}, {WM_MBUTTONUP, false},
    {WM_XBUTTONDOWN, true}, {WM_XBUTTONDBLCLK, true}, {WM_XBUTTONUP, false},
};

// A double-click message is the second press of a click.
bool IsPress(UINT msg) {
  for (const ButtonMessage& m : BUTTON_MESSAGES)
    if (m.msg == msg) return m.press;
  return false;
}

void Apply(sim::ButtonState& state, bool press) {
  if (press) {
    ++state.presses;
    if (state.down) ++state.repeatedPresses;
    state.down = true;
  } else {
    if (!state.down) ++state.unpressedReleases;
    state.down = false;
  }
}

int Index(sim::Button button) { return static_cast<int>(button); }

DWORD ProcessOf(HWND window) {
  const Window* w = FindWindow(window);
  return w == nullptr ? 0 : w->pid;
}

// The virtual key of each button, in the order of sim::Button.
constexpr int BUTTON_KEYS[sim::BUTTON_COUNT] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON, VK_XBUTTON1, VK_XBUTTON2};

std::optional<sim::Button> ButtonOfKey(int key) {
  for (int i = 0; i < sim::BUTTON_COUNT; ++i)
    if (BUTTON_KEYS[i] == key) return static_cast<sim::Button>(i);
  return std::nullopt;
}

// The keyboard's keys held down, by virtual key.
std::set<int>& KeysDown() {
  static std::set<int> keys;
  static const bool registered = (OnReset([] { keys.clear(); }), true);
  (void)registered;
  return keys;
}

bool KeyDown(int key) {
  const std::set<int>& keys = KeysDown();
  if (keys.count(key) != 0) return true;
  if (key == VK_CONTROL) return keys.count(VK_LCONTROL) != 0 || keys.count(VK_RCONTROL) != 0;
  if (key == VK_SHIFT) return keys.count(VK_LSHIFT) != 0 || keys.count(VK_RSHIFT) != 0;
  return false;
}

SHORT KeyState(const sim::ButtonSet& buttons, int key) {
  const std::optional<sim::Button> button = ButtonOfKey(key);
  if (!button || !buttons.of[Index(*button)].down) return 0;
  return static_cast<SHORT>(0x8000);
}

}  // namespace

namespace sim::detail {

void NoteButtonMessage(HWND window, UINT msg, WPARAM wParam) {
  const std::optional<sim::Button> button = sim::ButtonOf(msg, static_cast<DWORD>(wParam));
  const DWORD pid = ProcessOf(window);
  if (!button || pid == 0) return;
  Apply(world().seen[pid].of[Index(*button)], IsPress(msg));
}

void InputCame(UINT msg, const MSLLHOOKSTRUCT& rec, bool swallowed) {
  World& w = world();
  w.lastInput = rec.time;
  if (swallowed) return;
  const std::optional<sim::Button> button = sim::ButtonOf(msg, rec.mouseData);
  if (!button) return;
  const int i = Index(*button);
  const bool press = IsPress(msg);
  Apply(w.systemButtons.of[i], press);
  const DWORD pid = press || !w.capture[i] ? ProcessOf(WindowAt(rec.pt)) : *w.capture[i];
  if (press)
    w.capture[i] = pid;
  else
    w.capture[i].reset();
  if (pid == 0) return;
  Apply(w.seen[pid].of[i], press);
  Apply(w.seenAsInput[pid].of[i], press);
}

}  // namespace sim::detail

namespace sim {

std::optional<Button> ButtonOf(UINT msg, DWORD data) {
  switch (msg) {
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK: return Button::Left;
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK: return Button::Right;
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK: return Button::Middle;
    case WM_XBUTTONDOWN: case WM_XBUTTONUP: case WM_XBUTTONDBLCLK:
      if (HIWORD(data) == XBUTTON1) return Button::X1;
      if (HIWORD(data) == XBUTTON2) return Button::X2;
      return std::nullopt;
    default: return std::nullopt;
  }
}

ButtonSet SystemButtons() { return world().systemButtons; }

ButtonSet ButtonsSeenBy(DWORD pid) {
  auto it = world().seen.find(pid);
  return it == world().seen.end() ? ButtonSet{} : it->second;
}

void SetSystemButton(Button button, bool down) { world().systemButtons.of[Index(button)].down = down; }

void SetMiddleButtonDown(bool down) { SetSystemButton(Button::Middle, down); }

void SetKeyDown(int vk, bool down) {
  if (down)
    KeysDown().insert(vk);
  else
    KeysDown().erase(vk);
}

void MoveCursorFromAnotherProgram(POINT to) { world().cursor = to; }

}  // namespace sim

// The state at this moment, whatever the caller's queue holds. The low bit ("pressed since the
// last call") is documented as not to be relied on, and is never set here.
SHORT GetAsyncKeyState(int key) {
  Trace("GetAsyncKeyState");
  if (KeyDown(key)) return static_cast<SHORT>(0x8000);
  return KeyState(world().systemButtons, key);
}

// The state as our own thread has read it from its input messages: what our own windows got as
// input. Posted messages change no key state, as documented for GetKeyboardState.
SHORT GetKeyState(int key) {
  Trace("GetKeyState");
  auto it = world().seenAsInput.find(sim::OWN_PROCESS_ID);
  return it == world().seenAsInput.end() ? 0 : KeyState(it->second, key);
}

BOOL GetLastInputInfo(PLASTINPUTINFO info) {
  if (info == nullptr || info->cbSize != sizeof(LASTINPUTINFO)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  info->dwTime = world().lastInput;
  return TRUE;
}
