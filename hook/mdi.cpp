#include "hook/mdi.h"

#include <cstring>

namespace {

constexpr int SEARCH_DEPTH = 6;  // the window and its first five ancestors
constexpr int CLASS_NAME_SIZE = 30;
// Long enough for a slow application, and not at all for a hung one. Our thread serves the hook
// meanwhile, so no mouse event waits with us.
constexpr UINT ANSWER_TIMEOUT_MS = 1000;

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

void StepMdiChildren(HWND client, WORD button) {
  if (button != XBUTTON1 && button != XBUTTON2) return;
  DWORD_PTR active = 0;
  // Without SMTO_BLOCK: while we wait, the system goes on calling our hook on this thread.
  if (SendMessageTimeoutA(client, WM_MDIGETACTIVE, 0, 0, SMTO_ABORTIFHUNG, ANSWER_TIMEOUT_MS, &active) == 0)
    return;
  if (active == 0 || !IsWindow(client)) return;
  PostMessageA(client, WM_MDINEXT, static_cast<WPARAM>(active), button == XBUTTON2 ? 1 : 0);
}
