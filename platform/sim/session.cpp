// What the system tells our windows about the session and the power state, registered window
// messages, and UIPI: while our process runs elevated, a message another program posts reaches
// a window of ours only if the window let it in (ChangeWindowMessageFilterEx).
#include <map>
#include <set>

#include "world.h"

using namespace sim::detail;

namespace {

constexpr LPARAM OWN_SESSION_ID = 1;

struct SessionState {
  bool elevated = false;
  std::set<std::uintptr_t> sessionWindows;             // WTSRegisterSessionNotification
  std::map<std::uintptr_t, std::set<UINT>> allowed;    // window -> messages let in
  std::map<std::string, UINT> registered;              // upper-case name -> message
};

SessionState& state() {
  static SessionState s;
  static const bool registered = (OnReset([] { s = SessionState{}; }), true);
  (void)registered;
  return s;
}

std::string Upper(LPCSTR name) {
  std::string n(name);
  for (char& c : n)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return n;
}

std::vector<HWND> OwnTopLevelWindows() {
  std::vector<HWND> tops;
  for (HWND top : world().topLevel)
    if (FindOwnWindow(top) != nullptr) tops.push_back(top);
  return tops;
}

BOOL WINAPI ChangeWindowMessageFilterExImpl(HWND window, UINT message, DWORD action, PCHANGEFILTERSTRUCT status) {
  Trace("ChangeWindowMessageFilterEx");
  if (FindOwnWindow(window) == nullptr) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if ((status != nullptr && status->cbSize != sizeof(CHANGEFILTERSTRUCT)) || action > MSGFLT_DISALLOW) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::set<UINT>& allowed = state().allowed[Value(window)];
  if (action == MSGFLT_RESET) allowed.clear();
  else if (action == MSGFLT_ALLOW) allowed.insert(message);
  else allowed.erase(message);
  if (status != nullptr) status->ExtStatus = 0;  // MSGFLTINFO_NONE
  return TRUE;
}

BOOL WINAPI WTSRegisterSessionNotificationImpl(HWND window, DWORD) {
  if (ShouldFail("WTSRegisterSessionNotification")) {
    SetLastError(1702);  // RPC_S_INVALID_BINDING: the session service is not ready yet
    return FALSE;
  }
  if (FindOwnWindow(window) == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  state().sessionWindows.insert(Value(window));
  return TRUE;
}

BOOL WINAPI WTSUnRegisterSessionNotificationImpl(HWND window) {
  Trace("WTSUnRegisterSessionNotification");
  return state().sessionWindows.erase(Value(window)) > 0 ? TRUE : FALSE;
}

template <typename F>
FARPROC Export(F function) {
  // Through the one function type every other converts to without a warning.
  return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(function));
}

const bool EXPORTS_REGISTERED = [] {
  RegisterExport("user32.dll", "ChangeWindowMessageFilterEx", Export(ChangeWindowMessageFilterExImpl));
  RegisterExport("wtsapi32.dll", "WTSRegisterSessionNotification", Export(WTSRegisterSessionNotificationImpl));
  RegisterExport("wtsapi32.dll", "WTSUnRegisterSessionNotification", Export(WTSUnRegisterSessionNotificationImpl));
  return true;
}();

}  // namespace

namespace sim::detail {

void PostFromOtherProgramToAll(UINT message, WPARAM wParam, LPARAM lParam) {
  for (HWND top : OwnTopLevelWindows()) {
    if (state().elevated && !state().allowed[Value(top)].count(message)) continue;
    Enqueue(top, message, wParam, lParam);
  }
}

}  // namespace sim::detail

namespace sim {

void SetElevated(bool elevated) { state().elevated = elevated; }

}  // namespace sim

namespace sim::detail {

bool OwnProcessElevated() { return state().elevated; }

}  // namespace sim::detail

namespace sim {

void ChangeSession(WPARAM event) {
  for (HWND top : OwnTopLevelWindows())
    if (state().sessionWindows.count(Value(top))) Enqueue(top, WM_WTSSESSION_CHANGE, event, OWN_SESSION_ID);
}

void BroadcastPowerEvent(WPARAM event) {
  for (HWND top : OwnTopLevelWindows()) Enqueue(top, WM_POWERBROADCAST, event, 0);
}

}  // namespace sim

UINT RegisterWindowMessageA(LPCSTR name) {
  if (name == nullptr || *name == '\0') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The same name gives the same message for every program; the values share the atom range.
  auto [it, added] = state().registered.emplace(Upper(name), 0);
  if (added) it->second = world().nextAtom++;
  return it->second;
}
