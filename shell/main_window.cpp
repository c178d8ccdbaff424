#include "shell/main_window.h"

#include "resources/resource.h"
#include "shell/configuration_dialogs.h"
#include "shell/instance.h"
#include "shell/menu.h"
#include "shell/private_messages.h"
#include "shell/tray.h"

namespace {

// Closing the program closes an open dialog first, as Cancel would, so its edits are dropped.
void OnClose() {
  if (IsWindow(g_hDialog)) SendMessageA(g_hDialog, WM_CLOSE, 0, 0);
}

// The two commands open their dialogs; the rest (the close command among them) are the system's.
void OnSysCommand(HWND hwnd, WPARAM command) {
  if (command == IDM_SETTINGS) {
    SetForegroundWindow(hwnd);
    ShowSettingsDialog();
  } else if (command == IDM_ASSOCIATE) {
    SetForegroundWindow(hwnd);
    ShowAssociationDialog();
  }
}

// A press on the tray icon opens the menu, a double click the settings. The menu opens from a
// posted message so that the notification area gets its click answered first.
void OnTrayNotify(HWND hwnd, LPARAM mouseMessage) {
  switch (mouseMessage) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      PostMessageA(hwnd, WM_TRAY_MENU, 0, 0);
      break;
    case WM_LBUTTONDBLCLK:
      PostMessageA(hwnd, WM_SYSCOMMAND, IDM_SETTINGS, 0);
      break;
    default:
      break;
  }
}

}  // namespace

BOOL RegisterMainWindowClass(HINSTANCE instance) {
  WNDCLASSA wc{};
  wc.style = 0;
  wc.lpfnWndProc = MainWndProc;
  wc.cbClsExtra = 0;
  wc.cbWndExtra = 0;
  wc.hInstance = instance;
  wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_APP));
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
  wc.lpszMenuName = nullptr;
  wc.lpszClassName = MAIN_WINDOW_CLASS;
  return RegisterClassA(&wc) != 0;
}

HWND CreateMainWindow(HINSTANCE instance) {
  return CreateWindowExA(0, MAIN_WINDOW_CLASS, "Tavix", WS_OVERLAPPED | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 300,
                         300, nullptr, nullptr, instance, nullptr);
}

LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
      // Nothing to set up per window.
      return 0;
    case WM_DESTROY:
      // The main window going away ends the program.
      PostQuitMessage(0);
      break;
    case WM_CLOSE:
      OnClose();
      break;
    case WM_NCLBUTTONUP:
      // A click released on the window's frame or title opens the settings.
      PostMessageA(hwnd, WM_SYSCOMMAND, IDM_SETTINGS, 0);
      break;
    case WM_COMMAND:
      // Choices from the popup menu arrive as commands; they are the window menu's commands.
      SendMessageA(hwnd, WM_SYSCOMMAND, wParam, lParam);
      break;
    case WM_SYSCOMMAND:
      OnSysCommand(hwnd, wParam);
      break;
    case WM_TRAY_NOTIFY:
      OnTrayNotify(hwnd, lParam);
      break;
    case WM_TRAY_MENU:
      // The popup menu at the cursor.
      ShowTrayMenu(hwnd);
      break;
    case WM_TRAY_STATE:
      // The hook reports the virtual wheel held under a definition, or released.
      SetTrayIcon(hwnd, lParam != 0, wParam);
      break;
    default:
      break;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}
