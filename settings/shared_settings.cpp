#include "settings/shared_settings.h"

#include <cstring>

#include "settings/record_bounds.h"

// A window handle has 32 significant bits in either build: it is cut to them on the way into the
// record and sign-extended on the way out, the conversions Windows documents between 32-bit and
// 64-bit programs.
HWND LoadMainWnd(const SharedSettings& settings) {
  return reinterpret_cast<HWND>(static_cast<LONG_PTR>(static_cast<LONG>(settings.MainWnd)));
}

void StoreMainWnd(SharedSettings& settings, HWND window) {
  settings.MainWnd = static_cast<DWORD>(reinterpret_cast<UINT_PTR>(window));
}

void PostToMainWnd(const SharedSettings& settings, UINT msg, WPARAM wParam, LPARAM lParam) {
  const HWND window = LoadMainWnd(settings);
  if (IsWindow(window)) PostMessageA(window, msg, wParam, lParam);
}

int LookupDefinition(const SharedSettings& settings, const char* module) {
  const int count = BoundedAppCount(settings);
  const std::size_t length = std::strlen(module);
  for (int i = 0; i < count; ++i) {
    const AppEntry& entry = settings.Apps[i];
    // Equal up to and including the terminator, which must lie inside Module.
    if (length < sizeof entry.Module && std::memcmp(entry.Module, module, length + 1) == 0)
      return BoundedDefinitionIndex(entry.DefIndex);
  }
  return 0;
}
