// The version line: the menu's disabled item, the window title once resident, and the tray tip,
// in the string table (IDS_VERSION, and IDS_TIP_PAUSED for the tip while Tavix is paused).
#pragma once
#include "resources/string_ids.h"
