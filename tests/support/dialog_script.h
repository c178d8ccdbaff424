// Scripted users: what happens on the screen while a modal loop waits.
#pragma once
#include <functional>

#include "platform/win.h"

namespace scene {

// What the user does when the dialog's loop next waits; `dialog` is the innermost dialog open.
void Then(std::function<void(HWND dialog)> step);

// The window at the top of the z-order.
HWND TopmostWindow();

}  // namespace scene
