// The one word the user gets when an OK could not write the settings file: what the dialog set
// is in force for this run, but the file does not hold it.
#pragma once
#include "dialogs/system_reason.h"
#include "platform/win.h"

// A warning box owned by `owner` naming the file at `path` (empty: no usable path), with the
// system's text for `error` when it has one. Returns once the user has dismissed it.
void ReportSaveFailure(HWND owner, const WCHAR* path, DWORD error);
// The system's reason for `error` as a box's last paragraph: after a blank line, or nothing when
// the system has no text for it.
struct ReasonParagraph {
  WCHAR text[4 + REASON_SIZE];
};
ReasonParagraph ReasonAfterBlankLine(DWORD error);
