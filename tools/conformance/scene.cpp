#include "scene.h"

#include <cstring>

namespace {
struct Built {
  const char* label;
  HWND hwnd;
};
Built g_built[64];
int g_count = 0;
}  // namespace

void BuildScene(const SceneWindow* windows, int count) {
  for (int i = 0; i < count && g_count < 64; ++i) {
    const SceneWindow& w = windows[i];
    HWND hwnd = CreatePlatformWindow(w, w.parent ? SceneHandle(w.parent) : nullptr,
                                     w.owner ? SceneHandle(w.owner) : nullptr);
    g_built[g_count++] = {w.label, hwnd};
  }
}

HWND SceneHandle(const char* label) {
  for (int i = 0; i < g_count; ++i)
    if (std::strcmp(g_built[i].label, label) == 0) return g_built[i].hwnd;
  return nullptr;
}

const char* SceneLabel(HWND window) {
  if (window == nullptr) return "null";
  if (window == GetDesktopWindow()) return "desktop";
  for (int i = 0; i < g_count; ++i)
    if (g_built[i].hwnd == window) return g_built[i].label;
  return "other";
}
