#include "shell/pause.h"

#include "hook/hook_thread.h"
#include "hook/mouse_hook.h"
#include "shell/program_state.h"
#include "shell/tray.h"

bool IsPaused() { return MouseHookPaused(); }

void TogglePause(HWND hwnd) {
  const bool paused = !MouseHookPaused();
  // The pause applies from the hook's next event; a hold and the glides end by request, on the
  // hook's thread.
  StoreHookPaused(paused);
  if (paused) AskMouseHook(HookRequest::Pause);
  ShowQuietness(hwnd);
}
