#include "shell/tray.h"

#include <cstring>

#include "dialogs/ui_text.h"
#include "shell/full_screen.h"
#include "shell/message_filter.h"
#include "shell/pause.h"
#include "shell/private_messages.h"
#include "shell/program_state.h"
#include "shell/serving_wait.h"
#include "shell/version.h"

namespace {

// The user's pause and the quiet over a full-screen program show the same picture.
bool Quiet() { return IsPaused() || IsFullScreenQuiet(); }
int QuietIcon() { return Quiet() ? PAUSED_STATE_ICON : IDLE_STATE_ICON; }

constexpr UINT TRAY_ICON_ID = 1;
constexpr int ADD_ATTEMPTS = 120;
constexpr DWORD ATTEMPT_INTERVAL_MS = 1000;

// The record's first layout, which every version of the notification area reads: a tip of 64
// characters with its terminator.
static_assert(sizeof(void*) != 4 || NOTIFYICONDATAW_V1_SIZE == 152);
constexpr int TIP_SIZE = 64;

void FillRecord(NOTIFYICONDATAW& data, HWND hwnd) {
  std::memset(&data, 0, sizeof data);
  data.cbSize = NOTIFYICONDATAW_V1_SIZE;
  data.hWnd = hwnd;
  data.uID = TRAY_ICON_ID;
}

// What the icon shows and whether the notification area took it, so that it can be shown again
// as it was. AddTrayIcon starts it afresh. Paused, the icon shows that whatever the hook reports.
struct TrayIconState {
  HICON picture;
  bool shown;
};
TrayIconState g_trayIcon;

// The shell's message when it has made the notification area anew; 0 until start-up asks for it.
UINT g_taskbarCreated;

void FillIconRecord(NOTIFYICONDATAW& data, HWND hwnd) {
  FillRecord(data, hwnd);
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = WM_TRAY_NOTIFY;
  data.hIcon = g_trayIcon.picture;
  // The user's own pause is told first.
  const UINT text = IsPaused() ? IDS_TIP_PAUSED : IsFullScreenQuiet() ? IDS_TIP_QUIET : IDS_VERSION;
  const UiText tip = LoadUiText(text);
  for (int k = 0; k < TIP_SIZE - 1 && tip.text[k] != 0; ++k) data.szTip[k] = tip.text[k];
}

void ShowPicture(HWND hwnd, HICON picture) {
  g_trayIcon.picture = picture;
  NOTIFYICONDATAW data;
  FillIconRecord(data, hwnd);
  Shell_NotifyIconW(NIM_MODIFY, &data);
}

}  // namespace

bool AddTrayIcon(HWND hwnd) {
  SetWindowTextW(hwnd, LoadUiText(IDS_VERSION).text);
  g_trayIcon = {g_stateIcons[QuietIcon()], false};
  // A notification area announced during a wait may have taken the icon already.
  for (int attempt = 0; attempt < ADD_ATTEMPTS && !g_trayIcon.shown; ++attempt) {
    NOTIFYICONDATAW data;
    FillIconRecord(data, hwnd);
    g_trayIcon.shown = Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
    // The program is closing: stop trying and leave the quit to the main loop.
    if (!g_trayIcon.shown && !WaitServingMessages(ATTEMPT_INTERVAL_MS)) break;
  }
  return g_trayIcon.shown;
}

void ListenForIconRequests(HWND hwnd) {
  g_taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
  AllowFromOtherPrograms(hwnd, g_taskbarCreated);
  AllowFromOtherPrograms(hwnd, WM_TRAY_RESTORE);
}

bool IsTaskbarCreated(UINT message) { return g_taskbarCreated != 0 && message == g_taskbarCreated; }

bool ShowTrayIconAgain(HWND hwnd) {
  NOTIFYICONDATAW data;
  FillIconRecord(data, hwnd);
  // Still there: nothing to add. A notification area that lost it takes it anew.
  if (Shell_NotifyIconW(NIM_MODIFY, &data)) return false;
  if (!Shell_NotifyIconW(NIM_ADD, &data)) return false;
  g_trayIcon.shown = true;
  return true;
}

void SetTrayIcon(HWND hwnd, bool active, WPARAM index) {
  // The release that pausing posts arrives once the icon shows the pause.
  if (Quiet()) return;
  // An index past the definitions would read past the icons: show idle then, as when released.
  const bool held = active && index < static_cast<WPARAM>(MAX_DEFINITIONS);
  ShowPicture(hwnd, g_stateIcons[held ? index : IDLE_STATE_ICON]);
}

void ShowQuietness(HWND hwnd) {
  ShowPicture(hwnd, g_stateIcons[QuietIcon()]);
}

void DeleteTrayIcon(HWND hwnd) {
  NOTIFYICONDATAW data;
  FillRecord(data, hwnd);
  Shell_NotifyIconW(NIM_DELETE, &data);
  g_trayIcon.shown = false;
}
