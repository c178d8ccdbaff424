#include "hook/module_name.h"

#include "settings/process_name.h"

namespace {

// Every Store application's frame (class ApplicationFrameWindow) is a window of this process;
// the application's content is a child of the frame owned by the application's own process.
constexpr char FRAME_HOST[] = "APPLICATIONFRAMEHOST.EXE";
// A frame holds a few windows of its own beside the application's (its title bar, its input
// sink): the walk looks at no more than this many, so that no frame costs more than that.
constexpr int FRAME_WINDOWS_LOOKED_AT = 8;

// The entry just used must outlive the next one taken: a frame's entry, while its
// application's is looked up.
static_assert(REMEMBERED_WINDOWS >= 2);

const char NO_NAME[] = "";

void Use(RememberedNames& names, RememberedName& used) {
  for (RememberedName& entry : names.entries)
    if (entry.age < REMEMBERED_WINDOWS) ++entry.age;
  used.age = 0;
}

// A free entry first, else the one longest unused.
bool Older(const RememberedName& a, const RememberedName& b) {
  if ((a.window == nullptr) != (b.window == nullptr)) return a.window == nullptr;
  return a.age > b.age;
}

// The entry of the window with that process id, read now when there is none.
const RememberedName& Remember(RememberedNames& names, HWND window, DWORD processId) {
  RememberedName* taken = nullptr;
  for (RememberedName& entry : names.entries) {
    if (entry.window == window && entry.processId == processId) {
      Use(names, entry);
      return entry;
    }
    if (taken == nullptr || Older(entry, *taken)) taken = &entry;
  }
  RememberedName& entry = *taken;
  entry.window = window;
  entry.processId = processId;
  entry.name[0] = '\0';
  entry.refused = ReadProcessName(processId, entry.name, sizeof entry.name) == ProcessNameRead::Refused;
  entry.frameHost = !entry.refused && lstrcmpiA(entry.name, FRAME_HOST) == 0;
  Use(names, entry);
  return entry;
}

struct FrameSearch {
  DWORD hostId;
  int looked;
  HWND found;
  DWORD foundId;
};

BOOL CALLBACK FindApplicationWindow(HWND window, LPARAM lParam) {
  FrameSearch& search = *reinterpret_cast<FrameSearch*>(lParam);
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  if (processId != 0 && processId != search.hostId) {
    search.found = window;
    search.foundId = processId;
    return FALSE;
  }
  return ++search.looked < FRAME_WINDOWS_LOOKED_AT;
}

// The frame is walked at every event, not remembered: the application's window leaves the
// frame while it is minimised and comes back when it is restored. Only the names are remembered.
const char* HostedApplicationName(RememberedNames& names, HWND window, const RememberedName& host) {
  const HWND frame = GetAncestor(window, GA_ROOT);
  if (frame == nullptr) return host.name;
  FrameSearch search{host.processId, 0, nullptr, 0};
  EnumChildWindows(frame, FindApplicationWindow, reinterpret_cast<LPARAM>(&search));
  if (search.found == nullptr) return host.name;
  const RememberedName& application = Remember(names, search.found, search.foundId);
  return application.refused || application.name[0] == '\0' ? host.name : application.name;
}

}  // namespace

const char* GetWindowModuleName(RememberedNames& names, HWND window) {
  names.lookedUp = {};
  if (window == nullptr) return nullptr;
  // A child window is judged by the process of its parent; only this one step up is taken.
  const HWND parent = GetParent(window);
  const HWND judged = parent != nullptr ? parent : window;
  DWORD processId = 0;
  GetWindowThreadProcessId(judged, &processId);
  if (processId == 0) return NO_NAME;
  names.lookedUp = {window, judged, processId};
  const RememberedName& owner = Remember(names, judged, processId);
  if (owner.refused) return nullptr;
  return owner.frameHost ? HostedApplicationName(names, judged, owner) : owner.name;
}
