// String table ids of Tavix.exe: every text the user sees that is not part of a dialog template.
// Each is in the table of both languages (strings_ja.rc, strings_en.rc). Texts with inserts name
// them %1, %2, ... in the order the code gives them.
#pragma once

#define IDS_VERSION 1000
#define IDS_TIP_PAUSED 1001
#define IDS_CAPTION 1002
#define IDS_TIP_QUIET 1003

#define IDS_MENU_SETTINGS 1010
#define IDS_MENU_ASSOCIATE 1011
#define IDS_MENU_PAUSE 1012
#define IDS_MENU_START_WITH_WINDOWS 1013

#define IDS_EDIT_APPLY 1020
#define IDS_EDIT_CHANGE 1021

#define IDS_STANDARD 1030
#define IDS_DEFINITION_LABEL 1031
#define IDS_NO_NAME 1032

#define IDS_COLUMN_MODULE 1040
#define IDS_COLUMN_DEFINITION 1041

#define IDS_SAVE_FAILED 1050
#define IDS_NO_USABLE_PATH 1051
#define IDS_RUN_FAILED 1052
#define IDS_MODULE_NOT_KEPT 1053
#define IDS_NAME_NOT_KEPT 1054
#define IDS_NAME_TOO_LONG 1055
