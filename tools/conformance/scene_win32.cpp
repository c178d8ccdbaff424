// Real windows: borderless, so that the client area is the whole window as in the sim's scene.
#include <cstring>

#include "scene.h"

namespace {

// Classes the system registers; every other class name of a scene is registered here.
bool IsSystemClass(const char* cls) {
  const char* system[] = {"SCROLLBAR", "BUTTON", "STATIC", "EDIT", "LISTBOX", "COMBOBOX"};
  for (const char* name : system)
    if (lstrcmpiA(name, cls) == 0) return true;
  return false;
}

void RegisterOnce(const char* cls) {
  WNDCLASSA wc{};
  if (IsSystemClass(cls) || GetClassInfoA(GetModuleHandleA(nullptr), cls, &wc)) return;
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = cls;
  RegisterClassA(&wc);
}

}  // namespace

HWND CreatePlatformWindow(const SceneWindow& window, HWND parent, HWND owner) {
  RegisterOnce(window.cls);
  POINT origin{window.rect.left, window.rect.top};
  DWORD style = window.style;
  if (parent != nullptr) {
    ScreenToClient(parent, &origin);
    style |= WS_CHILD;
  }
  return CreateWindowExA(0, window.cls, window.label, style, origin.x, origin.y, window.rect.right - window.rect.left,
                         window.rect.bottom - window.rect.top, parent ? parent : owner, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}
