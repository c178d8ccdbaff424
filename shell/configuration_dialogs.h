// Opening the two configuration dialogs, one at a time, modal and owned by the main window.
#pragma once

// Each returns true when its dialog ended with OK, false when it was cancelled, could not run,
// or another dialog was open (which is then brought forward instead).
bool ShowSettingsDialog();
bool ShowAssociationDialog();
