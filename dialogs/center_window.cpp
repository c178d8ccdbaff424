#include "dialogs/center_window.h"

void CenterWindow(HWND window) {
  RECT desktop;
  RECT own;
  if (!GetWindowRect(GetDesktopWindow(), &desktop) || !GetWindowRect(window, &own)) return;
  // Integer division truncates toward zero, also when the window is larger than the desktop.
  const LONG x = (desktop.right - (own.right - own.left)) / 2;
  const LONG y = (desktop.bottom - (own.bottom - own.top)) / 2;
  SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}
