// Control ids of the settings dialog and the definition name dialog.
#pragma once
