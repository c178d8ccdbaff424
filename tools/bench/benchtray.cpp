// benchtray: the least a resident program with a tray icon does, to set Tavix's start-up and
// memory against. A hidden window of class "BenchTray" adds one icon, then takes the title
// "BenchTray ready" and waits; closing the window removes the icon.
#include <windows.h>
#include <shellapi.h>

namespace {

constexpr UINT WM_TRAY_CALLBACK = WM_APP + 1;

NOTIFYICONDATAA g_icon;

LRESULT CALLBACK TrayProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CLOSE:  // removes the icon, then the window
      Shell_NotifyIconA(NIM_DELETE, &g_icon);
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:  // ends the program
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = TrayProc;
  wc.hInstance = instance;
  wc.lpszClassName = "BenchTray";
  RegisterClassA(&wc);
  HWND hwnd = CreateWindowExA(0, "BenchTray", "BenchTray", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                              instance, nullptr);
  if (hwnd == nullptr) return 1;
  g_icon.cbSize = sizeof g_icon;
  g_icon.hWnd = hwnd;
  g_icon.uID = 1;
  g_icon.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
  g_icon.uCallbackMessage = WM_TRAY_CALLBACK;
  g_icon.hIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
  lstrcpynA(g_icon.szTip, "BenchTray", sizeof g_icon.szTip);
  if (!Shell_NotifyIconA(NIM_ADD, &g_icon)) return 1;
  SetWindowTextA(hwnd, "BenchTray ready");
  MSG m;
  while (GetMessageA(&m, nullptr, 0, 0) > 0) DispatchMessageA(&m);
  return 0;
}
