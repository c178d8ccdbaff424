#include "settings/shared_settings.h"

#include <cstdio>
#include <cstring>

HWND LoadMainWnd(const SharedSettings& settings) {
  return reinterpret_cast<HWND>(static_cast<UINT_PTR>(settings.MainWnd));
}

void StoreMainWnd(SharedSettings& settings, HWND window) {
  settings.MainWnd = static_cast<DWORD>(reinterpret_cast<UINT_PTR>(window));
}

void FormatDefinitionLabel(int index, const KeyDefinition& definition, char* label) {
  if (index == 0) {
    std::snprintf(label, DEFINITION_LABEL_SIZE, "%s", "標準");
    return;
  }
  // Name may come from a section anyone can write: never read past its last byte.
  char name[DEFINITION_NAME_MAX + 1];
  std::size_t length = strnlen(definition.Name, DEFINITION_NAME_MAX);
  std::memcpy(name, definition.Name, length);
  name[length] = '\0';
  std::snprintf(label, DEFINITION_LABEL_SIZE, "定義%d:%s", index, name[0] ? name : "名称未定義");
}

int LookupDefinition(const SharedSettings& settings, const char* module) {
  LONG count = settings.AppCount;
  if (count > MAX_APP_ENTRIES) count = MAX_APP_ENTRIES;
  const std::size_t length = std::strlen(module);
  for (LONG i = 0; i < count; ++i) {
    const AppEntry& entry = settings.Apps[i];
    // Equal up to and including the terminator, which must lie inside Module.
    if (length < sizeof entry.Module && std::memcmp(entry.Module, module, length + 1) == 0) {
      const LONG index = entry.DefIndex;
      return index >= 0 && index < MAX_DEFINITIONS ? static_cast<int>(index) : 0;
    }
  }
  return 0;
}
