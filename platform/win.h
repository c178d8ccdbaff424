// The one way in to the window system. The build puts either platform/win32 (the SDK headers)
// or platform/sim/include (our simulated window system) on the include path.
#pragma once
#include <tavix_platform.h>
