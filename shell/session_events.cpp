#include "shell/session_events.h"

#include "shell/system_function.h"

namespace {

using RegisterFunction = BOOL(WINAPI*)(HWND, DWORD);
using UnregisterFunction = BOOL(WINAPI*)(HWND);

// Held from the registration to its end, so that the unregistration finds the same library.
HMODULE g_sessionLibrary;

}  // namespace

void ListenToSessionEvents(HWND hwnd) {
  g_sessionLibrary = LoadSystemLibrary("wtsapi32.dll");
  const auto listen = SystemFunction<RegisterFunction>(g_sessionLibrary, "WTSRegisterSessionNotification");
  if (listen != nullptr && listen(hwnd, NOTIFY_FOR_THIS_SESSION)) return;
  if (g_sessionLibrary != nullptr) FreeLibrary(g_sessionLibrary);
  g_sessionLibrary = nullptr;
}

void StopListeningToSessionEvents(HWND hwnd) {
  if (g_sessionLibrary == nullptr) return;
  const auto stop = SystemFunction<UnregisterFunction>(g_sessionLibrary, "WTSUnRegisterSessionNotification");
  if (stop != nullptr) stop(hwnd);
  FreeLibrary(g_sessionLibrary);
  g_sessionLibrary = nullptr;
}
