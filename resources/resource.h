// Resource ids of Tavix.exe, shared by the resource script and the code that loads them.
#pragma once

// The class icon: three sizes of the red ball.
#define IDI_APP 101
// Tray state icons. IDI_STATE0 + d shows the virtual wheel held under definition d (0..9);
// IDI_IDLE shows it released, IDI_PAUSED a paused Tavix. They are consecutive so that start-up
// can load them in one loop.
#define IDI_STATE0 102
#define IDI_STATE1 103
#define IDI_STATE2 104
#define IDI_STATE3 105
#define IDI_STATE4 106
#define IDI_STATE5 107
#define IDI_STATE6 108
#define IDI_STATE7 109
#define IDI_STATE8 110
#define IDI_STATE9 111
#define IDI_IDLE 112
#define IDI_PAUSED 113

#define IDD_DEFNAME 204
#define IDD_ASSOCIATE 205
#define IDD_SETTINGS 207
