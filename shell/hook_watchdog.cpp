#include "shell/hook_watchdog.h"

#include "hook/hook_thread.h"
#include "hook/mouse_hook.h"
#include "shell/integrity.h"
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
// Ours, read at start-up; 0 when unknown, and then no window counts as above it.
DWORD g_ownIntegrity;

// The mouse's input may have gone to a more privileged program: the window under the cursor, or
// the foreground window, which takes it while it has the mouse captured (a drag, a resize).
bool PrivilegedWindowInUse(POINT cursor) {
  if (g_ownIntegrity == 0) return false;
  return AboveIntegrity(WindowFromPoint(cursor), g_ownIntegrity) ||
         AboveIntegrity(GetForegroundWindow(), g_ownIntegrity);
}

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

void StartHookWatch() {
  g_ownIntegrity = OwnIntegrityLevel();
  TakeSighting();
}

void CheckHook() {
  HookSighting now{};
  if (!Sight(now)) return;
  // A paused hook is left alone: the user asked for Tavix to stay out of the way.
  if (g_haveSighting && !MouseHookPaused() && MouseWentUnseen(g_lastSighting, now)) {
    if (!PrivilegedWindowInUse(now.cursor)) {
      RenewHook();
      return;
    }
    // The hook was never offered that input: renewing would only make the pointer stutter. The
    // trigger's release may have gone there too.
    AskMouseHook(HookRequest::EndHold);
  }
  g_lastSighting = now;
  g_haveSighting = true;
}

void RenewHook() {
  AskMouseHook(HookRequest::Renew);
  TakeSighting();
}
