#include "hook/mdi.h"

#include <cstring>

namespace {

constexpr int SEARCH_DEPTH = 6;  // the window and its first five ancestors
constexpr int CLASS_NAME_SIZE = 30;
// The client usually belongs to another process, and we ask from inside the desktop-wide hook:
// every mouse event of the desktop waits with us, so an answer is waited for well under the
// system's own time-out for a low-level hook, and not at all from a hung application.
constexpr UINT ANSWER_TIMEOUT_MS = 100;

bool IsMdiClient(HWND window) {
  char name[CLASS_NAME_SIZE];
  // A name that can't be read leaves nothing defined in the buffer to compare.
  if (GetClassNameA(window, name, sizeof name) == 0) return false;
  CharUpperA(name);
  return std::strcmp(name, "MDICLIENT") == 0;
}

}  // namespace

HWND FindMdiClient(HWND window) {
  for (int examined = 0; window != nullptr && examined < SEARCH_DEPTH; ++examined) {
    if (IsMdiClient(window)) return window;
    window = GetParent(window);
  }
  return nullptr;
}

HWND GetActiveMdiChild(HWND client) {
  DWORD_PTR active = 0;
  // SMTO_BLOCK: while we wait, our thread must not take the next mouse event into the hook.
  if (SendMessageTimeoutA(client, WM_MDIGETACTIVE, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, ANSWER_TIMEOUT_MS,
                          &active) == 0)
    return nullptr;
  return reinterpret_cast<HWND>(active);
}
