// Control ids of the application association dialog. Plain macros, since the resource compiler
// reads this file too. IDC_DEFLIST has the same value as the settings dialog's definition list.
#pragma once

#define IDC_DEFLIST 1001
#define IDC_ASSIGN 1023
#define IDC_APPLIST 1027
