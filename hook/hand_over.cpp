#include "hook/hand_over.h"

namespace {

// Owned by the thread that runs the hook.
HWND g_handOverWindow;

}  // namespace

void SetHandOverWindow(HWND window) { g_handOverWindow = window; }

bool HandOver(const SharedSettings& view, UINT msg, WPARAM wParam, LPARAM lParam) {
  const HWND taker = g_handOverWindow != nullptr ? g_handOverWindow : LoadMainWnd(view);
  return IsWindow(taker) && PostMessageA(taker, msg, wParam, lParam) != FALSE;
}
