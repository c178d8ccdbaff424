// Smooth scrolling: a wheel notch sent as a short glide of parts, larger first and smaller later,
// one every tick of the hook's own timer. Applications that read fine deltas (Chromium and
// Electron, Firefox, WPF, Qt, the common controls adding deltas up to lines) scroll by exactly
// each part, so the view glides where it would jump; the parts add up to the notch exactly.
#pragma once
#include "hook/line_accumulator.h"
#include "platform/win.h"

struct HookState;

// The glide runs this long from its last notch. The parts go at the timer's own pace: the
// thread timer's least period, which Windows stretches to its tick (about 15.6 ms).
constexpr DWORD GLIDE_MS = 100;
constexpr UINT GLIDE_TICK_MS = USER_TIMER_MINIMUM;

// One axis's glide: what it still owes its target.
struct Glide {
  HWND target = nullptr;  // null while the axis is not gliding
  LPARAM point = 0;       // the last notch's point, as the target's wheel messages carry it
  LONG total = 0;         // the delta owed since the last notch, its rest included
  LONG sent = 0;          // of it posted so far: never past total, never the other way
  DWORD start = 0;        // the time of the last notch (GetTickCount)
  WORD leftOut = 0;       // the keys its parts leave out of the key state (a Shift turned sideways)
};

struct Glides {
  Glide axes[2]{};        // indexed by ScrollAxis
  UINT_PTR timer = 0;     // the hook's thread timer while a glide goes on (mouse_hook.cpp)
};

// Each part sends what the curve reaches this much later, Windows' tick: the first part goes at
// once, the last is due within the glide, and at the timer's pace on Windows or faster every
// part is smaller than the one before.
constexpr DWORD GLIDE_AHEAD_MS = 16;

// How much of `total` is due `elapsed` ms after the glide's last notch: an ease-out,
// 1 - (1 - t)^3, taken GLIDE_AHEAD_MS ahead. Never past total, never the other way; all of it
// from GLIDE_MS - GLIDE_AHEAD_MS on.
LONG GlideDue(LONG total, DWORD elapsed);

// A notch of `delta` (not 0) for `target` along `axis` at `now`, its first part posted at once
// with the key state `keys` read for the notch; every later part carries the key state of its
// own time (key_state.h) but for `leftOut`.
// Another notch during a glide adds its delta to what is still to come, and the curve starts
// again from the new notch; a notch the other way, or for another target, first ends the old
// glide exactly (EndGlide). False when the first part's post failed, the target refusing:
// nothing of this notch is owed then.
bool GlideNotch(HookState& state, ScrollAxis axis, HWND target, LPARAM point, WORD keys, WORD leftOut, SHORT delta,
                DWORD now);

// The glides are the state's (`state.glides`); their parts go as every wheel message goes
// (PostWheelMessage, delivery.h).

// The parts due by `now` posted; true while a glide goes on. A part whose post fails is owed
// with the next one; when the last one fails the rest is dropped, as the target refuses.
bool ContinueGlides(HookState& state, DWORD now);

// What the axis's glide still owes posted at once, and the glide ended: for a pause, the end of
// a hold or of the hook, and before any wheel message of that axis that does not glide.
void EndGlide(HookState& state, ScrollAxis axis);
void EndGlides(HookState& state);

bool Gliding(const Glides& glides);
