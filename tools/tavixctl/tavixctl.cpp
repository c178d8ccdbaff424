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
//
// Exit code 0 on success, 3 when the section or the window does not exist, 2 on bad usage.
// Texts are printed as the bytes they are (code page 932).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The record's layout, restated here on purpose: the test reads the bytes, not our structure.
constexpr DWORD kSectionSize = 17852;
constexpr int kAppCount = 64;
constexpr DWORD kAppsAt = 12;
constexpr DWORD kAppSize = 260;
constexpr int kDefCount = 10;
constexpr DWORD kDefsAt = 16652;
constexpr DWORD kDefSize = 120;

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
  for (int k = 0; k < kAppCount; ++k) {
    const BYTE* entry = view + kAppsAt + kAppSize * k;
    if (k >= appCount) {
      unusedNonZero += AllZero(entry, kAppSize) ? 0 : 1;
      continue;
    }
    std::printf("app %d %ld ", k, static_cast<long>(Int32At(entry, 0)));
    PrintText(entry + 4, 256);
    std::printf("\n");
  }
  std::printf("unused-nonzero %d\n", unusedNonZero);
  for (int d = 0; d < kDefCount; ++d) {
    const BYTE* def = view + kDefsAt + kDefSize * d;
    std::printf("def %d flags %lu notchpix %ld wheeldelta %ld notchcnt %ld tail %02x%02x%02x name ", d,
                static_cast<unsigned long>(Int32At(def, 104)), static_cast<long>(Int32At(def, 108)),
                static_cast<long>(Int32At(def, 112)), static_cast<long>(Int32At(def, 116)), def[101], def[102],
                def[103]);
    PrintText(def, 104);
    std::printf("\n");
  }
  std::printf("beyond %s\n", AllZero(view + kSectionSize, info.RegionSize - kSectionSize) ? "zero" : "nonzero");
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

}  // namespace

int main(int argc, char** argv) {
  const char* command = argc > 1 ? argv[1] : "";
  int result = 2;
  if (std::strcmp(command, "section") == 0) result = Section();
  else if (std::strcmp(command, "window") == 0) result = Window();
  else if (std::strcmp(command, "windows") == 0) result = Windows();
  else if (std::strcmp(command, "find") == 0 && argc == 3) result = Find(argv[2], nullptr);
  else if (std::strcmp(command, "titled") == 0 && argc == 3) result = Find(nullptr, argv[2]);
  else if (std::strcmp(command, "foreground") == 0) result = Foreground();
  else if (std::strcmp(command, "cursor") == 0) result = Cursor();
  else if (std::strcmp(command, "post") == 0 && argc == 5) result = Post(argv[2], argv[3], argv[4]);
  else std::fprintf(stderr, "usage: tavixctl section|window|windows|find CLASS|titled TITLE|foreground|cursor|post MSG W L\n");
  std::fflush(stdout);
  return result;
}
