// The twelve tray pictures, loaded once for the run.
#pragma once
#include "platform/win.h"

// An icon that fails to load stays null; the tray then shows no picture for that state.
void LoadStateIcons(HINSTANCE instance);
void ReleaseStateIcons();
