#include "hook/module_name.h"

#include "settings/process_name.h"

bool GetWindowModuleName(HWND window, char* name, int size) {
  if (window == nullptr) return false;
  // A child window is judged by the process of its parent; only this one step up is taken.
  if (HWND parent = GetParent(window)) window = parent;
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  if (processId == 0) return true;
  return ReadProcessName(processId, name, size) != ProcessNameRead::Refused;
}
