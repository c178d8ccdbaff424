// Functions of system libraries found at run time: what an older system lacks must not keep Tavix
// from starting there, as an import would.
#pragma once
#include "platform/win.h"

// The library of that name from the system's own folder, never one of that name elsewhere (beside
// Tavix.exe in a downloads folder, say); null when there is none.
HMODULE LoadSystemLibrary(const char* name);

// Null when the library is not loaded or lacks the function.
template <typename Function>
Function SystemFunction(HMODULE library, const char* name) {
  if (library == nullptr) return nullptr;
  // Through the one function type that converts to every other without a warning.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}
