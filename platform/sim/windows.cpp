// The window tree: scene windows, hit testing, enumeration, geometry and activation.
#include <algorithm>
#include <cstring>

#include "world.h"

using namespace sim::detail;

namespace {

// Coordinates are 32-bit ints, and the system's arithmetic on them wraps as the processor's
// does: a window more than INT_MAX wide gives a wrapped client size, not an overflow.
LONG Minus(LONG a, LONG b) { return static_cast<LONG>(static_cast<DWORD>(a) - static_cast<DWORD>(b)); }

bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// Children in Z order, topmost first: creation order, as a dialog's controls follow their template.
std::vector<HWND> ChildrenOf(HWND parent) {
  std::vector<HWND> children;
  for (auto& [value, w] : world().windows)
    if (w.alive && w.parent == parent && (w.style & WS_CHILD)) children.push_back(ToHwnd(value));
  return children;
}

HWND DeepestAt(HWND window, POINT point) {
  for (HWND child : ChildrenOf(window)) {
    const Window* c = FindWindow(child);
    if (!(c->style & WS_VISIBLE) || !Contains(c->rect, point)) continue;
    return (c->style & WS_DISABLED) ? window : DeepestAt(child, point);
  }
  return window;
}

bool EnumTree(HWND parent, WNDENUMPROC callback, LPARAM lParam) {
  for (HWND child : ChildrenOf(parent)) {
    if (!FindWindow(child)) continue;
    if (!callback(child, lParam)) return false;
    if (!EnumTree(child, callback, lParam)) return false;
  }
  return true;
}

}  // namespace

namespace sim {

HWND CreateSceneWindow(const WindowSpec& spec) {
  World& w = world();
  HWND handle = ToHwnd(w.nextWindow);
  const auto reused = w.windows.find(Value(spec.reuse));
  if (reused != w.windows.end()) {
    if (reused->second.alive) throw std::logic_error("a handle is reused only once its window is gone");
    handle = spec.reuse;
    w.windows.erase(reused);
    std::erase(w.topLevel, handle);
  } else {
    w.nextWindow += 2;
  }
  Window window;
  window.cls = spec.cls;
  window.text = FromAnsi(spec.text.c_str());
  window.style = spec.style;
  window.rect = spec.rect;
  window.parent = spec.parent;
  window.owner = spec.owner;
  window.id = spec.id;
  DWORD pid = spec.pid;
  if (pid == 0 && spec.parent != nullptr)
    if (const Window* p = FindWindow(spec.parent)) pid = p->pid;
  window.pid = pid == 0 ? OWN_PROCESS_ID : pid;
  window.tid = window.pid + 1;
  if (spec.parent != nullptr) window.style |= WS_CHILD;
  w.windows.emplace(Value(handle), std::move(window));
  if (spec.parent == nullptr) w.topLevel.insert(w.topLevel.begin(), handle);
  return handle;
}

void SetWindowVisible(HWND window, bool visible) {
  if (Window* w = FindWindow(window)) w->style = visible ? (w->style | WS_VISIBLE) : (w->style & ~WS_VISIBLE);
}

// The system activates another window when the foreground one goes: the topmost visible
// top-level window left, else the desktop.
void DestroySceneWindow(HWND window) {
  for (HWND child : ChildrenOf(window)) DestroySceneWindow(child);
  if (Window* w = FindWindow(window)) w->alive = false;
  if (world().foreground != window) return;
  HWND next = world().desktop;
  for (HWND top : world().topLevel) {
    const Window* t = FindWindow(top);
    if (t != nullptr && (t->style & WS_VISIBLE)) {
      next = top;
      break;
    }
  }
  world().foreground = next;
  RaiseWinEvent(EVENT_SYSTEM_FOREGROUND, next, OBJID_WINDOW, CHILDID_SELF);
}

void SetOwner(HWND window, HWND owner) {
  if (Window* w = FindWindow(window)) w->owner = owner;
}

void SetScreenSize(int width, int height) {
  FindWindow(world().desktop)->rect = {0, 0, width, height};
}

void SetSendResponder(HWND window, std::function<LRESULT(UINT, WPARAM, LPARAM)> responder) {
  if (Window* w = FindWindow(window)) w->responder = std::move(responder);
}

void SetHung(HWND window, bool hung) {
  if (Window* w = FindWindow(window)) w->hung = hung;
}

void SetAnswerDelay(HWND window, DWORD ms) {
  if (Window* w = FindWindow(window)) w->answerDelay = ms;
}

}  // namespace sim

// Hidden windows are passed over, and disabled children; a disabled top-level window is hit, as
// on the real system (that is how a click on an application's disabled main window reaches it).
// Where no window is, the desktop window is; off the screen there is none, the null answer the
// documentation gives when no window is at the point (as measured under Wine; FailNext gives it
// anywhere).
HWND WindowFromPoint(POINT point) {
  if (ShouldFail("WindowFromPoint")) return nullptr;
  return WindowAt(point);
}

HWND sim::detail::WindowAt(POINT point) {
  for (HWND top : world().topLevel) {
    const Window* w = FindWindow(top);
    if (w == nullptr || !(w->style & WS_VISIBLE) || !Contains(w->rect, point)) continue;
    return DeepestAt(top, point);
  }
  const Window* desktop = FindWindow(world().desktop);
  return Contains(desktop->rect, point) ? world().desktop : nullptr;
}

HWND GetParent(HWND window) {
  Trace("GetParent");
  const Window* w = FindWindow(window);
  if (w == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if (w->style & WS_CHILD) return w->parent;
  if (w->style & WS_POPUP) return w->owner;
  return nullptr;
}

// GA_ROOT only, the one the program asks for. The desktop window has no ancestor, as documented.
HWND GetAncestor(HWND window, UINT flags) {
  Trace("GetAncestor");
  const Window* w = FindWindow(window);
  if (w == nullptr || window == world().desktop || flags != GA_ROOT) return nullptr;
  while (w->style & WS_CHILD) {
    const Window* parent = FindWindow(w->parent);
    if (parent == nullptr) break;
    window = w->parent;
    w = parent;
  }
  return window;
}

HWND GetWindow(HWND window, UINT command) {
  const Window* w = FindWindow(window);
  if (w == nullptr) return nullptr;
  return command == GW_OWNER ? w->owner : nullptr;
}

LONG GetWindowLongA(HWND window, int index) {
  const Window* w = FindWindow(window);
  if (w == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (ShouldFail("GetWindowLongA")) {
    SetLastError(ERROR_ACCESS_DENIED);
    return 0;
  }
  switch (index) {
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    case GWL_ID: return w->id;
    default: break;
  }
  if (index >= 0) {
    // Extra bytes are 32-bit fields for the LONG functions, as on 32-bit Windows.
    if (static_cast<std::size_t>(index) + sizeof(LONG) > w->extra.size()) {
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
    }
    LONG value = 0;
    std::memcpy(&value, w->extra.data() + index, sizeof value);
    return value;
  }
  return static_cast<LONG>(GetWindowLongPtrA(window, index));
}

int GetClassNameA(HWND window, LPSTR className, int size) {
  const Window* w = FindWindow(window);
  if (w == nullptr || className == nullptr || size <= 0) {
    SetLastError(w == nullptr ? ERROR_INVALID_WINDOW_HANDLE : 87);
    return 0;
  }
  if (ShouldFail("GetClassNameA")) {
    SetLastError(ERROR_ACCESS_DENIED);  // the buffer is left as it was
    return 0;
  }
  const int n = std::min(static_cast<int>(w->cls.size()), size - 1);
  std::memcpy(className, w->cls.data(), static_cast<std::size_t>(n));
  className[n] = '\0';
  return n;
}

BOOL IsWindowEnabled(HWND window) {
  Trace("IsWindowEnabled");
  const Window* w = FindWindow(window);
  return w != nullptr && !(w->style & WS_DISABLED);
}

BOOL IsWindowVisible(HWND window) {
  for (const Window* w = FindWindow(window); w != nullptr; w = FindWindow(w->parent)) {
    if (!(w->style & WS_VISIBLE)) return FALSE;
    if (!(w->style & WS_CHILD)) return TRUE;
  }
  return FALSE;
}

BOOL IsWindow(HWND window) {
  Trace("IsWindow");
  return FindWindow(window) != nullptr;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM lParam) {
  Trace("EnumChildWindows");
  // A null parent means the top-level windows, as EnumWindows gives them.
  if (parent == nullptr) return EnumWindows(callback, lParam);
  if (parent != world().desktop && FindWindow(parent) == nullptr) return FALSE;
  EnumTree(parent, callback, lParam);
  return TRUE;
}

BOOL EnumWindows(WNDENUMPROC callback, LPARAM lParam) {
  const std::vector<HWND> tops = world().topLevel;
  for (HWND top : tops)
    if (FindWindow(top) && !callback(top, lParam)) return TRUE;
  return TRUE;
}

DWORD GetWindowThreadProcessId(HWND window, LPDWORD processId) {
  Trace("GetWindowThreadProcessId");
  const Window* w = FindWindow(window);
  if (w == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (processId != nullptr) *processId = w->pid;
  return w->tid;
}

BOOL GetWindowRect(HWND window, LPRECT rect) {
  if (rect == nullptr) return FALSE;
  const Window* w = FindWindow(window);
  if (w == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  *rect = w->rect;
  return TRUE;
}

BOOL GetClientRect(HWND window, LPRECT rect) {
  RECT r;
  if (!GetWindowRect(window, &r)) return FALSE;
  *rect = {0, 0, Minus(r.right, r.left), Minus(r.bottom, r.top)};
  return TRUE;
}

HWND GetDesktopWindow(void) { return world().desktop; }
HWND GetForegroundWindow(void) { return world().foreground; }
HWND GetActiveWindow(void) { return world().active; }
HWND GetFocus(void) { return world().focus; }

BOOL SetForegroundWindow(HWND window) {
  Trace("SetForegroundWindow");
  if (FindWindow(window) == nullptr) return FALSE;
  Record(sim::Effect::Foreground, window, 0, 0, 0);
  const bool changed = world().foreground != window;
  world().foreground = window;
  if (changed) RaiseWinEvent(EVENT_SYSTEM_FOREGROUND, window, OBJID_WINDOW, CHILDID_SELF);
  return TRUE;
}

BOOL IsZoomed(HWND window) {
  const Window* w = FindWindow(window);
  return w != nullptr && (w->style & WS_MAXIMIZE) != 0;
}

// The shell makes its desktop window, of the class "Progman", when it starts.
HWND GetShellWindow(void) {
  for (HWND top : world().topLevel) {
    const Window* t = FindWindow(top);
    if (t != nullptr && t->cls == "Progman") return top;
  }
  return nullptr;
}

HWND SetActiveWindow(HWND window) {
  HWND previous = world().active;
  if (FindWindow(window) == nullptr) return nullptr;
  world().active = window;
  return previous;
}

BOOL BringWindowToTop(HWND window) {
  if (FindWindow(window) == nullptr) return FALSE;
  auto& tops = world().topLevel;
  auto it = std::find(tops.begin(), tops.end(), window);
  if (it != tops.end()) std::rotate(tops.begin(), it, it + 1);
  return TRUE;
}

HWND SetFocus(HWND window) {
  HWND previous = world().focus;
  if (window != nullptr && FindWindow(window) == nullptr) return nullptr;
  world().focus = window;
  if (window != nullptr && window != previous) RaiseWinEvent(EVENT_OBJECT_FOCUS, window, OBJID_CLIENT, CHILDID_SELF);
  return previous;
}
