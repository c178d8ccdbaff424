#include "shell/main_window.h"

#include "resources/resource.h"
#include "settings/shared_settings.h"
#include "shell/configuration_dialogs.h"
#include "shell/menu.h"
#include "shell/private_messages.h"
#include "shell/program_state.h"
#include "shell/tray.h"

namespace {

// Nothing is set up per window; 0 lets the creation go on.
LRESULT OnCreate() { return 0; }

// The main window going away ends the program.
void OnDestroy() { PostQuitMessage(0); }

// Closing the program closes an open dialog first, as Cancel would, so its edits are dropped.
void OnClose() {
  if (IsWindow(g_hDialog)) SendMessageA(g_hDialog, WM_CLOSE, 0, 0);
}

// A click released on the window's frame or title opens the settings.
void OnFrameButtonUp(HWND hwnd) { PostMessageA(hwnd, WM_SYSCOMMAND, IDM_SETTINGS, 0); }

// Choices from the popup menu arrive as commands; they are the window menu's commands.
void OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) { SendMessageA(hwnd, WM_SYSCOMMAND, wParam, lParam); }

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

// A press on the tray icon opens the menu, a double click the settings.
void OnTrayNotify(HWND hwnd, LPARAM mouseMessage) {
  switch (mouseMessage) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      // Posted, so that the notification area gets its click answered before the menu opens.
      PostMessageA(hwnd, WM_TRAY_MENU, 0, 0);
      break;
    case WM_LBUTTONDBLCLK:
      PostMessageA(hwnd, WM_SYSCOMMAND, IDM_SETTINGS, 0);
      break;
    default:
      break;
  }
}

// The hook reports the virtual wheel held under a definition, or released.
void OnTrayState(HWND hwnd, WPARAM definition, LPARAM held) { SetTrayIcon(hwnd, held != 0, definition); }

}  // namespace

bool RegisterMainWindowClass(HINSTANCE instance) {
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
    case WM_CREATE: return OnCreate();
    case WM_DESTROY: OnDestroy(); break;
    case WM_CLOSE: OnClose(); break;
    case WM_NCLBUTTONUP: OnFrameButtonUp(hwnd); break;
    case WM_COMMAND: OnCommand(hwnd, wParam, lParam); break;
    case WM_SYSCOMMAND: OnSysCommand(hwnd, wParam); break;
    case WM_TRAY_NOTIFY: OnTrayNotify(hwnd, lParam); break;
    case WM_TRAY_MENU: ShowTrayMenu(hwnd); break;
    case WM_TRAY_STATE: OnTrayState(hwnd, wParam, lParam); break;
    default: break;
  }
  // The system's handling follows ours: it is what turns the close command into closing the window.
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}
