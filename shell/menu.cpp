#include "shell/menu.h"

#include "shell/private_messages.h"
#include "shell/program_state.h"
#include "shell/version.h"

HMENU g_hMenu;

namespace {

// Window commands that make no sense for a window that is never shown as a window.
constexpr UINT DROPPED_COMMANDS[] = {SC_RESTORE, SC_SIZE, SC_MOVE, SC_MINIMIZE, SC_MAXIMIZE};

}  // namespace

void SetupMenu() {
  g_hMenu = GetSystemMenu(g_hMainWnd, FALSE);
  for (UINT command : DROPPED_COMMANDS) DeleteMenu(g_hMenu, command, MF_BYCOMMAND);
  InsertMenuA(g_hMenu, 0, MF_BYPOSITION | MF_STRING, IDM_SETTINGS, "マウス入力制御の設定(&E)...");
  InsertMenuA(g_hMenu, 1, MF_BYPOSITION | MF_STRING, IDM_ASSOCIATE, "アプリへの関連付け(&A)...");
  InsertMenuA(g_hMenu, 2, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
  // Disabled but not grayed: the version stays readable and cannot be chosen.
  InsertMenuA(g_hMenu, 3, MF_BYPOSITION | MF_STRING | MF_DISABLED, IDM_VERSION, VERSION_TEXT);
}

void ShowTrayMenu(HWND hwnd) {
  POINT cursor{0, 0};
  GetCursorPos(&cursor);
  // Without the foreground the menu would not close when the user clicks elsewhere.
  SetForegroundWindow(hwnd);
  TrackPopupMenu(g_hMenu, TPM_RIGHTALIGN, cursor.x, cursor.y, 0, hwnd, nullptr);
}
