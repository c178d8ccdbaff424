// A function of a system library found at run time: what an older system lacks must not keep
// Tavix from starting there, as an import would.
#pragma once
#include "platform/win.h"

// Null when the library is not loaded or lacks the function.
template <typename Function>
Function SystemFunction(HMODULE library, const char* name) {
  if (library == nullptr) return nullptr;
  // Through the one function type that converts to every other without a warning.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}
