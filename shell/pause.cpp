#include "shell/pause.h"

#include "hook/mouse_hook.h"
#include "shell/program_state.h"
#include "shell/tray.h"

bool IsPaused() { return MouseHookPaused(); }

void TogglePause(HWND hwnd) {
  const bool paused = !MouseHookPaused();
  SetHookPaused(paused, *g_shared);
  ShowQuietness(hwnd);
}
