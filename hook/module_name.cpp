#include "hook/module_name.h"

bool GetWindowModuleName(HWND window, char* name, int size) {
  if (window == nullptr) return false;
  // A child window is judged by the process of its parent; only this one step up is taken.
  if (HWND parent = GetParent(window)) window = parent;
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  if (processId == 0) return true;
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
  if (process == nullptr) return false;
  HMODULE module;
  DWORD needed;
  if (EnumProcessModules(process, &module, sizeof module, &needed)) {
    GetModuleBaseNameA(process, module, name, static_cast<DWORD>(size));
    CharUpperA(name);
  }
  CloseHandle(process);
  return true;
}
