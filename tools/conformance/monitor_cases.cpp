// What the full-screen watch asks of the system: the monitors, maximised windows, and the event
// hooks out of context, whose events come while the thread looks at its queue.
#include <cstdio>
#include <cstring>

#include "cases.h"
#include "fact.h"
#include "scene.h"

namespace {

// Clear of the top left corner, where a system tray window may sit.
const SceneWindow SCENE[] = {
    {"M", "ConfMonitorWindow", WS_POPUP | WS_VISIBLE, {200, 200, 500, 400}, nullptr, nullptr},
    {"N", "ConfMonitorWindow", WS_POPUP | WS_VISIBLE, {600, 200, 700, 300}, nullptr, nullptr},
};

struct Seen {
  int foreground;  // EVENT_SYSTEM_FOREGROUND for N
  int moved;       // EVENT_OBJECT_LOCATIONCHANGE, OBJID_WINDOW, for M
  int focus;       // EVENT_OBJECT_FOCUS for M
};
Seen g_seen;

void CALLBACK Note(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
  if (event == EVENT_SYSTEM_FOREGROUND && window == SceneHandle("N")) ++g_seen.foreground;
  if (event == EVENT_OBJECT_FOCUS && window == SceneHandle("M")) ++g_seen.focus;
  if (event == EVENT_OBJECT_LOCATIONCHANGE && object == OBJID_WINDOW && child == CHILDID_SELF &&
      window == SceneHandle("M"))
    ++g_seen.moved;
}

// Serves the queue until `done` holds, for at most about a second.
template <typename Done>
bool ServeUntil(Done done) {
  for (int round = 0; round < 100 && !done(); ++round) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    if (!done()) Sleep(10);
  }
  return done();
}

const char* Rect(char (&text)[64], const RECT& r) {
  std::snprintf(text, sizeof text, "%ld %ld %ld %ld", static_cast<long>(r.left), static_cast<long>(r.top),
                static_cast<long>(r.right), static_cast<long>(r.bottom));
  return text;
}

}  // namespace

void MonitorCases() {
  BuildScene(SCENE, sizeof SCENE / sizeof SCENE[0]);

  const HMONITOR primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTONULL);
  Fact("monitor.from_point.origin", "%s", primary != nullptr ? "a monitor" : "null");
  Fact("monitor.from_point.far_off_null", "%s",
       MonitorFromPoint(POINT{-100000, -100000}, MONITOR_DEFAULTTONULL) == nullptr ? "null" : "a monitor");
  Fact("monitor.from_point.far_off_primary", "%s",
       MonitorFromPoint(POINT{-100000, -100000}, MONITOR_DEFAULTTOPRIMARY) == primary ? "primary" : "other");
  Fact("monitor.from_window.popup", "%s",
       MonitorFromWindow(SceneHandle("M"), MONITOR_DEFAULTTONULL) == primary ? "primary" : "other");

  MONITORINFO info{};
  info.cbSize = sizeof info;
  const BOOL got = GetMonitorInfoA(primary, &info);
  RECT desktop{};
  GetWindowRect(GetDesktopWindow(), &desktop);
  char text[64];
  Fact("monitor.info.result", "%d", got ? 1 : 0);
  Fact("monitor.info.primary_flag", "%lu", static_cast<unsigned long>(info.dwFlags & MONITORINFOF_PRIMARY));
  Fact("monitor.info.one_monitor_is_the_desktop", "%s",
       std::memcmp(&info.rcMonitor, &desktop, sizeof desktop) == 0 ? "equal" : Rect(text, info.rcMonitor));
  MONITORINFO small{};
  small.cbSize = 4;
  Fact("monitor.info.small_size", "%d", GetMonitorInfoA(primary, &small) ? 1 : 0);

  Fact("window.zoomed.popup", "%d", IsZoomed(SceneHandle("M")) ? 1 : 0);

  const HWINEVENTHOOK foreground =
      SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr, Note, 0, 0, WINEVENT_OUTOFCONTEXT);
  const HWINEVENTHOOK location = SetWinEventHook(EVENT_OBJECT_LOCATIONCHANGE, EVENT_OBJECT_LOCATIONCHANGE, nullptr,
                                                 Note, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  Fact("win_event.hooks_set", "%d %d", foreground != nullptr ? 1 : 0, location != nullptr ? 1 : 0);
  Fact("win_event.reversed_range", "%s",
       SetWinEventHook(EVENT_OBJECT_LOCATIONCHANGE, EVENT_SYSTEM_FOREGROUND, nullptr, Note, 0, 0,
                       WINEVENT_OUTOFCONTEXT) == nullptr
           ? "refused"
           : "set");
  g_seen = {};
  SetForegroundWindow(SceneHandle("M"));
  SetForegroundWindow(SceneHandle("N"));
  Fact("win_event.foreground.before_the_queue_is_served", "%d", g_seen.foreground);
  Fact("win_event.foreground.once_served", "%s", ServeUntil([] { return g_seen.foreground > 0; }) ? "seen" : "none");
  MoveWindow(SceneHandle("M"), 210, 200, 300, 200, TRUE);
  Fact("win_event.location.once_served", "%s", ServeUntil([] { return g_seen.moved > 0; }) ? "seen" : "none");
  const HWINEVENTHOOK focus =
      SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, Note, 0, 0, WINEVENT_OUTOFCONTEXT);
  SetFocus(SceneHandle("M"));
  Fact("win_event.focus.once_served", "%s", ServeUntil([] { return g_seen.focus > 0; }) ? "seen" : "none");
  UnhookWinEvent(focus);
  Fact("win_event.unhook", "%d %d", UnhookWinEvent(foreground) ? 1 : 0, UnhookWinEvent(location) ? 1 : 0);
  Fact("win_event.unhook_again", "%d", UnhookWinEvent(foreground) ? 1 : 0);
}
