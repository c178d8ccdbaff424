// The one way in to the window system. The build puts either platform/win32 (the SDK headers)
// or platform/sim/include (our simulated window system) on the include path.
#pragma once
#include <tavix_platform.h>

// A UTF-16 literal as the build's WCHAR: wchar_t in the SDK's headers, char16_t in the sim's.
#ifdef _WIN32
#define WIDE_TEXT(text) L##text
#else
#define WIDE_TEXT(text) u##text
#endif
