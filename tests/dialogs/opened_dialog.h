// The window a dialog reports as it opens, noted the way the shell notes the dialog open.
#pragma once
#include "platform/win.h"

namespace opened_dialog {

inline HWND reported = nullptr;
inline void Note(HWND dialog) { reported = dialog; }

}  // namespace opened_dialog
