#include "shell/main_window.h"

#include "hook/input_site.h"
#include "hook/mdi.h"
#include "resources/resource.h"
#include "settings/shared_settings.h"
#include "shell/configuration_dialogs.h"
#include "shell/full_screen.h"
#include "shell/hook_watchdog.h"
#include "shell/menu.h"
#include "shell/pause.h"
#include "shell/private_messages.h"
#include "shell/program_state.h"
#include "shell/session_events.h"
#include "shell/start_with_windows.h"
#include "shell/tray.h"

namespace {

// Nothing is set up per window; 0 lets the creation go on.
LRESULT OnCreate() { return 0; }

// The main window going away ends the program.
void OnDestroy(HWND hwnd) {
  StopListeningToSessionEvents(hwnd);
  PostQuitMessage(0);
}

// Closing the program closes an open dialog first, as Cancel would, so its edits are dropped.
void OnClose() {
  if (IsWindow(g_hDialog)) SendMessageA(g_hDialog, WM_CLOSE, 0, 0);
}

// A click released on the window's frame or title opens the settings.
void OnFrameButtonUp(HWND hwnd) { PostMessageA(hwnd, WM_SYSCOMMAND, IDM_SETTINGS, 0); }

// Choices from the popup menu arrive as commands; they are the window menu's commands.
void OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) { SendMessageA(hwnd, WM_SYSCOMMAND, wParam, lParam); }

// The menu's commands: two open their dialogs, two switch, and the close command closes; the
// rest are the system's. True when the command is done with.
bool OnSysCommand(HWND hwnd, WPARAM command) {
  if (command == IDM_SETTINGS) {
    SetForegroundWindow(hwnd);
    ShowSettingsDialog();
  } else if (command == IDM_ASSOCIATE) {
    SetForegroundWindow(hwnd);
    ShowAssociationDialog();
  } else if (command == IDM_PAUSE) {
    TogglePause(hwnd);
  } else if (command == IDM_START_WITH_WINDOWS) {
    // The opposite of the check the user saw, whatever was edited elsewhere since.
    SetStartWithWindows(hwnd, !(GetMenuState(g_hMenu, IDM_START_WITH_WINDOWS, MF_BYCOMMAND) & MF_CHECKED));
  } else if ((command & 0xFFF0) == SC_CLOSE) {
    // Closed as from outside, an open dialog first: the system's own handling ignores the
    // command while a dialog has the window disabled.
    SendMessageA(hwnd, WM_CLOSE, 0, 0);
    return true;
  }
  return false;
}

// The right button opens the menu at once, the left one once the double-click time has passed
// without the double click that opens the settings instead: a menu opened on the first press
// would take the second click itself.
void OnTrayNotify(HWND hwnd, LPARAM mouseMessage) {
  switch (mouseMessage) {
    case WM_LBUTTONDOWN:
      SetTimer(hwnd, TRAY_CLICK_TIMER, GetDoubleClickTime(), nullptr);
      break;
    case WM_RBUTTONDOWN:
      KillTimer(hwnd, TRAY_CLICK_TIMER);
      // Posted, so that the notification area gets its click answered before the menu opens.
      PostMessageA(hwnd, WM_TRAY_MENU, 0, 0);
      break;
    case WM_LBUTTONDBLCLK:
      KillTimer(hwnd, TRAY_CLICK_TIMER);
      PostMessageA(hwnd, WM_SYSCOMMAND, IDM_SETTINGS, 0);
      break;
    default:
      break;
  }
}

// The menu, from the tray or the taskbar button, is about to open: its checks as things are now.
// The window menu is ours, whatever handle the system opens it by.
void OnInitMenuPopup(WPARAM menu, LPARAM where) {
  if (reinterpret_cast<HMENU>(menu) == g_hMenu || HIWORD(where)) UpdateMenuChecks();
}

// The hook watchdog's check, a left press on the icon that stayed a single click, the session's
// events asked for again, or the window in front judged again.
void OnTimer(HWND hwnd, UINT_PTR timer) {
  switch (timer) {
    case HOOK_CHECK_TIMER:
      CheckHook();
      break;
    case SESSION_LISTEN_TIMER:
      ListenToSessionEvents(hwnd);
      break;
    case FULL_SCREEN_TIMER:
      JudgeFullScreen();
      break;
    case TRAY_CLICK_TIMER:
      KillTimer(hwnd, TRAY_CLICK_TIMER);
      PostMessageA(hwnd, WM_TRAY_MENU, 0, 0);
      break;
    default:
      break;
  }
}

// Unlocking the session and resuming from sleep are when the system drops hooks.
void OnSystemEvent(UINT msg, WPARAM event) {
  if (RenewsHook(msg, event)) RenewHook();
}

// The notification area lost the icon, or a second start asks for it. In taskbar mode the icon,
// once taken, is the way back to the program, and the window leaves the taskbar for it.
void OnIconRequest(HWND hwnd) {
  if (ShowTrayIconAgain(hwnd)) ShowWindow(hwnd, SW_HIDE);
}

// The hook reports the virtual wheel held under a definition, or released.
void OnTrayState(HWND hwnd, WPARAM definition, LPARAM held) { SetTrayIcon(hwnd, held != 0, definition); }

// Without a hand-over thread: the hook swallowed an X button down over an MDI client and left the
// stepping to us.
void OnMdiStep(WPARAM client, LPARAM button) {
  StepMdiChildren(reinterpret_cast<HWND>(client), static_cast<WORD>(button));
}

// Without a hand-over thread: the hook swallowed a wheel turn over XAML content and left it to us
// to inject as input.
void OnInputWheel(WPARAM msg, LPARAM delta) { InjectWheel(static_cast<UINT>(msg), static_cast<SHORT>(delta)); }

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
    case WM_DESTROY: OnDestroy(hwnd); break;
    case WM_CLOSE: OnClose(); break;
    case WM_NCLBUTTONUP: OnFrameButtonUp(hwnd); break;
    case WM_COMMAND: OnCommand(hwnd, wParam, lParam); break;
    case WM_SYSCOMMAND:
      if (OnSysCommand(hwnd, wParam)) return 0;
      break;
    case WM_INITMENUPOPUP: OnInitMenuPopup(wParam, lParam); break;
    case WM_TIMER: OnTimer(hwnd, wParam); break;
    case WM_WTSSESSION_CHANGE:
    case WM_POWERBROADCAST: OnSystemEvent(msg, wParam); break;
    case WM_TRAY_NOTIFY: OnTrayNotify(hwnd, lParam); break;
    case WM_TRAY_MENU: ShowTrayMenu(hwnd); break;
    case WM_TRAY_STATE: OnTrayState(hwnd, wParam, lParam); break;
    case WM_MDI_STEP: OnMdiStep(wParam, lParam); break;
    case WM_INPUT_WHEEL: OnInputWheel(wParam, lParam); break;
    case WM_TRAY_RESTORE: OnIconRequest(hwnd); break;
    default:
      // A registered message: its value is known only at run time.
      if (IsTaskbarCreated(msg)) OnIconRequest(hwnd);
      break;
  }
  // The system's handling follows ours: it is what turns WM_CLOSE into destroying the window.
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}
