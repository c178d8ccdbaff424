// The low-level mouse hook chain and the input state it reports.
#include <algorithm>

#include "world.h"

using namespace sim::detail;

namespace {

// The longest a hook may take for an event before the system gives up on it: the most that
// systems since Windows 10 1709 allow for LowLevelHooksTimeout.
constexpr DWORD DEFAULT_HOOKS_TIMEOUT_MS = 1000;
DWORD g_hooksTimeoutMs = DEFAULT_HOOKS_TIMEOUT_MS;
const bool RESET_HOOKED = (OnReset([] { g_hooksTimeoutMs = DEFAULT_HOOKS_TIMEOUT_MS; }), true);

void Remove(HHOOK hook) {
  auto& hooks = world().hooks;
  hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [&](const Hook& h) { return h.handle == hook; }),
              hooks.end());
}

// Calls the hook on the thread that installed it: at once when that is the calling thread (it
// is waiting for messages, or is the test driving it), else by a message to that thread, which
// it takes when it next waits for messages; the event waits meanwhile, up to the time-out. False
// when the thread did not take it in time.
bool CallHook(const Hook& hook, std::size_t position, int code, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  World& w = world();
  auto call = [&w, &hook, position, code, wParam, lParam, &result] {
    const std::size_t saved = w.chainPos;
    w.chainPos = position;
    result = hook.proc(code, wParam, lParam);
    w.chainPos = saved;
  };
  Thread* owner = FindThread(hook.tid);
  if (owner == nullptr || owner == &CurrentThread()) {
    call();
    return true;
  }
  SentCall sent{call};
  return CallOn(*owner, sent, w.clock + g_hooksTimeoutMs, true);
}

// Runs the hook at the chain position; past the last hook the chain answers 0. What the second
// position is called with is what the next hook after the first sees.
LRESULT RunFrom(std::size_t position, int code, WPARAM wParam, LPARAM lParam) {
  World& w = world();
  ++w.chainSteps;
  if (position == 1 && !w.secondSaw && code == HC_ACTION && lParam != 0)
    w.secondSaw = sim::MouseEvent{static_cast<UINT>(wParam), *reinterpret_cast<MSLLHOOKSTRUCT*>(lParam)};
  if (position >= w.hooks.size()) return 0;
  const Hook hook = w.hooks[position];
  MSLLHOOKSTRUCT original{};
  if (lParam != 0) original = *reinterpret_cast<MSLLHOOKSTRUCT*>(lParam);
  const DWORD started = w.clock;
  const std::size_t stepsBefore = w.chainSteps;
  LRESULT result = 0;
  const bool answered = CallHook(hook, position, code, wParam, lParam, result);
  if (!answered || w.clock - started > g_hooksTimeoutMs) {
    // Windows 7 and later remove a hook that ran past the time-out, silently; the event went on
    // down the chain as it was when time ran out, whatever the late hook made of it.
    Remove(hook.handle);
    result = 0;
    if (w.chainSteps == stepsBefore && lParam != 0) {
      *reinterpret_cast<MSLLHOOKSTRUCT*>(lParam) = original;
      // The hook after the removed first one is the next hook, and gets the event as it came.
      if (position == 0 && !w.hooks.empty() && !w.secondSaw && code == HC_ACTION)
        w.secondSaw = sim::MouseEvent{static_cast<UINT>(wParam), original};
      result = RunFrom(position, code, wParam, lParam);
    }
  }
  return result;
}

}  // namespace

HHOOK SetWindowsHookExA(int idHook, HOOKPROC proc, HINSTANCE, DWORD threadId) {
  if (ShouldFail("SetWindowsHookExA") || idHook != WH_MOUSE_LL || proc == nullptr || threadId != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  HHOOK handle = reinterpret_cast<HHOOK>(world().nextHook);
  world().nextHook += 4;
  world().hooks.insert(world().hooks.begin(), Hook{proc, handle, GetCurrentThreadId()});
  return handle;
}

LRESULT CallNextHookEx(HHOOK, int code, WPARAM wParam, LPARAM lParam) {
  Trace("CallNextHookEx");
  return RunFrom(world().chainPos + 1, code, wParam, lParam);
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
  Trace("UnhookWindowsHookEx");
  auto& hooks = world().hooks;
  auto it = std::find_if(hooks.begin(), hooks.end(), [&](const Hook& h) { return h.handle == hook; });
  if (it == hooks.end()) {
    SetLastError(1404);  // ERROR_INVALID_HOOK_HANDLE
    return FALSE;
  }
  hooks.erase(it);
  return TRUE;
}

namespace {

// Inside the confinement, whose right and bottom edges lie outside it (measured under Wine: with
// 0,0-640,91 the cursor stops at 639,90).
POINT Confined(POINT point) {
  const std::optional<RECT>& clip = world().clip;
  if (!clip) return point;
  point.x = std::clamp(point.x, clip->left, std::max(clip->left, clip->right - 1));
  point.y = std::clamp(point.y, clip->top, std::max(clip->top, clip->bottom - 1));
  return point;
}

}  // namespace

// As documented, a position outside the confinement is adjusted into it; the result is still
// TRUE. What an observer sees is where the cursor ends up.
BOOL SetCursorPos(int x, int y) {
  Trace("SetCursorPos");
  world().cursor = Confined({x, y});
  const POINT now = world().cursor;
  Record(sim::Effect::Cursor, nullptr, 0, static_cast<WPARAM>(now.x), static_cast<LPARAM>(now.y));
  return TRUE;
}

// Confining moves a cursor outside the rectangle into it at once (measured under Wine; the
// documentation speaks of the positions after the call). Null frees it.
BOOL ClipCursor(const RECT* rect) {
  World& w = world();
  if (rect == nullptr) {
    w.clip.reset();
    return TRUE;
  }
  w.clip = *rect;
  w.cursor = Confined(w.cursor);
  return TRUE;
}

BOOL GetCursorPos(LPPOINT point) {
  // Fails on a desktop the caller cannot read, as while the workstation is locked.
  if (ShouldFail("GetCursorPos")) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (point == nullptr) return FALSE;
  *point = world().cursor;
  return TRUE;
}

// The hooks run while SendInput is inside the call, on the caller's thread when it is the one
// that installed them: a program that injects from its own message loop meets its own hook
// (measured under Wine: SendInput returns only after the hooks have handled the event).
UINT SendInput(UINT cInputs, LPINPUT pInputs, int cbSize) {
  if (ShouldFail("SendInput")) return 0;
  if (cbSize != static_cast<int>(sizeof(INPUT)) || pInputs == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  UINT inserted = 0;
  for (UINT i = 0; i < cInputs; ++i) {
    const INPUT& input = pInputs[i];
    const DWORD kind = input.type == INPUT_MOUSE ? input.mi.dwFlags : 0;
    if (kind != MOUSEEVENTF_WHEEL && kind != MOUSEEVENTF_HWHEEL) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return inserted;
    }
    const UINT msg = kind == MOUSEEVENTF_WHEEL ? WM_MOUSEWHEEL : WM_MOUSEHWHEEL;
    // The delta is a signed amount in the 32 bits; the hooks and the message carry its low 16.
    const DWORD mouseData = static_cast<DWORD>(LOWORD(input.mi.mouseData)) << 16;
    const POINT at = world().cursor;
    const sim::InjectResult result = sim::InjectWith(msg, at, mouseData, LLMHF_INJECTED, input.mi.dwExtraInfo);
    if (!result.swallowed)
      Record(sim::Effect::Input, WindowFromPoint(at), msg, mouseData, MAKELPARAM(at.x, at.y));
    ++inserted;
  }
  return inserted;
}

namespace sim {

InjectResult Inject(UINT msg, POINT pt, DWORD mouseData) { return InjectWith(msg, pt, mouseData, 0, 0); }

InjectResult InjectWith(UINT msg, POINT pt, DWORD mouseData, DWORD flags, ULONG_PTR extraInfo) {
  World& w = world();
  MSLLHOOKSTRUCT rec{};
  rec.pt = pt;
  rec.mouseData = mouseData;
  rec.flags = flags;
  rec.time = w.clock;
  rec.dwExtraInfo = extraInfo;
  const MouseEvent injected{msg, rec};
  w.secondSaw.reset();
  InjectResult result;
  // UIPI: our hooks get no input meant for a window of a process above our integrity level.
  const HWND under = WindowAt(pt);
  if (!AboveOwnIntegrity(under)) result.result = RunFrom(0, HC_ACTION, msg, reinterpret_cast<LPARAM>(&rec));
  result.swallowed = result.result != 0;
  result.nextHook = w.secondSaw;
  if (!result.swallowed) {
    result.received = injected;
    // The event as it came reaches the system: a move moves the cursor to its own point.
    if (injected.msg == WM_MOUSEMOVE) w.cursor = Confined(injected.rec.pt);
  }
  InputCame(injected.msg, injected.rec, result.swallowed);
  return result;
}

InjectResult MoveMouse(int dx, int dy) {
  const POINT from = world().cursor;
  return Inject(WM_MOUSEMOVE, Confined({from.x + dx, from.y + dy}));
}

LRESULT CallFirstHook(int code, WPARAM wParam, LPARAM lParam) {
  world().secondSaw.reset();
  return RunFrom(0, code, wParam, lParam);
}

int InstalledHookCount() { return static_cast<int>(world().hooks.size()); }

void DropHooks() { world().hooks.clear(); }

void SetLowLevelHooksTimeout(DWORD ms) { g_hooksTimeoutMs = ms; }

POINT CursorPos() { return world().cursor; }

}  // namespace sim
