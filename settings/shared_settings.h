// The record of every setting the running system acts on, as laid out in the named section
// "TAVIX_DATA". Other programs open the section by name, so the layout is fixed to the byte.
#pragma once
#include <cstddef>

#include "platform/win.h"

constexpr int MAX_APP_ENTRIES = 64;
constexpr int MAX_DEFINITIONS = 10;
constexpr int MODULE_NAME_SIZE = 256;
constexpr int DEFINITION_NAME_SIZE = 104;
constexpr int DEFINITION_NAME_MAX = 100;

constexpr char SHARED_SECTION_NAME[] = "TAVIX_DATA";
// The record's first layout, which other programs know by its offsets; what came later goes in a
// tail after it, so that those offsets stay.
constexpr DWORD SHARED_RECORD_FIRST_SIZE = 17852;
constexpr UINT WM_TRAY_STATE = WM_USER + 3;   // other programs post it to the window stored in MainWnd
// The hook hands an X button down over an MDI client to the hand-over thread, or to the window
// stored in MainWnd without one, so that no mouse event waits while the client's application
// answers: wParam the client, lParam the button.
constexpr UINT WM_MDI_STEP = WM_USER + 5;
// The hook hands a wheel turn over XAML content the same way, to be injected as input: wParam
// WM_MOUSEWHEEL or WM_MOUSEHWHEEL, lParam the signed delta.
constexpr UINT WM_INPUT_WHEEL = WM_USER + 6;

// CommonFlags bits.
constexpr DWORD CF_WHEELEXT = 0x1;
constexpr DWORD CF_XSWAP = 0x2;
constexpr DWORD CF_5BTNEXX1 = 0x4;
constexpr DWORD CF_5BTNEXX2 = 0x8;
constexpr DWORD CF_FULLSCREENQUIET = 0x10;

// DefFlags bits.
constexpr DWORD DF_REVERSEV = 0x1;
constexpr DWORD DF_REVERSEH = 0x2;
constexpr DWORD DF_VSCROLL = 0x4;
constexpr DWORD DF_HSCROLL = 0x8;
constexpr DWORD DF_HWHEEL = 0x10;
constexpr DWORD DF_SHIFTH = 0x20;
constexpr DWORD DF_SMOOTH = 0x40;

struct AppEntry {
  LONG DefIndex;
  char Module[MODULE_NAME_SIZE];
};

struct KeyDefinition {
  char Name[DEFINITION_NAME_SIZE];
  DWORD DefFlags;
  LONG NotchPix;
  LONG WheelDelta;
  LONG NotchCnt;
};

// The numbers added after the first layout, an array of one per definition each. A section of
// only the first layout's size (another program made it) has no tail: every value in it is then
// its default.
struct RecordTail {
  LONG Speed[MAX_DEFINITIONS];
};

struct SharedSettings {
  // A window handle as a 32-bit value: handles fit in 32 bits on every build, pointers do not.
  DWORD MainWnd;
  DWORD CommonFlags;
  LONG AppCount;
  AppEntry Apps[MAX_APP_ENTRIES];
  KeyDefinition Defs[MAX_DEFINITIONS];
  RecordTail Tail;
};

static_assert(sizeof(AppEntry) == 260);
static_assert(offsetof(AppEntry, DefIndex) == 0 && offsetof(AppEntry, Module) == 4);
static_assert(sizeof(KeyDefinition) == 120);
static_assert(offsetof(KeyDefinition, Name) == 0 && offsetof(KeyDefinition, DefFlags) == 104 &&
              offsetof(KeyDefinition, NotchPix) == 108 && offsetof(KeyDefinition, WheelDelta) == 112 &&
              offsetof(KeyDefinition, NotchCnt) == 116);
static_assert(offsetof(SharedSettings, MainWnd) == 0 && offsetof(SharedSettings, CommonFlags) == 4 &&
              offsetof(SharedSettings, AppCount) == 8 && offsetof(SharedSettings, Apps) == 12 &&
              offsetof(SharedSettings, Defs) == 16652);
static_assert(offsetof(SharedSettings, Tail) == SHARED_RECORD_FIRST_SIZE && offsetof(RecordTail, Speed) == 0);
constexpr DWORD SHARED_SECTION_SIZE = sizeof(SharedSettings);
static_assert(SHARED_SECTION_SIZE == SHARED_RECORD_FIRST_SIZE + 4 * MAX_DEFINITIONS);

HWND LoadMainWnd(const SharedSettings& settings);
void StoreMainWnd(SharedSettings& settings, HWND window);
// Posts to the window stored in MainWnd, and to nothing when it holds no window: a post to a
// null window would land in the poster's own queue.
void PostToMainWnd(const SharedSettings& settings, UINT msg, WPARAM wParam, LPARAM lParam);

// The application table in a record that the hook reads meanwhile, on another thread and without
// a lock. The count is read once, ordered before the entries it counts; a new table goes in with
// the count at nothing while the entries change, and the new count stored once they are all
// there, so the hook sees the old table, none, or the new one, never one half written. (A reader
// that took the old count just before may still read an entry as it changes: every field is
// bounded where it is used, so such a read costs at most one event's definition.)
LONG LoadAppCount(const SharedSettings& settings);
// Apps and AppCount of `table` into `record`, in that order.
void PublishAppEntries(SharedSettings& record, const SharedSettings& table);

// The definition assigned to an upper-case module name: the first equal entry wins, none gives 0.
// The record may have been written by anyone, so every field is bounded before it is used.
int LookupDefinition(const SharedSettings& settings, const char* module);
