#include "shell/hook_watchdog.h"

#include "hook/mouse_hook.h"

namespace {

struct RenewingEvent {
  UINT message;
  WPARAM event;
};
// The moments at which the system is known to drop hooks.
constexpr RenewingEvent RENEWING_EVENTS[] = {
    {WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK},
    {WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC},
};

// The last check's sighting; none while the cursor could not be read (a locked desktop).
HookSighting g_lastSighting;
bool g_haveSighting;

void TakeSighting() {
  g_lastSighting.lastEventTime = LastMouseEventTime();
  g_haveSighting = GetCursorPos(&g_lastSighting.cursor) != FALSE;
}

}  // namespace

bool MouseWentUnseen(const HookSighting& before, const HookSighting& now) {
  const bool moved = before.cursor.x != now.cursor.x || before.cursor.y != now.cursor.y;
  return moved && before.lastEventTime == now.lastEventTime;
}

bool RenewsHook(UINT message, WPARAM event) {
  for (const RenewingEvent& e : RENEWING_EVENTS)
    if (e.message == message && e.event == event) return true;
  return false;
}

void StartHookWatch() { TakeSighting(); }

void CheckHook(HINSTANCE instance) {
  HookSighting now{{0, 0}, LastMouseEventTime()};
  if (!GetCursorPos(&now.cursor)) return;
  // A paused hook is left alone: the user asked for Tavix to stay out of the way.
  if (g_haveSighting && !MouseHookPaused() && MouseWentUnseen(g_lastSighting, now)) {
    RenewHook(instance);
    return;
  }
  g_lastSighting = now;
  g_haveSighting = true;
}

void RenewHook(HINSTANCE instance) {
  ReinstallMouseHook(instance);
  TakeSighting();
}
