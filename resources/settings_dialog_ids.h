// Control ids of the settings dialog and the name dialog (the dialogs' own ids are in
// resource.h). Plain macros, since the resource compiler reads this file too.
#pragma once

#define IDC_DEFLIST 1001
#define IDC_NOTCHPIX 1002
#define IDC_WHEELDELTA 1003
#define IDC_NOTCHCNT 1004
#define IDC_XSWAP 1007
#define IDC_WHEELEXT 1008
#define IDC_VWHEEL 1009
#define IDC_HWHEEL 1010
#define IDC_REVERSEV 1011
#define IDC_REVERSEH 1012
#define IDC_VSCROLL 1013
#define IDC_HSCROLL 1014
#define IDC_RENAME 1023
#define IDC_EDIT 1024
#define IDC_DEFNAME 1030
#define IDC_BTN4 1031
#define IDC_BTN5 1032
#define IDC_HFIRST 1033
#define IDC_HBOTH 1034
#define IDC_HSWITCH 1035
