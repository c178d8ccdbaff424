#include "shell/full_screen.h"

#include <cstring>
#include <initializer_list>

#include "hook/hook_thread.h"
#include "hook/mouse_hook.h"
#include "shell/private_messages.h"
#include "shell/program_state.h"
#include "shell/tray.h"

namespace {

// Both out of context: the system queues the events for this thread, which gets them as it
// serves its messages (the main loop, a dialog's or a menu's), off the hook's path. The window's
// location is watched in the foreground window's process only: location changes come for every
// object of every window, the cursor's at every move among them.
HWINEVENTHOOK g_foregroundHook;
// Every activation moves the focus too; of these, Wine 8 tells of the focus alone, and only within a
// process (tests/wine/known_differences.txt).
HWINEVENTHOOK g_focusHook;
HWINEVENTHOOK g_locationHook;
DWORD g_watchedProcess;
HWND g_mainWnd;
// FullScreenQuiet is on: the events above are asked for, and the window in front is judged again
// every FULL_SCREEN_CHECK_INTERVAL_MS besides, since the system may not tell (Wine 8 raises
// neither the foreground's event nor a window's location, nor the focus of a program coming in
// front; measured), and a hook that could not be set tells nothing either.
bool g_watching;
HMONITOR g_quiet;

// The shell's windows that may be in front: its desktop (the wallpaper and the layer behind the
// icons) and the taskbars.
constexpr const char* SHELL_CLASSES[] = {"Progman", "WorkerW", "Shell_TrayWnd", "Shell_SecondaryTrayWnd"};
constexpr int CLASS_NAME_SIZE = 32;

bool IsShellWindow(HWND window) {
  if (window == GetDesktopWindow() || window == GetShellWindow()) return true;
  char name[CLASS_NAME_SIZE];
  if (GetClassNameA(window, name, sizeof name) == 0) return false;
  for (const char* cls : SHELL_CLASSES)
    if (std::strcmp(name, cls) == 0) return true;
  return false;
}

bool IsOwnWindow(HWND window) {
  DWORD pid = 0;
  return GetWindowThreadProcessId(window, &pid) != 0 && pid == GetCurrentProcessId();
}

bool Covers(const RECT& outer, const RECT& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

void CALLBACK OnWinEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD);

void Unhook() {
  for (HWINEVENTHOOK* hook : {&g_foregroundHook, &g_focusHook, &g_locationHook}) {
    if (*hook != nullptr) UnhookWinEvent(*hook);
    *hook = nullptr;
  }
  g_watchedProcess = 0;
}

// The location of the foreground window's process watched, and no other.
void WatchLocationOf(HWND foreground) {
  DWORD pid = 0;
  if (foreground != nullptr) GetWindowThreadProcessId(foreground, &pid);
  if (g_locationHook != nullptr && pid == g_watchedProcess) return;
  if (g_locationHook != nullptr) UnhookWinEvent(g_locationHook);
  g_locationHook = nullptr;
  g_watchedProcess = pid;
  if (pid == 0) return;
  g_locationHook = SetWinEventHook(EVENT_OBJECT_LOCATIONCHANGE, EVENT_OBJECT_LOCATIONCHANGE, nullptr, OnWinEvent, pid,
                                   0, WINEVENT_OUTOFCONTEXT);
}

// The foreground or the focus changed, or a window moved or was sized; only the foreground
// window's own location counts.
void CALLBACK OnWinEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
  if (event == EVENT_OBJECT_LOCATIONCHANGE &&
      (object != OBJID_WINDOW || child != CHILDID_SELF || window != GetForegroundWindow()))
    return;
  JudgeFullScreen();
}

}  // namespace

void JudgeFullScreen() {
  const HWND foreground = GetForegroundWindow();
  if (g_watching) WatchLocationOf(foreground);
  const HMONITOR quiet = g_watching ? FilledMonitor(foreground) : nullptr;
  if (quiet == g_quiet) return;
  g_quiet = quiet;
  // From the hook's next event on; what the quiet ends goes by request, on the hook's thread.
  StoreQuietMonitor(quiet);
  if (quiet != nullptr) AskMouseHook(HookRequest::Quiet);
  ShowQuietness(g_mainWnd);
}

HMONITOR FilledMonitor(HWND window) {
  if (window == nullptr || IsShellWindow(window) || IsOwnWindow(window)) return nullptr;
  const DWORD style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
  if (IsZoomed(window) && (style & WS_CAPTION) == WS_CAPTION) return nullptr;
  RECT rect;
  if (!GetWindowRect(window, &rect)) return nullptr;
  const HMONITOR monitor = MonitorFromWindow(window, MONITOR_DEFAULTTONULL);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (monitor == nullptr || !GetMonitorInfoA(monitor, &info)) return nullptr;
  return Covers(rect, info.rcMonitor) ? monitor : nullptr;
}

void WatchFullScreen(HWND mainWnd) {
  g_mainWnd = mainWnd;
  const bool wanted = (g_shared->CommonFlags & CF_FULLSCREENQUIET) != 0;
  if (wanted && !g_watching) {
    g_foregroundHook = SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr, OnWinEvent, 0, 0,
                                       WINEVENT_OUTOFCONTEXT);
    g_focusHook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, OnWinEvent, 0, 0,
                                  WINEVENT_OUTOFCONTEXT);
    SetTimer(mainWnd, FULL_SCREEN_TIMER, FULL_SCREEN_CHECK_INTERVAL_MS, nullptr);
  } else if (!wanted && g_watching) {
    Unhook();
    KillTimer(mainWnd, FULL_SCREEN_TIMER);
  }
  g_watching = wanted;
  JudgeFullScreen();
}

void StopWatchingFullScreen() {
  Unhook();
  if (g_watching) KillTimer(g_mainWnd, FULL_SCREEN_TIMER);
  g_watching = false;
  g_quiet = nullptr;
  StoreQuietMonitor(nullptr);
}

bool IsFullScreenQuiet() { return g_quiet != nullptr; }
