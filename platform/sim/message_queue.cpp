// Our thread's message queue: retrieving, dispatching, the quit flag, the waits, and the
// scripted steps that stand for the world going on while the thread waits.
#include <algorithm>
#include <string>

#include "world.h"

using namespace sim::detail;

namespace {

// Takes (or copies) the first matching posted message, else WM_QUIT when it is pending, else the
// WM_TIMER of a due timer.
bool Take(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, bool remove) {
  // Out-of-context events are handed to the thread as it looks at its queue.
  DeliverWinEvents();
  World& w = world();
  world().unseenPosted = 0;
  for (auto it = w.posted.begin(); it != w.posted.end(); ++it) {
    if (!MatchesFilter(*it, window, filterMin, filterMax)) continue;
    if (msg != nullptr) *msg = *it;
    if (remove) w.posted.erase(it);
    return true;
  }
  if (w.quitPending) {
    if (msg != nullptr) {
      *msg = MSG{};
      msg->message = WM_QUIT;
      msg->wParam = static_cast<WPARAM>(w.quitCode);
      msg->time = Tick();
      msg->pt = w.cursor;
    }
    if (remove) w.quitPending = false;
    return true;
  }
  return TakeTimer(msg, window, filterMin, filterMax, remove);
}

bool InputAvailable(bool includeSeen) {
  const World& w = world();
  if (w.quitPending) return true;
  return includeSeen ? !w.posted.empty() : world().unseenPosted > 0;
}

bool TimerDue() {
  const std::optional<DWORD> due = NextTimerDue();
  return due && *due <= world().clock;
}

void RunStep(std::function<void()> step) {
  if (step) step();
}

// The earliest timed step, with the clock moved on to its time when that is still ahead.
void RunFirstTimedStep() {
  World& w = world();
  auto it = w.timedSteps.begin();
  const DWORD at = it->first;
  std::function<void()> step = std::move(it->second);
  w.timedSteps.erase(it);
  if (at > w.clock) w.clock = at;
  RunStep(std::move(step));
}

}  // namespace

namespace sim::detail {

bool MatchesFilter(const MSG& m, HWND window, UINT filterMin, UINT filterMax) {
  if (window == reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1))) {
    if (m.hwnd != nullptr) return false;
  } else if (window != nullptr && m.hwnd != window && !IsChild(window, m.hwnd)) {
    return false;
  }
  if (filterMin == 0 && filterMax == 0) return true;
  return m.message >= filterMin && m.message <= filterMax;
}

void Enqueue(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  World& w = world();
  MSG m{};
  m.hwnd = window;
  m.message = message;
  m.wParam = wParam;
  m.lParam = lParam;
  m.time = Tick();
  m.pt = w.cursor;
  w.posted.push_back(m);
  ++world().unseenPosted;
}

void WaitIdle(const char* where) {
  World& w = world();
  if (!w.idleSteps.empty()) {
    std::function<void()> step = std::move(w.idleSteps.front());
    w.idleSteps.pop_front();
    RunStep(std::move(step));
    return;
  }
  if (!w.timedSteps.empty()) {
    // A timer that falls due before the next step wakes the thread first. Timers alone do not
    // keep a test going: with no step left the wait below fails.
    const std::optional<DWORD> timer = NextTimerDue();
    if (timer && *timer > w.clock && *timer <= w.timedSteps.begin()->first) {
      w.clock = *timer;
      return;
    }
    RunFirstTimedStep();
    return;
  }
  throw sim::NoStepLeft(std::string(where) +
                        ": our thread waits for messages and no scripted step is left; the real program "
                        "would wait for ever");
}

bool RunTimedStepsUntil(DWORD deadline, bool stopAtTimers) {
  World& w = world();
  bool ran = false;
  for (;;) {
    const bool stepDue = !w.timedSteps.empty() && w.timedSteps.begin()->first <= deadline;
    const std::optional<DWORD> timer = stopAtTimers ? NextTimerDue() : std::nullopt;
    if (timer && *timer <= deadline && (!stepDue || *timer <= w.timedSteps.begin()->first)) {
      if (*timer > w.clock) w.clock = *timer;
      return true;
    }
    if (!stepDue) return ran;
    RunFirstTimedStep();
    ran = true;
    if (InputAvailable(true)) return true;
  }
}

void RunTimedStepsWhileSending(DWORD deadline) {
  World& w = world();
  while (!w.timedSteps.empty() && w.timedSteps.begin()->first <= deadline) RunFirstTimedStep();
  if (w.clock < deadline) w.clock = deadline;
}

}  // namespace sim::detail

namespace sim {

void WhenIdle(std::function<void()> step) { world().idleSteps.push_back(std::move(step)); }

void AtTime(DWORD ms, std::function<void()> step) { world().timedSteps.emplace(ms, std::move(step)); }

int StepsLeft() { return static_cast<int>(world().idleSteps.size() + world().timedSteps.size()); }

std::vector<MSG> QueuedMessages() { return {world().posted.begin(), world().posted.end()}; }

bool QuitPosted() { return world().quitPending; }

}  // namespace sim

BOOL GetMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax) {
  if (msg == nullptr) {
    SetLastError(998);  // ERROR_NOACCESS
    return -1;
  }
  if (window != nullptr && window != reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1)) && !FindWindow(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return -1;
  }
  for (;;) {
    // Steps whose time has come run before the thread looks, as the world does not wait for it.
    RunTimedStepsUntil(world().clock, true);
    if (Take(msg, window, filterMin, filterMax, true)) return msg->message == WM_QUIT ? FALSE : TRUE;
    WaitIdle("GetMessageA");
  }
}

BOOL PeekMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT removeMsg) {
  RunTimedStepsUntil(world().clock, true);
  return Take(msg, window, filterMin, filterMax, (removeMsg & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL WaitMessage(void) {
  for (;;) {
    RunTimedStepsUntil(world().clock, true);
    if (InputAvailable(false) || TimerDue()) return TRUE;
    WaitIdle("WaitMessage");
    if (InputAvailable(false) || TimerDue()) return TRUE;
  }
}

BOOL TranslateMessage(const MSG* msg) {
  // Only key messages are translated (into WM_CHAR); nothing in the sim types keys.
  (void)msg;
  return FALSE;
}

LRESULT DispatchMessageA(const MSG* msg) {
  if (msg == nullptr) return 0;
  // A timer made with a procedure calls it instead of the window procedure.
  if (msg->message == WM_TIMER && msg->lParam != 0) {
    reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, world().clock);
    return 0;
  }
  if (msg->hwnd == nullptr) return 0;
  return CallProc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

void PostQuitMessage(int exitCode) {
  world().quitPending = true;
  world().quitCode = exitCode;
}

DWORD MsgWaitForMultipleObjectsEx(DWORD count, const HANDLE*, DWORD milliseconds, DWORD wakeMask, DWORD flags) {
  // The sim has no waitable objects: only the message queue can end a wait.
  if (count != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  const bool includeSeen = (flags & MWMO_INPUTAVAILABLE) != 0;
  const bool wantsPosted = (wakeMask & (QS_POSTMESSAGE | QS_ALLPOSTMESSAGE)) != 0;
  const bool wantsTimers = (wakeMask & QS_TIMER) != 0;
  auto ready = [&] { return (wantsPosted && InputAvailable(includeSeen)) || (wantsTimers && TimerDue()); };
  RunTimedStepsUntil(world().clock, wantsTimers);
  if (ready()) return WAIT_OBJECT_0 + count;
  if (milliseconds == INFINITE) {
    for (;;) {
      WaitIdle("MsgWaitForMultipleObjects");
      if (ready()) return WAIT_OBJECT_0 + count;
    }
  }
  const DWORD deadline = world().clock + milliseconds;
  while (RunTimedStepsUntil(deadline, wantsTimers))
    if (ready()) return WAIT_OBJECT_0 + count;
  if (world().clock < deadline) world().clock = deadline;
  return WAIT_TIMEOUT;
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds,
                                DWORD wakeMask) {
  return MsgWaitForMultipleObjectsEx(count, handles, milliseconds, wakeMask, waitAll ? MWMO_WAITALL : 0);
}
