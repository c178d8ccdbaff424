// The settings dialog's control for each row of the setting table, numbered beside the table that
// names them. Plain macros, since the resource compiler reads this file too (through
// resources/settings_dialog_ids.h, which holds the dialog's other controls).
#pragma once

#define IDC_NOTCHPIX 1002
#define IDC_WHEELDELTA 1003
#define IDC_NOTCHCNT 1004
#define IDC_SPEED 1005
#define IDC_XSWAP 1007
#define IDC_WHEELEXT 1008
#define IDC_HWHEEL 1010
#define IDC_REVERSEV 1011
#define IDC_REVERSEH 1012
#define IDC_VSCROLL 1013
#define IDC_HSCROLL 1014
#define IDC_SHIFTH 1015
#define IDC_SMOOTH 1016
#define IDC_FULLSCREENQUIET 1017
#define IDC_BTN4 1031
#define IDC_BTN5 1032
