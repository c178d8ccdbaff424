// Start-up, the message loop and shutdown. Resources are released in the reverse of the order
// the hook and the tray depend on them: the tray icon and the hook, with its threads, go before
// the section.
#include "dialogs/ui_text.h"
#include "hook/hook_thread.h"
#include "settings/settings_file.h"
#include "shell/full_screen.h"
#include "shell/hook_watchdog.h"
#include "shell/main_window.h"
#include "shell/menu.h"
#include "shell/private_messages.h"
#include "shell/program_state.h"
#include "shell/session_events.h"
#include "shell/shared_section.h"
#include "shell/state_icons.h"
#include "shell/tray.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  // One instance per desktop: a second start only brings the first one forward, with its tray
  // icon should that have gone, so that starting Tavix again is always a way back to it.
  if (HWND running = FindWindowA(MAIN_WINDOW_CLASS, nullptr)) {
    PostMessageA(running, WM_TRAY_RESTORE, 0, 0);
    BringWindowToTop(running);
    return 0;
  }
  BuildSettingsPath(g_settingsPath);
  if (!RegisterMainWindowClass(instance)) return 0;
  HWND hwnd = CreateMainWindow(instance);
  if (hwnd == nullptr) return 0;
  g_hMainWnd = hwnd;
  g_hInstance = instance;
  if (!OpenSharedSection(hwnd)) {
    DestroyWindow(hwnd);
    return 0;
  }
  LoadStateIcons(instance);
  // The language every text is shown in, chosen once: the file's "Language", else the user's.
  WCHAR language[LANGUAGE_SETTING_SIZE];
  ReadLanguageSetting(g_settingsPath, language);
  UseUiLanguage(instance, UiLanguageFor(language, GetUserDefaultUILanguage()));
  g_keptNames = LoadSettingsIntoSection(g_settingsPath);
  SetupMenu();
  // The settings are in the section before the hook sees its first event.
  StartMouseHook(instance);
  WatchFullScreen(hwnd);
  StartHookWatch();
  SetTimer(hwnd, HOOK_CHECK_TIMER, HOOK_CHECK_INTERVAL_MS, nullptr);
  ListenToSessionEvents(hwnd);
  ListenForIconRequests(hwnd);
  // Without a tray icon the minimised window on the taskbar carries the same menu.
  ShowWindow(hwnd, AddTrayIcon(hwnd) ? SW_HIDE : SW_SHOWMINNOACTIVE);

  MSG msg{};
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }

  DeleteTrayIcon(g_hMainWnd);
  StopWatchingFullScreen();
  StopMouseHook();
  CloseSharedSection();
  ReleaseStateIcons();
  return static_cast<int>(msg.wParam);
}
