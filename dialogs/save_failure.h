// The one word the user gets when an OK could not write the settings file: what the dialog set
// is in force for this run, but the file does not hold it.
#pragma once
#include "platform/win.h"

// A warning box owned by `owner` naming the file at `path` (empty: no usable path), with the
// system's text for `error` when it has one. Returns once the user has dismissed it.
void ReportSaveFailure(HWND owner, const char* path, DWORD error);
