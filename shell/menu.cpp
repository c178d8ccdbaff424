#include "shell/menu.h"

#include "dialogs/ui_text.h"
#include "shell/pause.h"
#include "shell/program_state.h"
#include "shell/start_with_windows.h"

HMENU g_hMenu;

namespace {

// Window commands that make no sense for a window that is never shown as a window.
constexpr UINT DROPPED_COMMANDS[] = {SC_RESTORE, SC_SIZE, SC_MOVE, SC_MINIMIZE, SC_MAXIMIZE};

bool IsChecked(CheckSource source) {
  switch (source) {
    case CheckSource::None: return false;
    case CheckSource::Paused: return IsPaused();
    case CheckSource::StartsWithWindows: return StartsWithWindows();
  }
  return false;
}

}  // namespace

void SetupMenu() {
  g_hMenu = GetSystemMenu(g_hMainWnd, FALSE);
  for (UINT command : DROPPED_COMMANDS) DeleteMenu(g_hMenu, command, MF_BYCOMMAND);
  UINT position = 0;
  for (const MenuItem& item : MENU_ITEMS) {
    const UiText text = LoadUiText(item.text);
    InsertMenuW(g_hMenu, position++, MF_BYPOSITION | item.flags, item.id, item.text != 0 ? text.text : nullptr);
  }
}

void UpdateMenuChecks() {
  for (const MenuItem& item : MENU_ITEMS) {
    if (item.check == CheckSource::None) continue;
    CheckMenuItem(g_hMenu, item.id, MF_BYCOMMAND | (IsChecked(item.check) ? MF_CHECKED : MF_UNCHECKED));
  }
}

void ShowTrayMenu(HWND hwnd) {
  POINT cursor{0, 0};
  GetCursorPos(&cursor);
  // Without the foreground the menu would not close when the user clicks elsewhere.
  SetForegroundWindow(hwnd);
  TrackPopupMenu(g_hMenu, TPM_RIGHTALIGN, cursor.x, cursor.y, 0, hwnd, nullptr);
}
