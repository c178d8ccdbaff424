#include "hook/mouse_hook.h"

#include <atomic>

#include "hook/delivery.h"
#include "hook/input_site.h"
#include "hook/module_name.h"

namespace {

HookState g_hookState;
HookShared g_hookShared;

// The hook thread's timer for the vertical posts held back for Chromium windows.
void CALLBACK PostHeldWheelsOnTimer(HWND, UINT, UINT_PTR timer, DWORD) { PostHeldWheels(g_hookState.chromium, timer); }
// The hook's view of the shared record, mapped as the hook is installed and kept while it is:
// every event reads the record's current bytes, so a change of the settings applies from the
// next event. Null when the section was not there or is smaller than the record.
const SharedSettings* g_settings = nullptr;
// The monitor a full-screen program fills while quiet over such programs is on, null while none
// does: found by the main thread, read here at every event.
std::atomic<HMONITOR> g_quietMonitor{nullptr};

bool IsXButtonMessage(UINT msg) { return msg == WM_XBUTTONDOWN || msg == WM_XBUTTONUP || msg == WM_XBUTTONDBLCLK; }

void SwapXButtons(UINT msg, MSLLHOOKSTRUCT& rec) {
  if (!IsXButtonMessage(msg)) return;
  const DWORD button = HIWORD(rec.mouseData);
  if (button != XBUTTON1 && button != XBUTTON2) return;
  const DWORD swapped = button == XBUTTON1 ? XBUTTON2 : XBUTTON1;
  rec.mouseData = (swapped << 16) | LOWORD(rec.mouseData);
}

// Moves and the left, right and middle buttons pass on untouched and post nothing while the
// virtual wheel is not held, whatever the settings and whichever window is under the point. They
// are most of the desktop's input, so they go on before the record is read or any process is
// asked: a hook that is slow to answer makes the system drop input, and at last the hook itself.
// A release goes on here only when its press did; one whose press was taken goes the full way.
bool PassesOnUntouched(UINT msg, const MSLLHOOKSTRUCT& rec, const HookState& state) {
  if (state.virtualWheel.phase == WheelPhase::Held) return false;
  switch (msg) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: return true;
    case WM_LBUTTONUP: case WM_RBUTTONUP: case WM_MBUTTONUP: return ReleasePassesOn(state, msg, rec);
    default: return false;
  }
}

// Over the monitor a full-screen program fills, Tavix is quiet as while paused. The monitor is
// asked for only while one is quiet.
bool OverQuietMonitor(POINT point) {
  const HMONITOR quiet = g_quietMonitor.load(std::memory_order_relaxed);
  return quiet != nullptr && MonitorFromPoint(point, MONITOR_DEFAULTTONULL) == quiet;
}

// Paused, every event goes on as it came but the release of a press taken before the pause, which
// goes the way its press went: no application gets a release without its press.
bool PausedPassesOn(bool paused, UINT msg, const MSLLHOOKSTRUCT& rec, const HookState& state) {
  if (!paused && !OverQuietMonitor(rec.pt)) return false;
  return !IsRelease(msg) || !MouseButtonOf(msg, rec.mouseData) || ReleasePassesOn(state, msg, rec);
}

// Another program may have created the section first, smaller than the record.
bool Holds(const void* view, SIZE_T bytes) {
  MEMORY_BASIC_INFORMATION info;
  return VirtualQuery(view, &info, sizeof info) == sizeof info && info.RegionSize >= bytes;
}

// Opening and mapping the section by its name at every event cost more than the rest of the
// hook together. The view keeps the section alive without the handle; the shell holds its own
// handle for the whole run, so the name stays too. A view of the record's size fails on a
// section made smaller, which a view rounded up to pages would hide: one of the first layout's
// size is read without its tail (`tail` false).
const SharedSettings* MapSettings(bool& tail) {
  HANDLE section = OpenFileMappingA(FILE_MAP_READ | FILE_MAP_WRITE, FALSE, SHARED_SECTION_NAME);
  if (section == nullptr) return nullptr;
  constexpr DWORD ACCESS = FILE_MAP_READ | FILE_MAP_WRITE;
  void* view = MapViewOfFile(section, ACCESS, 0, 0, sizeof(SharedSettings));
  tail = view != nullptr;
  if (view == nullptr) view = MapViewOfFile(section, ACCESS, 0, 0, SHARED_RECORD_FIRST_SIZE);
  CloseHandle(section);
  if (view != nullptr && !Holds(view, tail ? sizeof(SharedSettings) : SHARED_RECORD_FIRST_SIZE)) {
    UnmapViewOfFile(view);
    view = nullptr;
  }
  return static_cast<const SharedSettings*>(view);
}

void UnmapSettings() {
  if (g_settings != nullptr) UnmapViewOfFile(g_settings);
  g_settings = nullptr;
}

void StopGlideTimer() {
  if (g_hookState.glides.timer != 0) KillTimer(nullptr, g_hookState.glides.timer);
  g_hookState.glides.timer = 0;
}

// Served by our thread's loop, as the hook is, whenever its queue is empty: a part never waits
// for input, and input never waits for a part.
VOID CALLBACK GlideTick(HWND, UINT, UINT_PTR, DWORD) {
  if (!ContinueGlides(g_hookState, GetTickCount())) StopGlideTimer();
}

// The glide's parts come from a timer of the hook's own thread, never from a wait in the hook.
// Without one the rest goes at once: nothing of a notch is lost.
void KeepGlideTimer() {
  if (g_hookState.glides.timer != 0 || !Gliding(g_hookState.glides)) return;
  g_hookState.glides.timer = SetTimer(nullptr, 0, GLIDE_TICK_MS, GlideTick);
  if (g_hookState.glides.timer == 0) EndGlides(g_hookState);
}

// What the glides owe is posted before the hook's state goes.
void EndGlidesAndTimer() {
  EndGlides(g_hookState);
  StopGlideTimer();
}

// One event's steps for all but a button's release. A press the steps swallow is noted in `press`.
EventOutcome RunPressSteps(HookState& state, UINT& msg, MSLLHOOKSTRUCT& rec, const SharedSettings& view,
                           Press& press) {
  // The swap only rewrites the record: an event the steps below pass on (no window, or no
  // process that can be opened, under the point) reaches the next hook swapped, but the
  // application still gets the button that was pressed.
  if (view.CommonFlags & CF_XSWAP) SwapXButtons(msg, rec);

  const VirtualWheelState& wheel = state.virtualWheel;
  const POINT lookup = wheel.phase == WheelPhase::Held ? wheel.anchor : rec.pt;
  // Asked once an event: the point stays where it is, or is moved to the anchor, so the virtual
  // wheel and the delivery serve the window found here.
  const HWND window = WindowFromPoint(lookup);
  state.lastWindow = window;
  // The table is looked up at every event, so that a changed assignment applies at once.
  const char* module = wheel.phase == WheelPhase::Held ? HeldWindowName(state, window)
                                                       : GetWindowModuleName(state.names, window);
  if (module == nullptr) return EventOutcome::PassOn;
  const int def = LookupDefinition(view, module);

  const UINT came = msg;
  if (view.CommonFlags & (CF_5BTNEXX1 | CF_5BTNEXX2)) {
    const EventOutcome outcome = HandleVirtualWheel(state, msg, rec, view, def, window, press);
    if (outcome != EventOutcome::Deliver) return outcome;
  }
  const EventOutcome outcome = DeliverEvent(msg, rec, window, view, def, state, press, came);
  // What the hold made of another event can't go on when its post is refused: the system would
  // get the move, which frees the pinned cursor, or the left press as a left press.
  if (outcome != EventOutcome::PassOn || msg == came) return outcome;
  press = {PressRoute::Dropped};
  return EventOutcome::Swallow;
}

}  // namespace

EventOutcome RunHookSteps(HookState& state, UINT& msg, MSLLHOOKSTRUCT& rec, const SharedSettings& view) {
  EndHoldUnlessAllowed(state, view);
  // Read before the swap: the system holds the physical button.
  const std::optional<MouseButton> button = MouseButtonOf(msg, rec.mouseData);
  if (button && IsRelease(msg)) return ReleaseAsPressed(state, *button, rec, view);
  const bool press = button && IsPress(msg);
  const WORD pressed = HIWORD(rec.mouseData);
  // Until the steps say how it went, the press is none that an application holds: the message
  // posted for it carries its own button as it is posted.
  if (press) state.presses[*button] = {};
  Press taken{};
  const EventOutcome outcome = RunPressSteps(state, msg, rec, view, taken);
  if (press) {
    // Passed on, only the swap changes the button number.
    if (outcome == EventOutcome::PassOn)
      taken = {HIWORD(rec.mouseData) != pressed ? PressRoute::PassedOnSwapped : PressRoute::PassedOn};
    state.presses[*button] = taken;
  }
  return outcome;
}

bool InstallMouseHook(HINSTANCE instance) {
  EndGlidesAndTimer();
  UnmapSettings();
  g_hookState = {};
  g_hookShared.paused = false;
  g_hookShared.lastEventTime = 0;
  g_hookState.chromium.onTimer = PostHeldWheelsOnTimer;
  g_quietMonitor.store(nullptr, std::memory_order_relaxed);
  g_settings = MapSettings(g_hookState.recordTail);
  g_hookState.hook = SetWindowsHookExA(WH_MOUSE_LL, MouseHookProc, instance, 0);
  if (g_hookState.hook == nullptr) UnmapSettings();
  return g_hookState.hook != nullptr;
}

bool RenewMouseHook(HINSTANCE instance) {
  // The trigger's release may have gone by while the old hook was gone.
  EndInstalledHold();
  HHOOK fresh = SetWindowsHookExA(WH_MOUSE_LL, MouseHookProc, instance, 0);
  if (fresh == nullptr) return false;
  // The old handle may be one the system dropped already; removing it then fails, harmlessly.
  if (g_hookState.hook != nullptr) UnhookWindowsHookEx(g_hookState.hook);
  g_hookState.hook = fresh;
  // None when the first install failed and took its view along.
  if (g_settings == nullptr) g_settings = MapSettings(g_hookState.recordTail);
  return true;
}

bool RemoveMouseHook() {
  EndGlidesAndTimer();
  // What is held back goes now, the glides' rest with it: nothing is left to post it later.
  PostHeldWheels(g_hookState.chromium, g_hookState.chromium.timer, true);
  const bool removed = UnhookWindowsHookEx(g_hookState.hook) != FALSE;
  g_hookState.hook = nullptr;
  // No event comes now to end a hold, and the tray is to show none.
  EndInstalledHold();
  UnmapSettings();
  return removed;
}

void EndInstalledHold() {
  if (g_settings != nullptr) EndHold(g_hookState, *g_settings);
}

void EndHoldAndGlides() {
  EndInstalledHold();
  EndGlidesAndTimer();
}

void EndInstalledHoldUnlessAllowed() {
  if (g_settings != nullptr) EndHoldUnlessAllowed(g_hookState, *g_settings);
}

DWORD LastMouseEventTime() { return g_hookShared.lastEventTime.load(std::memory_order_relaxed); }

void StoreHookPaused(bool paused) { g_hookShared.paused.store(paused, std::memory_order_release); }

bool MouseHookPaused() { return g_hookShared.paused.load(std::memory_order_acquire); }

void StoreQuietMonitor(HMONITOR monitor) { g_quietMonitor.store(monitor, std::memory_order_relaxed); }

void EndForQuietMonitor() {
  const HMONITOR monitor = g_quietMonitor.load(std::memory_order_relaxed);
  if (monitor == nullptr || g_settings == nullptr) return;
  const VirtualWheelState& wheel = g_hookState.virtualWheel;
  if (wheel.phase == WheelPhase::Held && MonitorFromPoint(wheel.anchor, MONITOR_DEFAULTTONULL) == monitor)
    EndHold(g_hookState, *g_settings);
  // As for a pause, what the glides owe goes at once rather than into a program that took the screen.
  EndGlidesAndTimer();
}

HookState& InstalledHookState() { return g_hookState; }

LRESULT CALLBACK MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam) {
  const HHOOK hook = g_hookState.hook;
  UINT msg = static_cast<UINT>(wParam);
  if (nCode != HC_ACTION || lParam == 0) return CallNextHookEx(hook, nCode, msg, lParam);
  const MSLLHOOKSTRUCT& event = *reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
  g_hookShared.lastEventTime.store(event.time, std::memory_order_relaxed);
  NotePressPassedOn(g_hookState, msg, event);
  // Read once: a pause that comes meanwhile applies from the next event.
  const bool paused = MouseHookPaused();
  // What we injected ourselves is already what the application is to get. Moves go on before
  // the quiet monitor is asked for: they go on untouched either way.
  if (PassesOnUntouched(msg, event, g_hookState) || PausedPassesOn(paused, msg, event, g_hookState) ||
      IsOwnInput(event) || g_settings == nullptr) {
    NoteReleasePassedOn(g_hookState, msg, event);
    return CallNextHookEx(hook, nCode, msg, lParam);
  }

  const EventOutcome outcome =
      RunHookSteps(g_hookState, msg, *reinterpret_cast<MSLLHOOKSTRUCT*>(lParam), *g_settings);
  KeepGlideTimer();
  if (outcome == EventOutcome::Swallow) return 1;
  return CallNextHookEx(hook, nCode, msg, lParam);
}
