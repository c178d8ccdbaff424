// The window system's values of the styles and ids the dialog templates use. Our own list, so
// that compiling the script needs no system header in either build.
#pragma once

#define IDOK 1
#define IDCANCEL 2

#define WS_POPUP 0x80000000L
#define WS_VISIBLE 0x10000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_VSCROLL 0x00200000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L

#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L

#define BS_PUSHBUTTON 0x0L
#define BS_DEFPUSHBUTTON 0x1L
#define BS_AUTOCHECKBOX 0x3L
#define BS_GROUPBOX 0x7L
#define BS_AUTORADIOBUTTON 0x9L

#define ES_LEFT 0x0L
#define ES_AUTOHSCROLL 0x80L

#define CBS_DROPDOWNLIST 0x3L

#define SS_LEFT 0x0L

#define LVS_REPORT 0x1L
#define LVS_SINGLESEL 0x4L
#define LVS_SHOWSELALWAYS 0x8L
#define LVS_SORTASCENDING 0x10L
#define LVS_NOSORTHEADER 0x8000L
