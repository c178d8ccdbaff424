// Control ids of the settings dialog and the name dialog (the dialogs' own ids are in
// resource.h). Plain macros, since the resource compiler reads this file too. The controls that
// show one setting each are numbered beside the setting table, in settings/setting_controls.h.
#pragma once
#include "settings/setting_controls.h"

#define IDC_DEFLIST 1001
#define IDC_VWHEEL 1009
#define IDC_RENAME 1023
#define IDC_EDIT 1024
#define IDC_DEFNAME 1030
#define IDC_HFIRST 1033
#define IDC_HBOTH 1034
#define IDC_HSWITCH 1035
