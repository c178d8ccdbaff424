#include "shell/tray.h"

#include <cstring>

#include "shell/private_messages.h"
#include "shell/program_state.h"
#include "shell/serving_wait.h"
#include "shell/version.h"

namespace {

constexpr UINT TRAY_ICON_ID = 1;
constexpr int ADD_ATTEMPTS = 120;
constexpr DWORD ATTEMPT_INTERVAL_MS = 1000;

// The record's first layout, which every version of the notification area reads.
static_assert(sizeof(void*) != 4 || NOTIFYICONDATAA_V1_SIZE == 88);
static_assert(sizeof(VERSION_TEXT) <= 64);

void FillRecord(NOTIFYICONDATAA& data, HWND hwnd) {
  std::memset(&data, 0, sizeof data);
  data.cbSize = NOTIFYICONDATAA_V1_SIZE;
  data.hWnd = hwnd;
  data.uID = TRAY_ICON_ID;
}

void FillIconRecord(NOTIFYICONDATAA& data, HWND hwnd, HICON icon) {
  FillRecord(data, hwnd);
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = WM_TRAY_NOTIFY;
  data.hIcon = icon;
  std::memcpy(data.szTip, VERSION_TEXT, sizeof VERSION_TEXT);
}

}  // namespace

bool AddTrayIcon(HWND hwnd) {
  SetWindowTextA(hwnd, VERSION_TEXT);
  NOTIFYICONDATAA data;
  FillIconRecord(data, hwnd, g_stateIcons[IDLE_STATE_ICON]);
  bool added = false;
  for (int attempt = 0; attempt < ADD_ATTEMPTS && !added; ++attempt) {
    added = Shell_NotifyIconA(NIM_ADD, &data) != FALSE;
    // The program is closing: stop trying and leave the quit to the main loop.
    if (!added && !WaitServingMessages(ATTEMPT_INTERVAL_MS)) break;
  }
  return added;
}

void SetTrayIcon(HWND hwnd, bool active, WPARAM index) {
  // An index past the definitions would read past the icons: show idle then, as when released.
  const bool held = active && index < static_cast<WPARAM>(MAX_DEFINITIONS);
  NOTIFYICONDATAA data;
  FillIconRecord(data, hwnd, g_stateIcons[held ? index : IDLE_STATE_ICON]);
  Shell_NotifyIconA(NIM_MODIFY, &data);
}

void DeleteTrayIcon(HWND hwnd) {
  NOTIFYICONDATAA data;
  FillRecord(data, hwnd);
  Shell_NotifyIconA(NIM_DELETE, &data);
}
