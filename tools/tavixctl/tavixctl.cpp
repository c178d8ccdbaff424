// tavixctl: what a test needs to see of a running Tavix that input cannot show.
//
//   tavixctl section          the bytes of "TAVIX_DATA", read at the record's documented offsets
//   tavixctl window           the window of class "Tavix": handle, process, visibility, title
//   tavixctl windows          every top-level window of the Tavix process
//   tavixctl find CLASS       every top-level window of that class, of any process
//   tavixctl titled TITLE     every top-level window with that title, of any process
//   tavixctl foreground       the foreground window and its root window
//   tavixctl cursor           the cursor position as the window system reports it
//   tavixctl post MSG W L     posts a message to the window of class "Tavix"
//   tavixctl unlock           sends what the system sends on unlocking the session
//                             (WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK, our session's id)
//   tavixctl resume           sends what the system sends on resuming from sleep
//                             (WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC); both return once
//                             Tavix has handled the message
//   tavixctl untray           deletes the tray icon of the window of class "Tavix" (id 1), as a
//                             notification area that lost its icons would have it
//   tavixctl broadcast NAME   posts the registered message NAME to every top-level window, as
//                             the shell does with "TaskbarCreated"
//   tavixctl controls HWND [entries]
//                             every control of a dialog: id, class, style, place, state and text;
//                             with "entries", also the entries of its combo boxes
//   tavixctl rows HWND        the rows of a list view: text of both columns, item data, state, place
//   tavixctl wheel D...       turns the wheel by each delta D in turn (SendInput, at the cursor);
//                             a positive delta is forward
//   tavixctl hwheel D...      the same with the horizontal wheel; a positive delta is to the right
//   tavixctl edit HWND        the first Edit control of the window: its first visible line and
//                             where its first character is (EM_POSFROMCHAR), which together tell
//                             how it is scrolled
//   tavixctl defflags D FLAGS writes FLAGS into DefFlags of definition D in "TAVIX_DATA", as any
//                             program may, for a flag the settings file cannot give yet
//   tavixctl serve            the commands above, one per line of standard input
//
// Exit code 0 on success, 3 when the section or the window does not exist, 2 on bad usage.
// Texts are printed as the bytes they are (code page 932).
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The record's layout, restated here on purpose: the test reads the bytes, not our structure.
constexpr int APP_COUNT = 64;
constexpr DWORD APPS_AT = 12;
constexpr DWORD APP_SIZE = 260;
constexpr int DEF_COUNT = 10;
constexpr DWORD DEFS_AT = 16652;
constexpr DWORD DEF_SIZE = 120;
// The tail after the first layout's 17852 bytes: Speed, one LONG per definition.
constexpr DWORD SPEED_AT = 17852;
constexpr DWORD SECTION_SIZE = SPEED_AT + 4 * DEF_COUNT;

LONG Int32At(const BYTE* base, DWORD offset) {
  LONG value;
  std::memcpy(&value, base + offset, sizeof value);
  return value;
}

// A text field: its bytes up to the first NUL, at most `size`.
void PrintText(const BYTE* field, DWORD size) {
  DWORD n = 0;
  while (n < size && field[n] != 0) ++n;
  std::fwrite(field, 1, n, stdout);
}

bool AllZero(const BYTE* bytes, DWORD size) {
  for (DWORD i = 0; i < size; ++i)
    if (bytes[i] != 0) return false;
  return true;
}

int Section() {
  HANDLE section = OpenFileMappingA(FILE_MAP_READ, FALSE, "TAVIX_DATA");
  if (section == nullptr) {
    std::printf("section absent\n");
    return 3;
  }
  const BYTE* view = static_cast<const BYTE*>(MapViewOfFile(section, FILE_MAP_READ, 0, 0, 0));
  if (view == nullptr) {
    std::printf("section unmappable\n");
    CloseHandle(section);
    return 3;
  }
  MEMORY_BASIC_INFORMATION info{};
  VirtualQuery(view, &info, sizeof info);
  std::printf("size %lu\n", static_cast<unsigned long>(info.RegionSize));
  std::printf("MainWnd %08lx\n", static_cast<unsigned long>(Int32At(view, 0)));
  std::printf("CommonFlags %lu\n", static_cast<unsigned long>(Int32At(view, 4)));
  const LONG appCount = Int32At(view, 8);
  std::printf("AppCount %ld\n", static_cast<long>(appCount));
  int unusedNonZero = 0;
  for (int k = 0; k < APP_COUNT; ++k) {
    const BYTE* entry = view + APPS_AT + APP_SIZE * k;
    if (k >= appCount) {
      unusedNonZero += AllZero(entry, APP_SIZE) ? 0 : 1;
      continue;
    }
    std::printf("app %d %ld ", k, static_cast<long>(Int32At(entry, 0)));
    PrintText(entry + 4, 256);
    std::printf("\n");
  }
  std::printf("unused-nonzero %d\n", unusedNonZero);
  for (int d = 0; d < DEF_COUNT; ++d) {
    const BYTE* def = view + DEFS_AT + DEF_SIZE * d;
    std::printf("def %d flags %lu notchpix %ld wheeldelta %ld notchcnt %ld tail %02x%02x%02x name ", d,
                static_cast<unsigned long>(Int32At(def, 104)), static_cast<long>(Int32At(def, 108)),
                static_cast<long>(Int32At(def, 112)), static_cast<long>(Int32At(def, 116)), def[101], def[102],
                def[103]);
    PrintText(def, 104);
    std::printf("\n");
  }
  std::printf("speed");
  for (int d = 0; d < DEF_COUNT; ++d) std::printf(" %ld", static_cast<long>(Int32At(view, SPEED_AT + 4 * d)));
  std::printf("\n");
  std::printf("beyond %s\n", AllZero(view + SECTION_SIZE, info.RegionSize - SECTION_SIZE) ? "zero" : "nonzero");
  UnmapViewOfFile(view);
  CloseHandle(section);
  return 0;
}

int DefFlags(const char* def, const char* flags) {
  const long index = std::strtol(def, nullptr, 10);
  if (index < 0 || index >= DEF_COUNT) return 2;
  HANDLE section = OpenFileMappingA(FILE_MAP_READ | FILE_MAP_WRITE, FALSE, "TAVIX_DATA");
  if (section == nullptr) {
    std::printf("section absent\n");
    return 3;
  }
  BYTE* view = static_cast<BYTE*>(MapViewOfFile(section, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, 0));
  if (view == nullptr) {
    CloseHandle(section);
    return 3;
  }
  const DWORD value = static_cast<DWORD>(std::strtoul(flags, nullptr, 0));
  std::memcpy(view + DEFS_AT + DEF_SIZE * index + 104, &value, sizeof value);
  std::printf("def %ld flags %lu\n", index, static_cast<unsigned long>(value));
  UnmapViewOfFile(view);
  CloseHandle(section);
  return 0;
}

void PrintWindowLine(const char* tag, HWND hwnd) {
  char cls[256] = "", title[256] = "";
  GetClassNameA(hwnd, cls, sizeof cls);
  GetWindowTextA(hwnd, title, sizeof title);
  RECT r{}, c{};
  GetWindowRect(hwnd, &r);
  GetClientRect(hwnd, &c);
  POINT tl{c.left, c.top}, br{c.right, c.bottom};
  ClientToScreen(hwnd, &tl);
  ClientToScreen(hwnd, &br);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  std::printf("%s %08lx pid %lu visible %d iconic %d rect %ld %ld %ld %ld client %ld %ld %ld %ld class %s title %s\n",
              tag, static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(hwnd)), static_cast<unsigned long>(pid),
              IsWindowVisible(hwnd) ? 1 : 0, IsIconic(hwnd) ? 1 : 0, r.left, r.top, r.right, r.bottom, tl.x, tl.y,
              br.x, br.y, cls, title);
}

int Window() {
  HWND main = FindWindowA("Tavix", nullptr);
  if (main == nullptr) {
    std::printf("window absent\n");
    return 3;
  }
  PrintWindowLine("window", main);
  return 0;
}

DWORD g_tavixPid = 0;

BOOL CALLBACK PrintIfTavix(HWND hwnd, LPARAM) {
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid == g_tavixPid) PrintWindowLine("top", hwnd);
  return TRUE;
}

int Windows() {
  HWND main = FindWindowA("Tavix", nullptr);
  if (main == nullptr) {
    std::printf("window absent\n");
    return 3;
  }
  GetWindowThreadProcessId(main, &g_tavixPid);
  EnumWindows(PrintIfTavix, 0);
  return 0;
}

const char* g_findClass = nullptr;
const char* g_findTitle = nullptr;

BOOL CALLBACK PrintIfFound(HWND hwnd, LPARAM) {
  char text[256] = "";
  if (g_findClass != nullptr) GetClassNameA(hwnd, text, sizeof text);
  else GetWindowTextA(hwnd, text, sizeof text);
  if (lstrcmpiA(text, g_findClass != nullptr ? g_findClass : g_findTitle) == 0) PrintWindowLine("found", hwnd);
  return TRUE;
}

int Find(const char* cls, const char* title) {
  g_findClass = cls;
  g_findTitle = title;
  EnumWindows(PrintIfFound, 0);
  return 0;
}

int Foreground() {
  HWND fg = GetForegroundWindow();
  std::printf("foreground %08lx root %08lx\n", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(fg)),
              static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(fg ? GetAncestor(fg, GA_ROOT) : nullptr)));
  return 0;
}

int Cursor() {
  POINT p{};
  GetCursorPos(&p);
  std::printf("cursor %ld %ld\n", p.x, p.y);
  return 0;
}

int Post(const char* msg, const char* wParam, const char* lParam) {
  HWND main = FindWindowA("Tavix", nullptr);
  if (main == nullptr) {
    std::printf("window absent\n");
    return 3;
  }
  const BOOL ok = PostMessageA(main, static_cast<UINT>(std::strtoul(msg, nullptr, 0)),
                               static_cast<WPARAM>(std::strtoul(wParam, nullptr, 0)),
                               static_cast<LPARAM>(std::strtol(lParam, nullptr, 0)));
  std::printf("posted %d\n", ok ? 1 : 0);
  return ok ? 0 : 1;
}

// What the system tells a window registered for session or power events; sent, so that the
// answer says Tavix is done with it.
int SendSystemEvent(UINT msg, WPARAM event, LPARAM lParam) {
  HWND main = FindWindowA("Tavix", nullptr);
  if (main == nullptr) {
    std::printf("window absent\n");
    return 3;
  }
  DWORD_PTR answer = 0;
  const LRESULT ok = SendMessageTimeoutA(main, msg, event, lParam, SMTO_ABORTIFHUNG, 10000, &answer);
  std::printf("answered %d result %lu\n", ok ? 1 : 0, static_cast<unsigned long>(answer));
  return ok ? 0 : 1;
}

int Unlock() {
  DWORD session = 0;
  ProcessIdToSessionId(GetCurrentProcessId(), &session);
  return SendSystemEvent(WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK, static_cast<LPARAM>(session));
}

int Untray() {
  HWND main = FindWindowA("Tavix", nullptr);
  if (main == nullptr) {
    std::printf("window absent\n");
    return 3;
  }
  NOTIFYICONDATAA data{};
  data.cbSize = NOTIFYICONDATAA_V1_SIZE;
  data.hWnd = main;
  data.uID = 1;
  const BOOL ok = Shell_NotifyIconA(NIM_DELETE, &data);
  std::printf("deleted %d\n", ok ? 1 : 0);
  return ok ? 0 : 1;
}

int Broadcast(const char* name) {
  const UINT msg = RegisterWindowMessageA(name);
  const BOOL ok = msg != 0 && PostMessageA(HWND_BROADCAST, msg, 0, 0);
  std::printf("broadcast %04x posted %d\n", msg, ok ? 1 : 0);
  return ok ? 0 : 1;
}

HWND ParseWindow(const char* text) {
  return reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::strtoul(text, nullptr, 16)));
}

bool g_withEntries = false;

// What a user sees of each control of the dialog, in the dialog's order; the controls' own
// children (a list view's header) are left out.
BOOL CALLBACK PrintControl(HWND hwnd, LPARAM dialog) {
  if (GetParent(hwnd) != reinterpret_cast<HWND>(dialog)) return TRUE;
  char cls[64] = "", text[512] = "";
  GetClassNameA(hwnd, cls, sizeof cls);
  SendMessageA(hwnd, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  RECT r{};
  GetWindowRect(hwnd, &r);
  const bool button = lstrcmpiA(cls, "Button") == 0;
  const bool combo = lstrcmpiA(cls, "ComboBox") == 0;
  std::printf("control %d hwnd %08lx class %s style %08lx enabled %d visible %d checked %ld sel %ld rect %ld %ld %ld %ld "
              "text %s\n",
              GetDlgCtrlID(hwnd), static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(hwnd)), cls,
              static_cast<unsigned long>(GetWindowLongA(hwnd, GWL_STYLE)),
              IsWindowEnabled(hwnd) ? 1 : 0, IsWindowVisible(hwnd) ? 1 : 0,
              button ? static_cast<long>(SendMessageA(hwnd, BM_GETCHECK, 0, 0)) : -1L,
              combo ? static_cast<long>(SendMessageA(hwnd, CB_GETCURSEL, 0, 0)) : -1L, r.left, r.top, r.right,
              r.bottom, text);
  if (combo && g_withEntries) {
    const LRESULT count = SendMessageA(hwnd, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      // Wine garbles the ANSI text of CB_GETLBTEXT sent from another process; the wide text
      // arrives whole and is turned back into the ANSI code page here.
      WCHAR wide[512] = L"";
      char item[1024] = "";
      if (SendMessageW(hwnd, CB_GETLBTEXTLEN, i, 0) >= static_cast<LRESULT>(sizeof wide / sizeof wide[0])) continue;
      SendMessageW(hwnd, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(wide));
      WideCharToMultiByte(CP_ACP, 0, wide, -1, item, sizeof item, nullptr, nullptr);
      std::printf("item %d %ld data %ld text %s\n", GetDlgCtrlID(hwnd), static_cast<long>(i),
                  static_cast<long>(SendMessageA(hwnd, CB_GETITEMDATA, i, 0)), item);
    }
  }
  return TRUE;
}

int Controls(const char* window, bool withEntries) {
  g_withEntries = withEntries;
  HWND dialog = ParseWindow(window);
  if (!IsWindow(dialog)) {
    std::printf("window absent\n");
    return 3;
  }
  EnumChildWindows(dialog, PrintControl, reinterpret_cast<LPARAM>(dialog));
  return 0;
}

// The list view's records live in the process that owns it, so the questions are asked through
// a buffer allocated in that process.
struct RemoteRow {
  LVITEMA item;
  RECT rect;
  char text[260];
};

int Rows(const char* window) {
  HWND list = ParseWindow(window);
  DWORD pid = 0;
  if (!IsWindow(list) || GetWindowThreadProcessId(list, &pid) == 0) {
    std::printf("window absent\n");
    return 3;
  }
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
  if (process == nullptr) return 1;
  auto* remote = static_cast<RemoteRow*>(VirtualAllocEx(process, nullptr, sizeof(RemoteRow), MEM_COMMIT,
                                                        PAGE_READWRITE));
  if (remote == nullptr) {
    CloseHandle(process);
    return 1;
  }
  const LRESULT count = SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);
  std::printf("rows %ld focused %ld\n", static_cast<long>(count),
              static_cast<long>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED)));
  for (LRESULT i = 0; i < count; ++i) {
    RemoteRow local{};
    char texts[2][260] = {};
    for (int sub = 0; sub < 2; ++sub) {
      local.item.mask = LVIF_TEXT;
      local.item.iSubItem = sub;
      local.item.pszText = remote->text;
      local.item.cchTextMax = sizeof local.text;
      WriteProcessMemory(process, remote, &local, sizeof local, nullptr);
      SendMessageA(list, LVM_GETITEMTEXTA, i, reinterpret_cast<LPARAM>(&remote->item));
      ReadProcessMemory(process, remote->text, texts[sub], sizeof texts[sub], nullptr);
      texts[sub][sizeof texts[sub] - 1] = '\0';
    }
    local = RemoteRow{};
    local.item.mask = LVIF_PARAM | LVIF_STATE;
    local.item.iItem = static_cast<int>(i);
    local.item.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
    local.rect.left = LVIR_BOUNDS;
    WriteProcessMemory(process, remote, &local, sizeof local, nullptr);
    SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&remote->item));
    SendMessageA(list, LVM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&remote->rect));
    ReadProcessMemory(process, remote, &local, sizeof local, nullptr);
    POINT tl{local.rect.left, local.rect.top}, br{local.rect.right, local.rect.bottom};
    ClientToScreen(list, &tl);
    ClientToScreen(list, &br);
    std::printf("row %ld data %ld focused %d selected %d rect %ld %ld %ld %ld module %s\tlabel %s\n",
                static_cast<long>(i), static_cast<long>(local.item.lParam),
                (local.item.state & LVIS_FOCUSED) ? 1 : 0, (local.item.state & LVIS_SELECTED) ? 1 : 0, tl.x, tl.y,
                br.x, br.y, texts[0], texts[1]);
  }
  VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  CloseHandle(process);
  return 0;
}

// SendInput returns once the low-level hooks have had each event.
int Wheel(DWORD flag, int count, char** deltas) {
  for (int i = 0; i < count; ++i) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flag;
    input.mi.mouseData = static_cast<DWORD>(std::strtol(deltas[i], nullptr, 0));
    if (SendInput(1, &input, sizeof input) != 1) {
      std::printf("input refused\n");
      return 3;
    }
  }
  return 0;
}

int Edit(const char* window) {
  HWND top = reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::strtoul(window, nullptr, 16)));
  HWND edit = FindWindowExA(top, nullptr, "Edit", nullptr);
  if (edit == nullptr) {
    std::printf("edit absent\n");
    return 3;
  }
  const LRESULT first = SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
  const LRESULT at = SendMessageA(edit, EM_POSFROMCHAR, 0, 0);
  std::printf("edit %08lx firstline %ld x %d y %d\n", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(edit)),
              static_cast<long>(first), static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at)));
  return 0;
}

int Run(int argc, char** argv) {
  const char* command = argc > 1 ? argv[1] : "";
  if (std::strcmp(command, "section") == 0) return Section();
  if (std::strcmp(command, "window") == 0) return Window();
  if (std::strcmp(command, "windows") == 0) return Windows();
  if (std::strcmp(command, "find") == 0 && argc == 3) return Find(argv[2], nullptr);
  if (std::strcmp(command, "titled") == 0 && argc == 3) return Find(nullptr, argv[2]);
  if (std::strcmp(command, "foreground") == 0) return Foreground();
  if (std::strcmp(command, "cursor") == 0) return Cursor();
  if (std::strcmp(command, "post") == 0 && argc == 5) return Post(argv[2], argv[3], argv[4]);
  if (std::strcmp(command, "unlock") == 0) return Unlock();
  if (std::strcmp(command, "resume") == 0) return SendSystemEvent(WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
  if (std::strcmp(command, "untray") == 0) return Untray();
  if (std::strcmp(command, "broadcast") == 0 && argc == 3) return Broadcast(argv[2]);
  if (std::strcmp(command, "controls") == 0 && argc == 3) return Controls(argv[2], false);
  if (std::strcmp(command, "controls") == 0 && argc == 4 && std::strcmp(argv[3], "entries") == 0)
    return Controls(argv[2], true);
  if (std::strcmp(command, "rows") == 0 && argc == 3) return Rows(argv[2]);
  if (std::strcmp(command, "wheel") == 0 && argc > 2) return Wheel(MOUSEEVENTF_WHEEL, argc - 2, argv + 2);
  if (std::strcmp(command, "hwheel") == 0 && argc > 2) return Wheel(MOUSEEVENTF_HWHEEL, argc - 2, argv + 2);
  if (std::strcmp(command, "edit") == 0 && argc == 3) return Edit(argv[2]);
  if (std::strcmp(command, "defflags") == 0 && argc == 4) return DefFlags(argv[2], argv[3]);
  std::fprintf(stderr, "usage: tavixctl section|window|windows|find CLASS|titled TITLE|foreground|cursor|"
                       "post MSG W L|unlock|resume|untray|broadcast NAME|controls HWND [entries]|rows HWND|"
                       "wheel D...|hwheel D...|edit HWND|serve\n");
  return 2;
}

// Answers one command per line of standard input, its words separated by tabs, each answer
// ended by "end CODE". Starting a program under Wine costs a tenth of a second; a test that
// asks many questions asks them here.
int Serve() {
  char line[1024];
  while (std::fgets(line, sizeof line, stdin) != nullptr) {
    line[std::strcspn(line, "\r\n")] = '\0';
    char* args[8] = {const_cast<char*>("tavixctl")};
    int count = 1;
    for (char* word = std::strtok(line, "\t"); word != nullptr && count < 8; word = std::strtok(nullptr, "\t"))
      args[count++] = word;
    const int code = Run(count, args);
    std::printf("end %d\n", code);
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int result = argc == 2 && std::strcmp(argv[1], "serve") == 0 ? Serve() : Run(argc, argv);
  std::fflush(stdout);
  return result;
}
