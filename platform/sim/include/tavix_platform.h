// The simulated window system: the subset of the ANSI Win32 API that Tavix calls, declared with
// the real names, widths and values, implemented in platform/sim. One header per area so that
// each area can grow on its own.
#pragma once
#include "api/types.h"
#include "api/messages.h"
#include "api/timers.h"
#include "api/session.h"
#include "api/libraries.h"
#include "api/windows.h"
#include "api/sections.h"
#include "api/processes.h"
#include "api/hooks.h"
#include "api/input.h"
#include "api/profile.h"
#include "api/registry.h"
#include "api/menus.h"
#include "api/tray.h"
#include "api/dialogs.h"
#include "api/controls.h"
#include "api/listview.h"
#include "api/resources.h"
#include "api/files.h"
#include "api/message_box.h"
