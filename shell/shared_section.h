// The named section that carries the settings between the shell and the hook, held for the
// whole run with the main window's handle stored in it for the hook's state messages.
#pragma once
#include "platform/win.h"
#include "settings/settings_file.h"

// Creates (or opens, when another program made it first) and maps the section into g_shared
// and stores `mainWnd` in it. False, with nothing left open, when the section cannot be had
// whole: a view shorter than the record's first layout would be written past its end. A section
// of the first layout's size is shared without the record's tail.
bool OpenSharedSection(HWND mainWnd);
void CloseSharedSection();
// The tail as the hook acts on it: the section's, or all defaults in a section without one.
RecordTail TailInForce();
// The settings file into the section (CommonFlags, Defs and the tail, then the application
// table), the tail only where the section has it. Returns the names the file keeps as they are
// (LoadDefinitions).
DWORD LoadSettingsIntoSection(const WCHAR* path);
// The tail into the section, where it has one.
void PutTailInForce(const RecordTail& tail);
