// Starting with Windows: the per-user Run key's value "Tavix", naming this Tavix.exe by its full
// path in quotes. Nothing else is written, and nothing that needs elevation.
#pragma once
#include "platform/win.h"

constexpr WCHAR RUN_KEY[] = WIDE_TEXT("Software\\Microsoft\\Windows\\CurrentVersion\\Run");
constexpr WCHAR RUN_VALUE[] = WIDE_TEXT("Tavix");

// Read afresh each time, so that an edit elsewhere shows. A value naming another path (the exe
// was moved) does not count.
bool StartsWithWindows();
// Writes the value naming this exe, or removes it. A failure is told in a box owned by `owner`,
// naming the key and the system's reason, and changes nothing.
void SetStartWithWindows(HWND owner, bool start);
