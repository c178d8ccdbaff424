// The Chromium-like scene window: how Chromium reads the wheel messages posted to its windows.
#include <cstring>

#include "world.h"

using namespace sim::detail;

namespace {

constexpr char TOP_LEVEL_PREFIX[] = "Chrome_WidgetWin_";

struct ChromiumState {
  std::map<std::uintptr_t, DWORD> lastHorizontal;  // top-level window -> its last WM_MOUSEHWHEEL's time
  std::vector<sim::ChromiumWheelRead> reads;
};

ChromiumState& state() {
  static ChromiumState s;
  static const bool registered = (OnReset([] { s = ChromiumState{}; }), true);
  (void)registered;
  return s;
}

// The top-level window a Chromium window lies in; null for a window of any other kind.
HWND ChromiumTop(HWND window) {
  HWND top = window;
  for (const Window* w = FindWindow(top); w != nullptr && (w->style & WS_CHILD) && w->parent != nullptr;
       w = FindWindow(top))
    top = w->parent;
  const Window* t = FindWindow(top);
  if (t == nullptr || t->cls.rfind(TOP_LEVEL_PREFIX, 0) != 0) return nullptr;
  return top;
}

}  // namespace

namespace sim::detail {

void ChromiumWindowGot(HWND window, UINT message, WPARAM wParam) {
  if (message != WM_MOUSEWHEEL && message != WM_MOUSEHWHEEL) return;
  const HWND top = ChromiumTop(window);
  if (top == nullptr) return;
  ChromiumState& s = state();
  const DWORD time = Tick();
  const SHORT delta = static_cast<SHORT>(HIWORD(wParam));
  if (message == WM_MOUSEHWHEEL) {
    s.lastHorizontal[Value(top)] = time;
    s.reads.push_back({top, message, true, delta, time});
    return;
  }
  auto last = s.lastHorizontal.find(Value(top));
  const bool sideways = last != s.lastHorizontal.end() && last->second == time;
  s.reads.push_back({top, message, sideways, delta, time});
}

}  // namespace sim::detail

std::vector<sim::ChromiumWheelRead> sim::ChromiumWheelReads() { return state().reads; }
