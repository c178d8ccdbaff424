// Our own windows: classes, creation and destruction with their messages, the default window
// procedure, window text, showing, finding and the window longs. Scene windows (windows.cpp)
// are other programs' windows and have no procedure; the functions here serve both.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "world.h"

using namespace sim::detail;

namespace {

std::string Upper(const char* text) {
  std::string s = text ? text : "";
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool SameText(const std::string& a, const char* b) { return Upper(a.c_str()) == Upper(b); }

std::map<std::string, WindowClass>& SystemClasses() {
  static std::map<std::string, WindowClass> classes;
  return classes;
}

ATOM& NextSystemAtom() {
  static ATOM next = 0xC800;
  return next;
}

std::vector<HWND> ChildrenOf(HWND parent) {
  std::vector<HWND> children;
  for (auto& [value, w] : world().windows)
    if (w.alive && w.parent == parent && (w.style & WS_CHILD)) children.push_back(ToHwnd(value));
  return children;
}

std::vector<HWND> OwnedBy(HWND owner) {
  std::vector<HWND> owned;
  for (auto& [value, w] : world().windows)
    if (w.alive && !w.destroying && w.owner == owner && !(w.style & WS_CHILD)) owned.push_back(ToHwnd(value));
  return owned;
}

HWND RootOf(HWND window) {
  for (Window* w = FindWindow(window); w != nullptr && (w->style & WS_CHILD); w = FindWindow(w->parent))
    window = w->parent;
  return window;
}

// WM_DESTROY goes to the window first, then down through its children.
void SendDestroy(HWND window) {
  CallProc(window, WM_DESTROY, 0, 0);
  for (HWND child : ChildrenOf(window))
    if (FindWindow(child)) SendDestroy(child);
}

// WM_NCDESTROY comes from the leaves up; then the window is gone, with its queued messages.
void Free(HWND window) {
  for (HWND child : ChildrenOf(window))
    if (FindWindow(child)) Free(child);
  CallProc(window, WM_NCDESTROY, 0, 0);
  Window* w = FindWindow(window);
  if (w == nullptr) return;
  w->alive = false;
  World& wd = world();
  auto& q = wd.posted;
  q.erase(std::remove_if(q.begin(), q.end(), [&](const MSG& m) { return m.hwnd == window; }), q.end());
  auto& tops = wd.topLevel;
  tops.erase(std::remove(tops.begin(), tops.end(), window), tops.end());
  if (wd.foreground == window) wd.foreground = nullptr;
  if (wd.active == window) wd.active = nullptr;
  if (wd.focus == window) wd.focus = nullptr;
}

// Scene windows' texts are kept as given; ours as their messages carry them.
void SetText(Window& w, const void* text) { w.text = TextArg(text); }


bool ExtraSlot(Window& w, int index, std::size_t width) {
  return index >= 0 && static_cast<std::size_t>(index) + width <= w.extra.size();
}

}  // namespace

namespace sim::detail {

Window* FindOwnWindow(HWND window) {
  Window* w = FindWindow(window);
  return w != nullptr && w->proc != nullptr ? w : nullptr;
}

LRESULT CallProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = FindOwnWindow(window);
  if (w == nullptr) return 0;
  WNDPROC proc = w->proc;
  return proc(window, message, wParam, lParam);
}

void RegisterSystemClass(const WindowClass& windowClass) {
  WindowClass c = windowClass;
  const std::string key = Upper(c.name.c_str());
  auto it = SystemClasses().find(key);
  c.atom = it != SystemClasses().end() ? it->second.atom : NextSystemAtom()++;
  SystemClasses()[key] = c;
}

const WindowClass* FindClass(LPCSTR className) {
  if (className == nullptr) return nullptr;
  if (IS_INTRESOURCE(className)) {
    const ATOM atom = static_cast<ATOM>(Value(className));
    for (auto& [key, c] : world().classes)
      if (c.atom == atom) return &c;
    for (auto& [key, c] : SystemClasses())
      if (c.atom == atom) return &c;
    return nullptr;
  }
  const std::string key = Upper(className);
  auto it = world().classes.find(key);
  if (it != world().classes.end()) return &it->second;
  auto sys = SystemClasses().find(key);
  return sys != SystemClasses().end() ? &sys->second : nullptr;
}

}  // namespace sim::detail

namespace sim {

int LastShowCommand(HWND window) {
  const Window* w = FindWindow(window);
  return w == nullptr ? -1 : w->lastShow;
}

}  // namespace sim

ATOM RegisterClassA(const WNDCLASSA* wc) {
  if (ShouldFail("RegisterClassA")) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  if (wc == nullptr || wc->lpszClassName == nullptr || IS_INTRESOURCE(wc->lpszClassName) ||
      *wc->lpszClassName == '\0' || wc->lpfnWndProc == nullptr || wc->cbClsExtra < 0 || wc->cbWndExtra < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::string key = Upper(wc->lpszClassName);
  if (world().classes.count(key)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  WindowClass c;
  c.name = wc->lpszClassName;
  c.style = wc->style;
  c.proc = wc->lpfnWndProc;
  c.clsExtra = wc->cbClsExtra;
  c.wndExtra = wc->cbWndExtra;
  c.instance = wc->hInstance;
  c.icon = wc->hIcon;
  c.cursor = wc->hCursor;
  c.background = wc->hbrBackground;
  if (wc->lpszMenuName != nullptr && !IS_INTRESOURCE(wc->lpszMenuName)) c.menuName = wc->lpszMenuName;
  c.atom = world().nextAtom++;
  world().classes[key] = c;
  return c.atom;
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE) {
  const WindowClass* c = FindClass(className);
  if (c == nullptr || !world().classes.count(Upper(c->name.c_str()))) {
    SetLastError(1411);  // ERROR_CLASS_DOES_NOT_EXIST
    return FALSE;
  }
  const std::string name = c->name;
  for (auto& [value, w] : world().windows)
    if (w.alive && SameText(w.className, name.c_str())) {
      SetLastError(1412);  // ERROR_CLASS_HAS_WINDOWS
      return FALSE;
    }
  world().classes.erase(Upper(name.c_str()));
  return TRUE;
}

BOOL GetClassInfoA(HINSTANCE, LPCSTR className, LPWNDCLASSA out) {
  const WindowClass* c = FindClass(className);
  if (c == nullptr || out == nullptr) {
    SetLastError(1411);  // ERROR_CLASS_DOES_NOT_EXIST
    return FALSE;
  }
  out->style = c->style;
  out->lpfnWndProc = c->proc;
  out->cbClsExtra = c->clsExtra;
  out->cbWndExtra = c->wndExtra;
  out->hInstance = c->instance;
  out->hIcon = c->icon;
  out->hCursor = c->cursor;
  out->hbrBackground = c->background;
  out->lpszMenuName = c->menuName.empty() ? nullptr : c->menuName.c_str();
  out->lpszClassName = className;
  return TRUE;
}

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  if (ShouldFail("CreateWindowExA")) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  const WindowClass* c = FindClass(className);
  if (c == nullptr) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  Window* p = parent != nullptr ? FindWindow(parent) : nullptr;
  if (parent != nullptr && p == nullptr && parent != world().desktop) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if ((style & WS_CHILD) && parent == nullptr) {
    SetLastError(ERROR_TLW_WITH_WSCHILD);
    return nullptr;
  }
  World& wd = world();
  HWND handle = ToHwnd(wd.nextWindow);
  wd.nextWindow += 2;

  Window w;
  w.cls = c->name;
  w.className = c->name;
  w.style = style;
  w.exStyle = exStyle;
  w.proc = c->proc;
  w.instance = instance;
  w.pid = sim::OWN_PROCESS_ID;
  w.tid = GetCurrentThreadId();
  w.extra.assign(static_cast<std::size_t>(c->wndExtra), 0);
  // Child coordinates are relative to the parent's client area, which here is its whole rectangle.
  const bool child = (style & WS_CHILD) != 0;
  if (!child && x == CW_USEDEFAULT) x = 0, y = 0;
  if (!child && width == CW_USEDEFAULT) width = 640, height = 480;
  LONG left = x, top = y;
  if (child && p != nullptr) left += p->rect.left, top += p->rect.top;
  w.rect = {left, top, left + width, top + height};
  if (child) {
    w.parent = parent;
    w.id = static_cast<int>(Value(menu));
  } else {
    // A top-level window's "parent" is its owner, and an owner is always a top-level window.
    w.owner = parent == wd.desktop ? nullptr : RootOf(parent);
    w.menu = menu;
  }
  wd.windows.emplace(Value(handle), std::move(w));
  if (!child) wd.topLevel.insert(wd.topLevel.begin(), handle);

  CREATESTRUCTA cs{};
  cs.lpCreateParams = param;
  cs.hInstance = instance;
  cs.hMenu = menu;
  cs.hwndParent = parent;
  cs.cy = height;
  cs.cx = width;
  cs.y = y;
  cs.x = x;
  cs.style = static_cast<LONG>(style);
  cs.lpszName = windowName;
  cs.lpszClass = className;
  cs.dwExStyle = exStyle;
  if (!CallProc(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    if (FindWindow(handle)) Free(handle);
    SetLastError(ERROR_SUCCESS);
    return nullptr;
  }
  if (CallProc(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(handle);
    SetLastError(ERROR_SUCCESS);
    return nullptr;
  }
  Window* made = FindWindow(handle);
  if (made == nullptr) return nullptr;
  if (made->style & WS_VISIBLE) CallProc(handle, WM_SHOWWINDOW, TRUE, 0);
  return handle;
}

BOOL DestroyWindow(HWND window) {
  Window* w = FindWindow(window);
  if (w == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (w->pid != sim::OWN_PROCESS_ID) {
    SetLastError(ERROR_ACCESS_DENIED);  // another thread's window
    return FALSE;
  }
  if (w->destroying) return TRUE;
  w->destroying = true;
  // Owned windows go first, then the window hides, gets WM_DESTROY (before its children) and
  // WM_NCDESTROY (after them).
  for (HWND owned : OwnedBy(window))
    if (FindWindow(owned)) DestroyWindow(owned);
  if ((w = FindWindow(window)) == nullptr) return TRUE;
  if (w->style & WS_VISIBLE) {
    w->style &= ~static_cast<DWORD>(WS_VISIBLE);
    CallProc(window, WM_SHOWWINDOW, FALSE, 0);
  }
  SendDestroy(window);
  if (FindWindow(window)) Free(window);
  return TRUE;
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = FindWindow(window);
  if (w == nullptr) return 0;
  switch (message) {
    case WM_NCCREATE: {
      const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      if (cs != nullptr && cs->lpszName != nullptr && !IS_INTRESOURCE(cs->lpszName)) SetText(*w, cs->lpszName);
      return TRUE;
    }
    case WM_SETTEXT:
      SetText(*w, reinterpret_cast<const void*>(lParam));
      return TRUE;
    case WM_GETTEXT:
      return CopyTextOut(w->text, wParam, reinterpret_cast<void*>(lParam));
    case WM_GETTEXTLENGTH:
      return TextLength(w->text);
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_SYSCOMMAND:
      // A window disabled under a modal dialog takes no system command, the close command
      // included (as measured under Wine).
      if (w->style & WS_DISABLED) return 0;
      switch (wParam & 0xFFF0) {
        case SC_CLOSE: CallProc(window, WM_CLOSE, 0, 0); return 0;
        case SC_MINIMIZE: ShowWindow(window, SW_MINIMIZE); return 0;
        case SC_MAXIMIZE: ShowWindow(window, SW_MAXIMIZE); return 0;
        case SC_RESTORE: ShowWindow(window, SW_RESTORE); return 0;
        case SC_KEYMENU:
          if (lParam == ' ') TrackWindowMenu(window);
          return 0;
        default: return 0;
      }
    default:
      return 0;
  }
}

LRESULT CallWindowProcA(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc == nullptr ? 0 : proc(window, message, wParam, lParam);
}

BOOL ShowWindow(HWND window, int command) {
  Window* w = FindWindow(window);
  if (w == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  const bool wasVisible = (w->style & WS_VISIBLE) != 0;
  w->lastShow = command;
  bool activate = false;
  switch (command) {
    case SW_HIDE:
      w->style &= ~static_cast<DWORD>(WS_VISIBLE);
      if (world().active == window) world().active = nullptr;
      if (world().foreground == window) world().foreground = nullptr;
      break;
    case SW_SHOWMINNOACTIVE:
    case SW_MINIMIZE:  // minimises and activates the next window: never this one
      w->style = (w->style | WS_VISIBLE | WS_MINIMIZE) & ~static_cast<DWORD>(WS_MAXIMIZE);
      if (world().active == window) world().active = nullptr;
      break;
    case SW_SHOWMINIMIZED:
      w->style = (w->style | WS_VISIBLE | WS_MINIMIZE) & ~static_cast<DWORD>(WS_MAXIMIZE);
      activate = true;
      break;
    case SW_SHOWMAXIMIZED:
      w->style = (w->style | WS_VISIBLE | WS_MAXIMIZE) & ~static_cast<DWORD>(WS_MINIMIZE);
      activate = true;
      break;
    case SW_SHOWNA:
      w->style |= WS_VISIBLE;
      break;
    case SW_SHOWNOACTIVATE:
      w->style = (w->style | WS_VISIBLE) & ~static_cast<DWORD>(WS_MINIMIZE | WS_MAXIMIZE);
      break;
    case SW_SHOW:
      w->style |= WS_VISIBLE;
      activate = true;
      break;
    default:  // SW_SHOWNORMAL, SW_RESTORE and the rest
      w->style = (w->style | WS_VISIBLE) & ~static_cast<DWORD>(WS_MINIMIZE | WS_MAXIMIZE);
      activate = true;
      break;
  }
  const bool nowVisible = (w->style & WS_VISIBLE) != 0;
  if (activate && !(w->style & WS_CHILD)) world().active = window;
  if (nowVisible != wasVisible) CallProc(window, WM_SHOWWINDOW, nowVisible ? TRUE : FALSE, 0);
  return wasVisible ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND window) { return FindWindow(window) != nullptr; }

BOOL IsIconic(HWND window) {
  const Window* w = FindWindow(window);
  return w != nullptr && (w->style & WS_MINIMIZE) != 0;
}

BOOL IsChild(HWND parent, HWND window) {
  for (const Window* w = FindWindow(window); w != nullptr && (w->style & WS_CHILD); w = FindWindow(w->parent))
    if (w->parent == parent) return TRUE;
  return FALSE;
}

namespace {

// A text set through the window's WM_SETTEXT (ours) or kept by the system (another program's).
BOOL SetWindowTextAs(bool wide, HWND window, const void* text) {
  TextCall call(wide);
  if (FindOwnWindow(window)) return CallProc(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
  Window* w = FindWindow(window);
  if (w == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  SetText(*w, text);
  return TRUE;
}

int GetWindowTextAs(bool wide, HWND window, void* text, int size) {
  TextCall call(wide);
  if (size > 0) CopyTextOut(std::string(), static_cast<WPARAM>(size), text);
  if (FindOwnWindow(window))
    return static_cast<int>(CallProc(window, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(text)));
  const Window* w = FindWindow(window);
  if (w == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // Another program's window: the system answers with the caption it keeps.
  return size <= 0 ? 0 : static_cast<int>(CopyTextOut(w->text, static_cast<WPARAM>(size), text));
}

}  // namespace

BOOL SetWindowTextA(HWND window, LPCSTR text) { return SetWindowTextAs(false, window, text); }
BOOL SetWindowTextW(HWND window, LPCWSTR text) { return SetWindowTextAs(true, window, text); }
int GetWindowTextA(HWND window, LPSTR text, int size) { return GetWindowTextAs(false, window, text, size); }
int GetWindowTextW(HWND window, LPWSTR text, int size) { return GetWindowTextAs(true, window, text, size); }

HWND FindWindowA(LPCSTR className, LPCSTR windowName) {
  std::string wanted;
  if (className != nullptr) {
    if (IS_INTRESOURCE(className)) {
      const WindowClass* c = FindClass(className);
      if (c == nullptr) return nullptr;
      wanted = c->name;
    } else {
      wanted = className;
    }
  }
  for (HWND top : world().topLevel) {
    const Window* w = FindWindow(top);
    if (w == nullptr) continue;
    if (className != nullptr && !SameText(w->cls, wanted.c_str())) continue;
    if (windowName != nullptr && !SameText(w->text, FromAnsi(windowName).c_str())) continue;
    return top;
  }
  SetLastError(2);  // ERROR_FILE_NOT_FOUND, as the system gives when nothing matches
  return nullptr;
}

LONG_PTR GetWindowLongPtrA(HWND window, int index) {
  Window* w = FindWindow(window);
  if (w == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  switch (index) {
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    case GWL_ID: return w->id;
    case GWLP_USERDATA: return w->userData;
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    default: break;
  }
  if (!ExtraSlot(*w, index, sizeof(LONG_PTR))) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  LONG_PTR value = 0;
  std::memcpy(&value, w->extra.data() + index, sizeof value);
  return value;
}

LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value) {
  Window* w = FindWindow(window);
  if (w == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (w->pid != sim::OWN_PROCESS_ID && index != GWL_STYLE && index != GWL_EXSTYLE) {
    SetLastError(ERROR_ACCESS_DENIED);
    return 0;
  }
  LONG_PTR previous = 0;
  switch (index) {
    case GWL_STYLE:
      previous = static_cast<LONG>(w->style);
      w->style = static_cast<DWORD>(value);
      return previous;
    case GWL_EXSTYLE:
      previous = static_cast<LONG>(w->exStyle);
      w->exStyle = static_cast<DWORD>(value);
      return previous;
    case GWL_ID:
      previous = w->id;
      w->id = static_cast<int>(value);
      return previous;
    case GWLP_USERDATA:
      previous = w->userData;
      w->userData = value;
      return previous;
    case GWLP_WNDPROC:
      previous = reinterpret_cast<LONG_PTR>(w->proc);
      if (value != 0) w->proc = reinterpret_cast<WNDPROC>(value);
      return previous;
    case GWLP_HINSTANCE:
      previous = reinterpret_cast<LONG_PTR>(w->instance);
      w->instance = reinterpret_cast<HINSTANCE>(value);
      return previous;
    default:
      break;
  }
  if (!ExtraSlot(*w, index, sizeof(LONG_PTR))) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  std::memcpy(&previous, w->extra.data() + index, sizeof previous);
  std::memcpy(w->extra.data() + index, &value, sizeof value);
  return previous;
}

LONG SetWindowLongA(HWND window, int index, LONG value) {
  Window* w = FindWindow(window);
  if (w != nullptr && index >= 0) {
    // Extra bytes are 32-bit fields for the LONG functions, as on 32-bit Windows.
    if (!ExtraSlot(*w, index, sizeof(LONG))) {
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
    }
    LONG previous = 0;
    std::memcpy(&previous, w->extra.data() + index, sizeof previous);
    std::memcpy(w->extra.data() + index, &value, sizeof value);
    return previous;
  }
  return static_cast<LONG>(SetWindowLongPtrA(window, index, value));
}
