#include "hook/chromium_wheel.h"

#include <cstring>

#include "hook/wheel_delta.h"

namespace {

constexpr char TOP_LEVEL_PREFIX[] = "Chrome_WidgetWin_";
// Longer than the prefix and the digits after it.
constexpr int CLASS_NAME_SIZE = 32;

HWND ReadChromiumTopLevel(HWND window) {
  const HWND top = GetAncestor(window, GA_ROOT);
  char name[CLASS_NAME_SIZE];
  if (top == nullptr || GetClassNameA(top, name, sizeof name) == 0) return nullptr;
  return std::strncmp(name, TOP_LEVEL_PREFIX, sizeof TOP_LEVEL_PREFIX - 1) == 0 ? top : nullptr;
}

ChromiumTick* LastHorizontal(ChromiumWheels& wheels, HWND top) {
  for (ChromiumTick& entry : wheels.lastHorizontal)
    if (entry.top == top) return &entry;
  return nullptr;
}

bool Collides(ChromiumWheels& wheels, HWND top, DWORD now) {
  const ChromiumTick* last = LastHorizontal(wheels, top);
  return last != nullptr && last->tick == now;
}

void NoteHorizontal(ChromiumWheels& wheels, HWND top, DWORD now) {
  ChromiumTick* entry = LastHorizontal(wheels, top);
  if (entry == nullptr) {
    entry = &wheels.lastHorizontal[wheels.nextSlot];
    wheels.nextSlot = (wheels.nextSlot + 1) % CHROMIUM_WINDOWS;
  }
  *entry = {top, now};
}

bool HeldFor(const ChromiumWheels& wheels, HWND top) {
  for (int i = 0; i < wheels.heldCount; ++i)
    if (wheels.held[i].top == top) return true;
  return false;
}

// Held back after what is held for the same window already. Notches for the same window, point
// and keys as the last one held go with it as one delta; false when there is no room.
bool HoldBack(ChromiumWheels& wheels, const HeldWheel& post) {
  for (int i = wheels.heldCount - 1; i >= 0; --i) {
    HeldWheel& last = wheels.held[i];
    if (last.window != post.window) continue;
    if (last.lParam == post.lParam && LOWORD(last.wParam) == LOWORD(post.wParam)) {
      const LONG sum = static_cast<SHORT>(HIWORD(last.wParam)) + static_cast<SHORT>(HIWORD(post.wParam));
      last.wParam = MAKEWPARAM(LOWORD(last.wParam), static_cast<WORD>(CapWheelDelta(1, sum)));
      return true;
    }
    break;
  }
  if (wheels.heldCount == HELD_WHEELS) return false;
  wheels.held[wheels.heldCount++] = post;
  if (wheels.timer == 0 && wheels.onTimer != nullptr)
    wheels.timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, wheels.onTimer);
  return true;
}

// What is held back for `top` (every window with `top` null) whose tick has moved on.
void PostHeldFor(ChromiumWheels& wheels, HWND top, bool all) {
  const DWORD now = GetTickCount();
  int kept = 0;
  for (int i = 0; i < wheels.heldCount; ++i) {
    const HeldWheel post = wheels.held[i];
    if ((top != nullptr && post.top != top) || (!all && Collides(wheels, post.top, now))) {
      wheels.held[kept++] = post;
      continue;
    }
    // Refused now, or its window closed meanwhile, the turn is lost: its event went by long ago.
    if (IsWindow(post.window)) PostMessageA(post.window, WM_MOUSEWHEEL, post.wParam, post.lParam);
  }
  wheels.heldCount = kept;
}

}  // namespace

// Asked only for the window a wheel message goes to, and kept while the lookup finds the same
// window with the same parent and process id, as the verdict on XAML content is (input_site.cpp).
HWND ChromiumTopLevel(RememberedNames& names, HWND window) {
  if (window == nullptr || window != names.lookedUp.window) return window == nullptr ? nullptr : ReadChromiumTopLevel(window);
  if (names.chromiumOf != names.lookedUp) {
    names.chromiumOf = names.lookedUp;
    names.chromiumTop = ReadChromiumTopLevel(window);
  }
  return names.chromiumTop;
}

bool PostWheel(ChromiumWheels& wheels, RememberedNames& names, HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  const HWND top = ChromiumTopLevel(names, window);
  if (top == nullptr) return PostMessageA(window, msg, wParam, lParam) != FALSE;
  const DWORD now = GetTickCount();
  if (msg == WM_MOUSEHWHEEL) {
    // Held-back turns go before it once their tick is past, so that this one's tick does not
    // hold them back again.
    PostHeldFor(wheels, top, false);
    if (!PostMessageA(window, msg, wParam, lParam)) return false;
    NoteHorizontal(wheels, top, now);
    return true;
  }
  if ((HeldFor(wheels, top) || Collides(wheels, top, now)) && HoldBack(wheels, {window, top, wParam, lParam}))
    return true;
  // With no room left it goes at once: read sideways, but not lost.
  return PostMessageA(window, msg, wParam, lParam) != FALSE;
}

void PostHeldWheels(ChromiumWheels& wheels, UINT_PTR timer, bool all) {
  PostHeldFor(wheels, nullptr, all);
  if (wheels.heldCount > 0) return;
  if (timer != 0) KillTimer(nullptr, timer);
  if (timer == wheels.timer) wheels.timer = 0;
}
