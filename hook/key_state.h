// The keys and buttons a posted wheel or button message carries in the low word of wParam, as the
// system's own message carries them (the WM_MOUSEWHEEL documentation): applications read Ctrl
// and Shift there, and take Ctrl + wheel for zoom and Shift + wheel for sideways.
#pragma once
#include "hook/button_press.h"
#include "platform/win.h"

// MK_CONTROL and MK_SHIFT as the keyboard holds them now, and the mouse buttons the application
// was given as held: a press that went on as itself, or the one it was posted as (after the X
// button swap and the hold's remapping). A press or double-click message (`msg`, with the X
// button number `xButton` for an X button) carries its own button too, a release does not.
// Called for each post, so that events that post nothing ask nothing of the keyboard.
WORD KeyStateForPost(const Presses& presses, UINT msg = 0, WORD xButton = 0);
