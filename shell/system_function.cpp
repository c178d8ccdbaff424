#include "shell/system_function.h"

#include <cstdio>

HMODULE LoadSystemLibrary(const char* name) {
  char path[MAX_PATH];
  const UINT folder = GetSystemDirectoryA(path, sizeof path);
  if (folder == 0 || folder >= sizeof path) return nullptr;
  const int written = std::snprintf(path + folder, sizeof path - folder, "\\%s", name);
  if (written < 0 || static_cast<std::size_t>(written) >= sizeof path - folder) return nullptr;
  return LoadLibraryA(path);
}
