// How a choice from a tracked popup menu reaches the menu's owner: from a window's own window
// menu, as the tray menu is, and from a menu of its own. The choice is made with the keyboard:
// keys posted before the menu opens wait in the queue until the menu's loop takes them. The owner
// is told first that the menu opens (WM_INITMENUPOPUP), which is when the tray menu sets its
// check marks; and what CheckMenuItem answers and leaves.
#include <cstdio>
#include <string>

#include "cases.h"
#include "fact.h"
#include "platform/win.h"

namespace {

constexpr UINT CHOICE = 101;  // an id of our own, as the tray menu's first item has

std::string g_seen;
bool g_dispatching = false;
HMENU g_tracking = nullptr;

const char* NameOf(UINT msg) { return msg == WM_COMMAND ? "WM_COMMAND" : "WM_SYSCOMMAND"; }

// Records the choice without acting on it: a window command must not close the owner.
LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITMENUPOPUP) {
    char line[64];
    std::snprintf(line, sizeof line, "%sinit %s lParam %08lx", g_seen.empty() ? "" : ",",
                  reinterpret_cast<HMENU>(wParam) == g_tracking ? "this menu" : "another menu",
                  static_cast<unsigned long>(lParam));
    g_seen += line;
    return 0;
  }
  if (msg == WM_COMMAND || msg == WM_SYSCOMMAND) {
    char line[96];
    std::snprintf(line, sizeof line, "%s%s %s %lu lParam %08lx", g_seen.empty() ? "" : ",",
                  g_dispatching ? "posted" : "sent", NameOf(msg), static_cast<unsigned long>(wParam),
                  static_cast<unsigned long>(lParam));
    g_seen += line;
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Opens `menu` for `owner`, chooses its first item with the keyboard, and reports every command
// the owner got during the menu and from the queue afterwards.
void Choose(const char* name, HWND owner, HMENU menu) {
  g_seen.clear();
  // Away from where the menu opens, so that a point in the choice tells which it is.
  SetCursorPos(200, 150);
  PostMessageA(owner, WM_KEYDOWN, VK_DOWN, 0);
  PostMessageA(owner, WM_KEYDOWN, VK_RETURN, 0);
  SetForegroundWindow(owner);
  g_tracking = menu;
  const BOOL tracked = TrackPopupMenu(menu, TPM_RIGHTALIGN, 300, 300, 0, owner, nullptr);
  MSG m;
  while (PeekMessageA(&m, owner, 0, 0, PM_REMOVE)) {
    g_dispatching = true;
    DispatchMessageA(&m);
    g_dispatching = false;
  }
  Fact(name, "%s %s", tracked ? "ok" : "fail", g_seen.empty() ? "-" : g_seen.c_str());
}

}  // namespace

void MenuCases() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = OwnerProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "ConfMenuOwner";
  RegisterClassA(&wc);
  // Hidden, with a window menu, like the tray program's main window.
  HWND owner = CreateWindowExA(0, "ConfMenuOwner", "menu", WS_OVERLAPPED | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 300,
                               300, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);

  HMENU windowMenu = GetSystemMenu(owner, FALSE);
  InsertMenuA(windowMenu, 0, MF_BYPOSITION | MF_STRING, CHOICE, "first");
  Choose("menu.window_menu_choice", owner, windowMenu);

  HMENU own = CreatePopupMenu();
  AppendMenuA(own, MF_STRING, CHOICE, "first");
  Choose("menu.popup_choice", owner, own);
  DestroyMenu(own);

  // On a menu never opened: one that was keeps the item the keyboard chose highlighted.
  own = CreatePopupMenu();
  AppendMenuA(own, MF_STRING, CHOICE, "first");
  Fact("menu.check", "%lu", static_cast<unsigned long>(CheckMenuItem(own, CHOICE, MF_BYCOMMAND | MF_CHECKED)));
  Fact("menu.check.state", "%#x", GetMenuState(own, CHOICE, MF_BYCOMMAND));
  Fact("menu.check_again", "%lu", static_cast<unsigned long>(CheckMenuItem(own, CHOICE, MF_BYCOMMAND | MF_UNCHECKED)));
  Fact("menu.check_again.state", "%#x", GetMenuState(own, CHOICE, MF_BYCOMMAND));
  Fact("menu.check_missing", "%lu", static_cast<unsigned long>(CheckMenuItem(own, CHOICE + 1, MF_BYCOMMAND | MF_CHECKED)));
  DestroyMenu(own);
  DestroyWindow(owner);
}
