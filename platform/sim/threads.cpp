// Threads, as Windows has them for a program with a low-level hook: each thread has its own
// message queue, a hook is called on the thread that installed it while that thread waits for
// messages, and input waits for it meanwhile.
//
// Real threads take turns: exactly one runs at any time, until it waits (for messages, an event,
// a thread, the disk, a sleep). Then the next one that can go on runs, the lowest id first; when
// none can, the world goes on: the scripted steps due run on the world thread, which stands for
// the system delivering input and the user acting, and when none is due the virtual clock moves
// on to the next thing that happens (a step's time, a deadline, a due timer). Everything is
// decided by the virtual clock, so a run is the same every time.
#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>

#include "world.h"

using namespace sim::detail;

namespace {

constexpr DWORD MAIN_THREAD_ID = sim::OWN_PROCESS_ID + 1;
// Not one of ours: the system's.
constexpr DWORD WORLD_THREAD_ID = 8;

// Thrown inside a thread that sim::Reset ends; its entry catches it.
struct ThreadEnded {};

// Never destroyed: a thread a test left waiting still waits on them while the process exits.
std::mutex& g_mutex = *new std::mutex;
std::condition_variable& g_turn = *new std::condition_variable;

struct Threads {
  Thread main;
  std::vector<std::unique_ptr<Thread>> others;  // in the order they were made, the world's among them
  Thread* world = nullptr;
  Thread* running = nullptr;
  DWORD nextId = MAIN_THREAD_ID + 1;
  // Hook calls waiting for an answer: no step runs meanwhile.
  int inputWaiting = 0;
  // For the main thread to throw: nothing is left to happen, or a step failed on the world thread.
  std::string stuck;
  std::exception_ptr stepError;
  Threads() {
    main.tid = MAIN_THREAD_ID;
    main.started = true;
  }
};

Threads& T() {
  static Threads& threads = *new Threads;
  return threads;
}

thread_local Thread* t_self = nullptr;

// Threads that ended are joined by the next one to run; they are kept for their handles.
void JoinEnded() {
  for (auto& t : T().others)
    if (t->finished && t->impl.joinable() && t.get() != t_self) t->impl.join();
}

Thread* Running() {
  if (T().running == nullptr) T().running = &T().main;
  return T().running;
}

// Gives the turn to `next` and waits for it to come back.
void SwitchTo(Thread& next) {
  Thread& me = CurrentThread();
  {
    std::unique_lock lock(g_mutex);
    T().running = &next;
    g_turn.notify_all();
    g_turn.wait(lock, [&] { return T().running == &me; });
  }
  if (me.killed) throw ThreadEnded{};
  JoinEnded();
}

// Gives the turn away for good: the calling thread ends.
void HandTo(Thread& next) {
  std::lock_guard lock(g_mutex);
  T().running = &next;
  g_turn.notify_all();
}

bool Runnable(const Thread& t) {
  if (t.finished) return false;
  if (!t.started) return true;
  if (&t == &T().main && (!T().stuck.empty() || T().stepError)) return true;
  if (t.wait == nullptr) return false;
  const Wait& w = *t.wait;
  if (t.step && w.steps) return true;
  if (w.serves && !t.sent.empty()) return true;
  if (w.ready && w.ready()) return true;
  return w.deadline && world().clock >= *w.deadline;
}

// Every thread, the lowest id first: the world's, then ours in the order they were made.
std::vector<Thread*> Order() {
  std::vector<Thread*> order;
  if (T().world != nullptr) order.push_back(T().world);
  order.push_back(&T().main);
  for (auto& t : T().others)
    if (!t->isWorld) order.push_back(t.get());
  return order;
}

void RunStep(std::function<void()> step) {
  ++world().stepsRun;
  if (!step) return;
  try {
    step();
  } catch (const ThreadEnded&) {
    throw;
  } catch (...) {
    if (!T().stepError) T().stepError = std::current_exception();
  }
}

// The world thread: it runs the steps it is given, one at a time.
DWORD WINAPI WorldLoop(LPVOID) {
  Thread& me = CurrentThread();
  for (;;) {
    if (me.step) {
      std::function<void()> step = std::move(me.step);
      me.step = nullptr;
      RunStep(std::move(step));
      continue;
    }
    Block(Wait{[&me] { return static_cast<bool>(me.step); }, std::nullopt, false, false, true});
  }
}

void Entry(Thread* t);

Thread& MakeThread(LPTHREAD_START_ROUTINE proc, LPVOID param, DWORD tid, bool isWorld) {
  auto made = std::make_unique<Thread>();
  made->tid = tid;
  made->isWorld = isWorld;
  made->proc = proc;
  made->param = param;
  Thread& t = *made;
  T().others.push_back(std::move(made));
  t.impl = std::thread(Entry, &t);
  return t;
}

bool TakesSteps(const Thread& t, const Thread& me) {
  const Wait* wait = t.wait;
  return wait != nullptr && wait->steps && !t.step && (&t == &me || !t.finished);
}

// The thread that may take a scripted step now: the main thread while it waits for messages, so
// that a step acts as if the main thread had been called from its loop, as on a single thread;
// else the world thread, made when there is none yet. Null while an injected event waits for a
// hook, or the world thread is busy with a step of its own.
Thread* StepRunner(Thread& me) {
  if (T().inputWaiting > 0) return nullptr;
  if (TakesSteps(T().main, me)) return &T().main;
  Thread* w = T().world;
  if (w == nullptr) {
    w = &MakeThread(WorldLoop, nullptr, WORLD_THREAD_ID, true);
    T().world = w;
    return w;
  }
  if (!w->started) return w->step ? nullptr : w;
  return TakesSteps(*w, me) ? w : nullptr;
}

// A thread of ours waits with an end in sight: a sleep, the disk, a timed wait.
bool SomethingPending(const Thread& me, bool ending) {
  for (Thread* t : Order())
    if (!t->finished && t->wait != nullptr && t->wait->deadline && !(ending && t == &me)) return true;
  return false;
}

// The timed step due, else, while nothing is pending, the next idle step.
std::function<void()> TakeStep(bool pending) {
  World& w = world();
  if (!w.timedSteps.empty() && w.timedSteps.begin()->first <= w.clock) {
    auto it = w.timedSteps.begin();
    std::function<void()> step = std::move(it->second);
    w.timedSteps.erase(it);
    return step ? step : [] {};
  }
  if (!w.idleSteps.empty() && !pending) {
    std::function<void()> step = std::move(w.idleSteps.front());
    w.idleSteps.pop_front();
    return step ? step : [] {};
  }
  return nullptr;
}

void MinInto(std::optional<DWORD>& into, DWORD value) {
  if (!into || value < *into) into = value;
}

// What runs next when `me` waits: another thread, or null for `me` itself to look again. With
// `ending`, `me` has ended and is never the answer.
Thread* Next(Thread& me, bool ending) {
  World& w = world();
  for (;;) {
    if (!ending && &me == &T().main && (!T().stuck.empty() || T().stepError)) return nullptr;
    for (Thread* t : Order())
      if (t != &me && Runnable(*t)) return t;
    if (!ending && Runnable(me)) return nullptr;
    Thread* runner = StepRunner(me);
    if (runner != nullptr) {
      if (std::function<void()> step = TakeStep(SomethingPending(me, ending))) {
        if (runner == &me) {
          RunStep(std::move(step));
          return nullptr;
        }
        runner->step = std::move(step);
        return runner;
      }
    }
    // Nothing can go on now: the clock moves on to the next thing that happens. A step, a
    // deadline or a call's duration keeps the run going; timers alone do not, as a program
    // that only waits for its timers would wait for ever.
    std::optional<DWORD> keeper;
    std::optional<DWORD> timer;
    if (runner != nullptr && !w.timedSteps.empty()) MinInto(keeper, w.timedSteps.begin()->first);
    for (Thread* t : Order()) {
      if (t->finished || t->wait == nullptr || (ending && t == &me)) continue;
      if (t->wait->deadline) MinInto(keeper, *t->wait->deadline);
      if (t->wait->timers)
        if (std::optional<DWORD> due = NextTimerDue(*t); due && *due > w.clock) MinInto(timer, *due);
    }
    if (!keeper) {
      T().stuck = "our threads wait and no scripted step is left; the real program would wait for ever";
      if (&me == &T().main && !ending) return nullptr;
      return &T().main;
    }
    const DWORD next = timer ? std::min(*keeper, *timer) : *keeper;
    if (next > w.clock) w.clock = next;
  }
}

void Entry(Thread* t) {
  t_self = t;
  {
    std::unique_lock lock(g_mutex);
    g_turn.wait(lock, [&] { return T().running == t; });
  }
  if (!t->killed) {
    t->started = true;
    try {
      t->exitCode = t->proc(t->param);
    } catch (const ThreadEnded&) {
    } catch (...) {
      if (!T().stepError) T().stepError = std::current_exception();
    }
  }
  t->finished = true;
  t->wait = nullptr;
  if (t->killed) {
    HandTo(T().main);
    return;
  }
  ForgetThread(t->tid);
  HandTo(*Next(*t, true));
}

}  // namespace

namespace sim::detail {

Thread& CurrentThread() { return t_self != nullptr ? *t_self : T().main; }

Thread& MainThread() { return T().main; }

Thread* FindThread(DWORD tid) {
  if (tid == T().main.tid) return &T().main;
  for (auto& t : T().others)
    if (t->tid == tid && !t->finished && !t->isWorld) return t.get();
  return nullptr;
}

bool Block(const Wait& wait) {
  Thread& me = CurrentThread();
  Running();
  for (;;) {
    if (&me == &T().main) {
      if (T().stepError) {
        std::exception_ptr error = T().stepError;
        T().stepError = nullptr;
        std::rethrow_exception(error);
      }
      if (!T().stuck.empty()) {
        const std::string what = T().stuck;
        T().stuck.clear();
        throw sim::NoStepLeft(what);
      }
    }
    if (wait.serves) ServeSentCalls();
    if (wait.steps && me.step) {
      std::function<void()> step = std::move(me.step);
      me.step = nullptr;
      RunStep(std::move(step));
      continue;
    }
    if (wait.ready && wait.ready()) return true;
    if (wait.deadline && world().clock >= *wait.deadline) return false;
    me.wait = &wait;
    Thread* next = Next(me, false);
    if (next != nullptr) SwitchTo(*next);
    me.wait = nullptr;
  }
}

bool CallOn(Thread& target, SentCall& call, std::optional<DWORD> deadline, bool input) {
  Thread& me = CurrentThread();
  target.sent.push_back(&call);
  const bool steps = (me.isWorld || &me == &T().main) && !input;
  if (input) ++T().inputWaiting;
  struct Leave {
    bool input;
    ~Leave() {
      if (input) --T().inputWaiting;
    }
  } leave{input};
  Block(Wait{[&call] { return call.done; }, deadline, true, false, steps});
  if (call.done) return true;
  if (!call.started) {
    std::erase(target.sent, &call);
    return false;
  }
  // Begun in time: the sim lets it finish, and the caller judges how long it took.
  Block(Wait{[&call] { return call.done; }, std::nullopt, true, false, steps});
  return true;
}

void ServeSentCalls() {
  Thread& me = CurrentThread();
  while (!me.sent.empty()) {
    SentCall* call = me.sent.front();
    me.sent.pop_front();
    call->started = true;
    call->run();
    call->done = true;
  }
}

void CatchUp() {
  World& w = world();
  Thread& me = CurrentThread();
  // Only the main thread: it stands for the program of one thread the steps were written for.
  if (&me != &T().main) return;
  const std::size_t arrivals = me.arrivals;
  while (!w.timedSteps.empty() && w.timedSteps.begin()->first <= w.clock && me.arrivals == arrivals) {
    if (StepRunner(me) == nullptr) return;
    const std::size_t ran = w.stepsRun;
    Block(Wait{[&w, ran] { return w.stepsRun != ran; }, std::nullopt, true, false, true});
  }
}

void Busy(DWORD ms) {
  if (ms == 0) return;
  Block(Wait{nullptr, world().clock + ms, false, false, false});
}

void DiskCall() { Busy(world().diskCallMs); }

void ForgetThread(DWORD tid) {
  World& w = world();
  std::erase_if(w.hooks, [tid](const Hook& h) { return h.tid == tid; });
  std::erase_if(w.timers, [tid](const Timer& t) { return t.tid == tid; });
}

void EndThreads() {
  Running();
  std::vector<std::unique_ptr<Thread>> others = std::move(T().others);
  T().others.clear();
  for (auto& t : others) {
    if (!t->finished) {
      t->killed = true;
      SwitchTo(*t);
    }
    if (t->impl.joinable()) t->impl.join();
  }
  Thread& main = T().main;
  main.posted.clear();
  main.quitPending = false;
  main.quitCode = 0;
  main.unseenPosted = 0;
  main.arrivals = 0;
  main.lastError = 0;
  main.priority = 0;
  main.sent.clear();
  T().world = nullptr;
  T().running = &main;
  T().nextId = MAIN_THREAD_ID + 1;
  T().inputWaiting = 0;
  T().stuck.clear();
  T().stepError = nullptr;
}

}  // namespace sim::detail

namespace sim {

void SetDiskCallDuration(DWORD ms) { world().diskCallMs = ms; }

std::vector<DWORD> OwnThreads() {
  std::vector<DWORD> ids;
  for (Thread* t : Order())
    if (!t->isWorld && !t->finished) ids.push_back(t->tid);
  return ids;
}

int ThreadPriorityOf(DWORD tid) {
  const Thread* t = FindThread(tid);
  return t == nullptr ? THREAD_PRIORITY_ERROR_RETURN : t->priority;
}

}  // namespace sim

namespace {

constexpr std::uintptr_t CURRENT_THREAD_PSEUDO_HANDLE = static_cast<std::uintptr_t>(-2);

Thread* ThreadOf(HANDLE handle) {
  if (reinterpret_cast<std::uintptr_t>(handle) == CURRENT_THREAD_PSEUDO_HANDLE) return &CurrentThread();
  const Handle* h = FindHandle(handle);
  if (h == nullptr || h->kind != HandleKind::Thread) return nullptr;
  if (h->pid == T().main.tid) return &T().main;
  for (auto& t : T().others)
    if (t->tid == h->pid) return t.get();
  return nullptr;
}

}  // namespace

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T, LPTHREAD_START_ROUTINE start, LPVOID param, DWORD flags,
                    LPDWORD threadId) {
  Running();
  if (ShouldFail("CreateThread") || start == nullptr || flags != 0) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  const DWORD tid = T().nextId++;
  MakeThread(start, param, tid, false);
  if (threadId != nullptr) *threadId = tid;
  return NewHandle(Handle{HandleKind::Thread, nullptr, tid, 0, nullptr});
}

HANDLE GetCurrentThread(void) { return reinterpret_cast<HANDLE>(CURRENT_THREAD_PSEUDO_HANDLE); }

DWORD GetCurrentThreadId(void) { return CurrentThread().tid; }

BOOL SetThreadPriority(HANDLE thread, int priority) {
  Thread* t = ThreadOf(thread);
  if (t == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  t->priority = priority;
  return TRUE;
}

int GetThreadPriority(HANDLE thread) {
  const Thread* t = ThreadOf(thread);
  return t == nullptr ? THREAD_PRIORITY_ERROR_RETURN : t->priority;
}

BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode) {
  const Thread* t = ThreadOf(thread);
  if (t == nullptr || exitCode == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  *exitCode = t->finished ? t->exitCode : STILL_ACTIVE;
  return TRUE;
}

HANDLE CreateEventA(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCSTR name) {
  if (ShouldFail("CreateEventA") || name != nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  auto event = std::make_shared<KernelEvent>();
  event->manualReset = manualReset != FALSE;
  event->signalled = initialState != FALSE;
  return NewHandle(Handle{HandleKind::Event, nullptr, 0, 0, event});
}

BOOL SetEvent(HANDLE handle) {
  const Handle* h = FindHandle(handle);
  if (h == nullptr || h->kind != HandleKind::Event) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  h->event->signalled = true;
  return TRUE;
}

// The waiting thread serves nothing: a thread that holds a hook must not wait this way.
DWORD WaitForSingleObject(HANDLE handle, DWORD ms) {
  Trace("WaitForSingleObject");
  std::function<bool()> signalled;
  if (Thread* t = ThreadOf(handle)) {
    if (t == &CurrentThread()) return WAIT_TIMEOUT;  // a thread never ends while it waits for itself
    signalled = [t] { return t->finished; };
  } else if (const Handle* h = FindHandle(handle); h != nullptr && h->kind == HandleKind::Event) {
    std::shared_ptr<KernelEvent> event = h->event;
    signalled = [event] { return event->signalled; };
  } else {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  std::optional<DWORD> deadline;
  if (ms != INFINITE) deadline = world().clock + ms;
  if (!Block(Wait{signalled, deadline, false, false, false})) return WAIT_TIMEOUT;
  if (const Handle* h = FindHandle(handle); h != nullptr && h->kind == HandleKind::Event && !h->event->manualReset)
    h->event->signalled = false;
  return WAIT_OBJECT_0;
}

DWORD GetLastError(void) { return CurrentThread().lastError; }
void SetLastError(DWORD error) { CurrentThread().lastError = error; }

void Sleep(DWORD milliseconds) { Busy(milliseconds); }
