// Event hooks (SetWinEventHook), out of context: the system queues each event for the thread
// that set the hook, which gets it while it looks at its message queue (GetMessageA,
// PeekMessageA and the loops built on them), as the documentation says ("the client thread that
// calls SetWinEventHook must have a message loop in order to receive events"; "for out-of-context
// events, the event is delivered on the same thread that called SetWinEventHook"). The sim raises
// the events Tavix asks for: EVENT_SYSTEM_FOREGROUND when a window becomes the foreground
// window, EVENT_OBJECT_FOCUS when one of ours takes the focus, and EVENT_OBJECT_LOCATIONCHANGE
// with OBJID_WINDOW when a window is moved or sized; a test raises any other (the cursor's own
// location changes, OBJID_CURSOR, come by the hundred). Wine 8 raises only the focus of these
// (tests/wine/known_differences.txt).
#include <deque>

#include "world.h"

using namespace sim::detail;

namespace {

struct EventHook {
  HWINEVENTHOOK handle;
  DWORD min;
  DWORD max;
  WINEVENTPROC proc;
  DWORD pid;
  DWORD flags;
};

struct Pending {
  HWINEVENTHOOK hook;
  DWORD event;
  HWND window;
  LONG object;
  LONG child;
  DWORD thread;
  DWORD time;
};

struct EventState {
  std::uintptr_t next = 0x50000;
  std::vector<EventHook> hooks;
  std::deque<Pending> pending;
};

EventState& state() {
  static EventState s;
  static const bool registered = (OnReset([] { s = EventState{}; }), true);
  (void)registered;
  return s;
}

constexpr DWORD ERROR_INVALID_HOOK_FILTER = 1426;
constexpr DWORD ERROR_INVALID_FILTER_PROC = 1427;
constexpr DWORD ERROR_HOOK_NEEDS_HMOD = 1428;

}  // namespace

namespace sim::detail {

void RaiseWinEvent(DWORD event, HWND window, LONG object, LONG child) {
  const Window* w = FindWindow(window);
  const DWORD pid = w != nullptr ? w->pid : SYSTEM_PROCESS_ID;
  const DWORD thread = w != nullptr ? w->tid : SYSTEM_PROCESS_ID + 1;
  for (const EventHook& hook : state().hooks) {
    if (event < hook.min || event > hook.max) continue;
    if (hook.pid != 0 && hook.pid != pid) continue;
    if ((hook.flags & WINEVENT_SKIPOWNPROCESS) && pid == OWN_PROCESS_ID) continue;
    state().pending.push_back({hook.handle, event, window, object, child, thread, Tick()});
  }
}

void DeliverWinEvents() {
  EventState& s = state();
  while (!s.pending.empty()) {
    const Pending p = s.pending.front();
    s.pending.pop_front();
    // A hook removed meanwhile gets nothing more.
    for (const EventHook& hook : s.hooks)
      if (hook.handle == p.hook) {
        hook.proc(p.hook, p.event, p.window, p.object, p.child, p.thread, p.time);
        break;
      }
  }
}

}  // namespace sim::detail

namespace sim {

void SetForeground(HWND window) {
  if (FindWindow(window) == nullptr || world().foreground == window) return;
  world().foreground = window;
  RaiseWinEvent(EVENT_SYSTEM_FOREGROUND, window, OBJID_WINDOW, CHILDID_SELF);
}

void MoveSceneWindow(HWND window, RECT rect) {
  Window* w = FindWindow(window);
  if (w == nullptr) return;
  w->rect = rect;
  RaiseWinEvent(EVENT_OBJECT_LOCATIONCHANGE, window, OBJID_WINDOW, CHILDID_SELF);
}

void RaiseEvent(DWORD event, HWND window, LONG object, LONG child) { RaiseWinEvent(event, window, object, child); }

int WinEventHookCount() { return static_cast<int>(state().hooks.size()); }

}  // namespace sim

HWINEVENTHOOK SetWinEventHook(DWORD eventMin, DWORD eventMax, HMODULE module, WINEVENTPROC proc, DWORD idProcess,
                              DWORD, DWORD flags) {
  if (ShouldFail("SetWinEventHook")) {
    SetLastError(ERROR_INVALID_HOOK_FILTER);
    return nullptr;
  }
  if (eventMin > eventMax) {
    SetLastError(ERROR_INVALID_HOOK_FILTER);
    return nullptr;
  }
  if (proc == nullptr) {
    SetLastError(ERROR_INVALID_FILTER_PROC);
    return nullptr;
  }
  // An in-context hook lives in a library mapped into the processes it watches.
  if ((flags & WINEVENT_INCONTEXT) && module == nullptr) {
    SetLastError(ERROR_HOOK_NEEDS_HMOD);
    return nullptr;
  }
  EventState& s = state();
  const auto handle = reinterpret_cast<HWINEVENTHOOK>(s.next);
  s.next += 4;
  s.hooks.push_back({handle, eventMin, eventMax, proc, idProcess, flags});
  return handle;
}

BOOL UnhookWinEvent(HWINEVENTHOOK hook) {
  Trace("UnhookWinEvent");
  auto& hooks = state().hooks;
  for (auto it = hooks.begin(); it != hooks.end(); ++it)
    if (it->handle == hook) {
      hooks.erase(it);
      return TRUE;
    }
  SetLastError(ERROR_INVALID_HANDLE);
  return FALSE;
}
