// A top-level window of our own for the sim's tests, of a class registered for it.
#pragma once
#include "sim.h"

// Registers `cls` with `proc` the first time, then makes a hidden 10 × 10 window of it; null
// when either fails.
inline HWND MakeTopWindow(const char* cls, WNDPROC proc) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = proc;
  wc.lpszClassName = cls;
  WNDCLASSA known{};
  if (!GetClassInfoA(nullptr, cls, &known) && RegisterClassA(&wc) == 0) return nullptr;
  return CreateWindowExA(0, cls, "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}
