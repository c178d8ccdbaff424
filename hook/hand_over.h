// Work the hook hands over instead of doing it inside the hook procedure, where every mouse event
// of the desktop would wait for it: the MDI step, which asks another application, and the
// injected wheel over XAML content, whose SendInput returns only once the hooks have handled the
// event (measured under Wine). It goes to the hand-over thread's window, or, while there is none
// (the hook runs on the main thread), to the main window in the record.
#pragma once
#include "platform/win.h"
#include "settings/shared_settings.h"

// Set by the thread that runs the hook, before it installs the hook; null for none.
void SetHandOverWindow(HWND window);
// False when there is no window to take it, or its queue is full.
bool HandOver(const SharedSettings& view, UINT msg, WPARAM wParam, LPARAM lParam);
