// Our thread's message queue: retrieving, dispatching, the quit flag, the waits, and the
// scripted steps that stand for the world going on while the thread waits.
#include <algorithm>
#include <string>

#include "world.h"

using namespace sim::detail;

namespace {

// Takes (or copies) the first matching posted message, else WM_QUIT when it is pending, else the
// WM_TIMER of a due timer.
bool Take(Thread& me, LPMSG msg, HWND window, UINT filterMin, UINT filterMax, bool remove) {
  // Out-of-context events are handed to the thread as it looks at its queue: the main thread's,
  // which is where Tavix sets its event hook.
  if (&me == &MainThread()) DeliverWinEvents();
  me.unseenPosted = 0;
  for (auto it = me.posted.begin(); it != me.posted.end(); ++it) {
    if (!MatchesFilter(*it, window, filterMin, filterMax)) continue;
    if (msg != nullptr) *msg = *it;
    if (remove) me.posted.erase(it);
    return true;
  }
  if (me.quitPending) {
    if (msg != nullptr) {
      *msg = MSG{};
      msg->message = WM_QUIT;
      msg->wParam = static_cast<WPARAM>(me.quitCode);
      msg->time = Tick();
      msg->pt = world().cursor;
    }
    if (remove) me.quitPending = false;
    return true;
  }
  return TakeTimer(me, msg, window, filterMin, filterMax, remove);
}

// The main thread runs the scripted steps while it waits for messages, as a program of one thread
// is called from its loop.
bool ServesSteps(const Thread& me) { return &me == &MainThread(); }

bool InputAvailable(const Thread& me, bool includeSeen) {
  if (me.quitPending) return true;
  return includeSeen ? !me.posted.empty() : me.unseenPosted > 0;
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
  Thread* target = &CurrentThread();
  if (window != nullptr) {
    const Window* own = FindWindow(window);
    target = own != nullptr ? FindThread(own->tid) : nullptr;
  }
  // A window whose thread has ended has no queue any more.
  if (target == nullptr) return;
  MSG m{};
  m.hwnd = window;
  m.message = message;
  m.wParam = wParam;
  m.lParam = lParam;
  m.time = Tick();
  m.pt = w.cursor;
  target->posted.push_back(m);
  ++target->unseenPosted;
  ++target->arrivals;
}

void WaitIdle() {
  Thread& me = CurrentThread();
  const std::size_t arrivals = me.arrivals;
  const std::size_t ran = world().stepsRun;
  Block(Wait{[&me, arrivals, ran] {
               return me.arrivals != arrivals || me.quitPending || TimerDue(me) || world().stepsRun != ran;
             },
             std::nullopt, true, true, ServesSteps(me)});
}

void RunTimedStepsWhileSending(DWORD deadline) {
  Block(Wait{nullptr, deadline, true, false, ServesSteps(CurrentThread())});
}

}  // namespace sim::detail

namespace sim {

void WhenIdle(std::function<void()> step) { world().idleSteps.push_back(std::move(step)); }

void AtTime(DWORD ms, std::function<void()> step) { world().timedSteps.emplace(ms, std::move(step)); }

int StepsLeft() { return static_cast<int>(world().idleSteps.size() + world().timedSteps.size()); }

std::vector<MSG> QueuedMessages() { return {MainThread().posted.begin(), MainThread().posted.end()}; }

bool QuitPosted() { return MainThread().quitPending; }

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
  Thread& me = CurrentThread();
  for (;;) {
    ServeSentCalls();
    // Steps whose time has come run before the thread looks, as the world does not wait for it.
    CatchUp();
    if (Take(me, msg, window, filterMin, filterMax, true)) return msg->message == WM_QUIT ? FALSE : TRUE;
    WaitIdle();
  }
}

BOOL PeekMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT removeMsg) {
  ServeSentCalls();
  CatchUp();
  return Take(CurrentThread(), msg, window, filterMin, filterMax, (removeMsg & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL WaitMessage(void) {
  Thread& me = CurrentThread();
  ServeSentCalls();
  CatchUp();
  Block(Wait{[&me] { return InputAvailable(me, false) || TimerDue(me); }, std::nullopt, true, true, ServesSteps(me)});
  return TRUE;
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
  CurrentThread().quitPending = true;
  CurrentThread().quitCode = exitCode;
}

DWORD MsgWaitForMultipleObjectsEx(DWORD count, const HANDLE*, DWORD milliseconds, DWORD wakeMask, DWORD flags) {
  // The sim has no waitable objects here: only the message queue can end a wait.
  if (count != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  Thread& me = CurrentThread();
  const bool includeSeen = (flags & MWMO_INPUTAVAILABLE) != 0;
  const bool wantsPosted = (wakeMask & (QS_POSTMESSAGE | QS_ALLPOSTMESSAGE)) != 0;
  const bool wantsTimers = (wakeMask & QS_TIMER) != 0;
  auto ready = [&me, includeSeen, wantsPosted, wantsTimers] {
    return (wantsPosted && InputAvailable(me, includeSeen)) || (wantsTimers && TimerDue(me));
  };
  ServeSentCalls();
  CatchUp();
  std::optional<DWORD> deadline;
  if (milliseconds != INFINITE) deadline = world().clock + milliseconds;
  return Block(Wait{ready, deadline, true, wantsTimers, ServesSteps(me)}) ? WAIT_OBJECT_0 + count : WAIT_TIMEOUT;
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds,
                                DWORD wakeMask) {
  return MsgWaitForMultipleObjectsEx(count, handles, milliseconds, wakeMask, waitAll ? MWMO_WAITALL : 0);
}
