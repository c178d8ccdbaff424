#include "shell/hook_watchdog.h"

#include "hook/hook_thread.h"
#include "hook/mouse_hook.h"
#include "shell/program_state.h"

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

// False when the cursor can't be read (a locked desktop) or the last input not told.
bool Sight(HookSighting& sighting) {
  LASTINPUTINFO input{sizeof input, 0};
  if (!GetCursorPos(&sighting.cursor) || !GetLastInputInfo(&input)) return false;
  sighting.lastInputTime = input.dwTime;
  sighting.lastEventTime = LastMouseEventTime();
  return true;
}

void TakeSighting() { g_haveSighting = Sight(g_lastSighting); }

}  // namespace

bool MouseWentUnseen(const HookSighting& before, const HookSighting& now) {
  const bool moved = before.cursor.x != now.cursor.x || before.cursor.y != now.cursor.y;
  const bool input = before.lastInputTime != now.lastInputTime;
  return moved && input && before.lastEventTime == now.lastEventTime;
}

bool RenewsHook(UINT message, WPARAM event) {
  for (const RenewingEvent& e : RENEWING_EVENTS)
    if (e.message == message && e.event == event) return true;
  return false;
}

void StartHookWatch() { TakeSighting(); }

void CheckHook() {
  HookSighting now{};
  if (!Sight(now)) return;
  // A paused hook is left alone: the user asked for Tavix to stay out of the way.
  if (g_haveSighting && !MouseHookPaused() && MouseWentUnseen(g_lastSighting, now)) {
    RenewHook();
    return;
  }
  g_lastSighting = now;
  g_haveSighting = true;
}

void RenewHook() {
  AskMouseHook(HookRequest::Renew);
  TakeSighting();
}
