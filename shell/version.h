// The version line: the menu's disabled item, the window title once resident, and the tray tip,
// in the string table (IDS_VERSION; IDS_TIP_PAUSED for the tip while Tavix is paused, IDS_TIP_QUIET
// while a full-screen program keeps it quiet and the user has not paused it).
#pragma once
#include "resources/string_ids.h"
