// Which application owns the window under the cursor: the name the application table knows it by.
#pragma once
#include "platform/win.h"
#include "settings/shared_settings.h"

// Reading a process's name opens the process and asks it for its modules, each a call across
// processes: paid at every event it would hold the desktop's input back, a thousand times a
// second while the virtual wheel is held. A window lives and dies with its process, so a name
// read for a window stays true while the window keeps its process id, and is remembered until
// then. A process that refused to be read is remembered too, so that an elevated application's
// window is not asked again at every event.
constexpr int REMEMBERED_WINDOWS = 8;

struct RememberedName {
  HWND window = nullptr;  // null: a free entry
  DWORD processId = 0;
  bool refused = false;
  bool frameHost = false;  // the process is the host of Store applications' frames
  // Lookups since the entry was last used, counted up to REMEMBERED_WINDOWS: the entry longest
  // unused is taken for a new window.
  DWORD age = 0;
  char name[MODULE_NAME_SIZE] = "";
};

// A window under the cursor as a lookup found it: with the window its name is read by (itself,
// or its parent) and that window's process id, what its remembered name stays true for.
struct LookedUpWindow {
  HWND window = nullptr;
  HWND owner = nullptr;
  DWORD processId = 0;
  bool operator==(const LookedUpWindow&) const = default;
};

struct RememberedNames {
  RememberedName entries[REMEMBERED_WINDOWS];
  // The last lookup's window; all null when it had no process to read.
  LookedUpWindow lookedUp{};
  // Whether the window under the cursor is XAML content (input_site.h), and the lookup that was
  // read at.
  LookedUpWindow siteOf{};
  bool inputSite = false;
  // The top-level Chromium window of the window under the cursor, null for none
  // (chromium_wheel.h), and the lookup that was read at.
  LookedUpWindow chromiumOf{};
  HWND chromiumTop = nullptr;
};

// The upper-case base file name of the executable of the process owning `window` (or its
// parent), as settings/process_name.h reads it, terminated within MODULE_NAME_SIZE bytes; empty
// when the window has no process or the process gives no name. Null when there is no window or
// its process can't be opened. A Store application's window belongs to the host of its frame;
// it goes by the name of the application's own process, whose window the frame holds, and by
// the host's while the frame holds none (the application is minimised or still starting).
// The text stays valid until the next call. The window is noted in `names.lookedUp`.
const char* GetWindowModuleName(RememberedNames& names, HWND window);
