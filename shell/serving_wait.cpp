#include "shell/serving_wait.h"

bool WaitServingMessages(DWORD durationMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        return false;
      }
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    const DWORD elapsed = GetTickCount() - start;
    if (elapsed >= durationMs) return true;
    // MWMO_INPUTAVAILABLE: wake for messages already queued too, not only for new ones.
    MsgWaitForMultipleObjectsEx(0, nullptr, durationMs - elapsed, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
}
