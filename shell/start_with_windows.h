// Starting with Windows: the per-user Run key's value "Tavix", naming this Tavix.exe by its full
// path in quotes, in UTF-16 so that a folder of any name is named as it is. Nothing else is
// written, and nothing that needs elevation. Task Manager's Startup tab and Settings turn a Run
// value off without touching it, by a binary value of the same name under StartupApproved\Run;
// Windows then does not start the program.
#pragma once
#include "platform/win.h"

constexpr WCHAR RUN_KEY[] = WIDE_TEXT("Software\\Microsoft\\Windows\\CurrentVersion\\Run");
constexpr WCHAR STARTUP_APPROVED_KEY[] =
    WIDE_TEXT("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run");
constexpr WCHAR RUN_VALUE[] = WIDE_TEXT("Tavix");

// Whether Windows will start this Tavix.exe at sign-in, read afresh each time so that an edit
// elsewhere shows: the Run value names it (in quotes or not, in any letter case, in its short
// form, or through variables of the environment) and StartupApproved does not turn it off.
bool StartsWithWindows();
// Writes the value naming this exe and removes a StartupApproved value that turns it off, or
// removes the Run value. A failure is told in a box owned by `owner`, naming the key and the
// system's reason.
void SetStartWithWindows(HWND owner, bool start);
