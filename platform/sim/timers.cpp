// Timers: SetTimer and KillTimer, and the WM_TIMER the queue makes of a due timer. As on Windows a
// timer posts nothing: when the thread looks at its queue and finds no posted message, a due
// timer gives one WM_TIMER however many periods went by, and its next period starts then. A
// timer goes with its window. Also here: the double-click time, which the system keeps.
#include <algorithm>

#include "world.h"

using namespace sim::detail;

namespace {

constexpr UINT DEFAULT_DOUBLE_CLICK_TIME_MS = 500;
constexpr UINT MAX_DOUBLE_CLICK_TIME_MS = 5000;

// A window's timers go when it does.
void ForgetTimersOfDeadWindows() {
  auto& timers = world().timers;
  timers.erase(std::remove_if(timers.begin(), timers.end(),
                              [](const Timer& t) { return t.hwnd != nullptr && FindWindow(t.hwnd) == nullptr; }),
               timers.end());
}

std::vector<Timer>::iterator Find(HWND window, UINT_PTR id) {
  auto& timers = world().timers;
  return std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == window && t.id == id; });
}

}  // namespace

namespace sim::detail {

std::optional<DWORD> NextTimerDue() {
  ForgetTimersOfDeadWindows();
  std::optional<DWORD> next;
  for (const Timer& t : world().timers)
    if (!next || t.due < *next) next = t.due;
  return next;
}

bool TakeTimer(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, bool remove) {
  ForgetTimersOfDeadWindows();
  World& w = world();
  for (Timer& t : w.timers) {
    if (t.due > w.clock) continue;
    MSG m{};
    m.hwnd = t.hwnd;
    m.message = WM_TIMER;
    m.wParam = t.id;
    m.lParam = reinterpret_cast<LPARAM>(t.proc);
    m.time = Tick();
    m.pt = w.cursor;
    if (!MatchesFilter(m, window, filterMin, filterMax)) continue;
    if (msg != nullptr) *msg = m;
    if (remove) t.due = w.clock + t.elapse;
    return true;
  }
  return false;
}

}  // namespace sim::detail

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC timerFunc) {
  Trace("SetTimer");
  World& w = world();
  if (window != nullptr && FindOwnWindow(window) == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  elapse = std::clamp<UINT>(elapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  // A window's timer keeps the id given. A thread timer given the id of one of the thread's
  // timers replaces it, as a window's does; any other id is ignored and a new one of the
  // system's choosing made, so a caller that means a new timer passes 0.
  auto it = Find(window, id);
  if (window == nullptr && (id == 0 || it == w.timers.end())) {
    id = w.nextThreadTimer++;
    it = w.timers.end();
  }
  const Timer timer{window, id, elapse, w.clock + elapse, timerFunc};
  if (it != w.timers.end()) *it = timer;  // the same timer again: it starts over
  else w.timers.push_back(timer);
  return window == nullptr ? id : (id == 0 ? 1 : id);
}

BOOL KillTimer(HWND window, UINT_PTR id) {
  Trace("KillTimer");
  ForgetTimersOfDeadWindows();
  auto it = Find(window, id);
  if (it == world().timers.end()) return FALSE;
  world().timers.erase(it);
  return TRUE;
}

UINT GetDoubleClickTime(void) { return world().doubleClickTime; }

BOOL SetDoubleClickTime(UINT ms) {
  world().doubleClickTime = ms == 0 ? DEFAULT_DOUBLE_CLICK_TIME_MS : std::min(ms, MAX_DOUBLE_CLICK_TIME_MS);
  return TRUE;
}
