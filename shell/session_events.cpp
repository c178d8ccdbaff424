#include "shell/session_events.h"

#include "shell/private_messages.h"
#include "shell/system_function.h"

namespace {

using RegisterFunction = BOOL(WINAPI*)(HWND, DWORD);
using UnregisterFunction = BOOL(WINAPI*)(HWND);

// Started at sign-in, Tavix may ask before the session service runs, which refuses until it
// does; the asking goes on at this interval until it is granted.
constexpr UINT LISTEN_RETRY_MS = 2000;

// Held from the first attempt to the end, so that the retries and the unregistration find the
// same library.
HMODULE g_sessionLibrary;
bool g_listening;

}  // namespace

void ListenToSessionEvents(HWND hwnd) {
  if (g_listening) return;
  if (g_sessionLibrary == nullptr) g_sessionLibrary = LoadSystemLibrary("wtsapi32.dll");
  const auto listen = SystemFunction<RegisterFunction>(g_sessionLibrary, "WTSRegisterSessionNotification");
  if (listen == nullptr) {
    // A system without the function never grants it: stop asking.
    KillTimer(hwnd, SESSION_LISTEN_TIMER);
    if (g_sessionLibrary != nullptr) FreeLibrary(g_sessionLibrary);
    g_sessionLibrary = nullptr;
    return;
  }
  g_listening = listen(hwnd, NOTIFY_FOR_THIS_SESSION) != FALSE;
  if (g_listening)
    KillTimer(hwnd, SESSION_LISTEN_TIMER);
  else
    SetTimer(hwnd, SESSION_LISTEN_TIMER, LISTEN_RETRY_MS, nullptr);
}

void StopListeningToSessionEvents(HWND hwnd) {
  if (g_sessionLibrary == nullptr) return;
  if (g_listening) {
    const auto stop = SystemFunction<UnregisterFunction>(g_sessionLibrary, "WTSUnRegisterSessionNotification");
    if (stop != nullptr) stop(hwnd);
  }
  FreeLibrary(g_sessionLibrary);
  g_sessionLibrary = nullptr;
  g_listening = false;
}
