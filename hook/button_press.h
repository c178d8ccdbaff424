// How the hook handled each button's press, so that its release is handled the same way: an
// application that got a press gets its release, and one that got none gets none, whatever changed
// in between (a hold started or ended, the settings, the definition, the window under the cursor).
// The system keeps a button down from a press that passed every hook to its release that did, so
// a swallowed press must have its release swallowed too, and a press passed on its release passed on.
#pragma once
#include <optional>

#include "hook/event_outcome.h"
#include "platform/win.h"

struct HookState;
struct SharedSettings;

enum class MouseButton { Left, Right, Middle, X1, X2 };
constexpr int MOUSE_BUTTON_COUNT = 5;

enum class PressRoute {
  None,             // no press seen, or its release has come
  PassedOn,         // the press reached the system as itself
  PassedOnSwapped,  // so did it, the next hook seeing it as the other X button
  PostedAsX,        // swallowed; an X button press posted to `window`
  PostedAsMiddle,   // swallowed; a middle button press posted to `window`
  SteppedMdi,       // swallowed; the main window steps the children of the MDI client `window`
  Trigger,          // swallowed; it started the virtual wheel
  Dropped,          // swallowed; no window to take it, nothing posted
};

struct Press {
  PressRoute route = PressRoute::None;
  HWND window = nullptr;  // PostedAsX, PostedAsMiddle: the window that got the press; SteppedMdi: the client
  WORD xButton = 0;       // PostedAsX: the X button number it was posted as
};

// One press for each button, indexed by MouseButton.
struct Presses {
  Press of[MOUSE_BUTTON_COUNT];
  Press& operator[](MouseButton button) { return of[static_cast<int>(button)]; }
  const Press& operator[](MouseButton button) const { return of[static_cast<int>(button)]; }
};

// The physical button of a button message as it came, before any rewrite; none for other
// messages and for X button numbers other than 1 and 2, which no device has.
std::optional<MouseButton> MouseButtonOf(UINT msg, DWORD mouseData);
// A press (down or double-click) or a release (up) of a button.
bool IsPress(UINT msg);
bool IsRelease(UINT msg);

// Every press counts as passed on until a step of the hook takes it: the hook's own early exits
// (no section, a record that is too small) pass presses on too. This also forgets a press whose
// release never came, as when the release went to the secure desktop.
void NotePressPassedOn(HookState& state, UINT msg, const MSLLHOOKSTRUCT& rec);
// A release that goes on at once ends its press: the application has the button up again, and
// the key state of later posts says so.
void NoteReleasePassedOn(HookState& state, UINT msg, const MSLLHOOKSTRUCT& rec);
// Whether a release may go on at once, its press having gone on.
bool ReleasePassesOn(const HookState& state, UINT msg, const MSLLHOOKSTRUCT& rec);
// The release of `button` handled as its press was, which is then forgotten. While the virtual
// wheel is held, the event is held at the anchor as every event then is.
EventOutcome ReleaseAsPressed(HookState& state, MouseButton button, MSLLHOOKSTRUCT& rec, const SharedSettings& view);
