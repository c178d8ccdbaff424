// benchhook: a low-level mouse hook whose cost per event is known, to set Tavix's against.
//
// Usage: benchhook.exe empty|sleep|floor
//
//   empty  passes every event on at once
//   sleep  sleeps 2 ms in every call, so that the driver can show its method sees time spent in a
//          hook; prints "slept MICROSECONDS" for each call, as long as the sleep really took
//   floor  makes, for every event, the calls the product's lookup must make, on a section of its own
//          of the product's size: open and map the section by name, the window under the point, its
//          parent, its process, the process's first module and its base name, upper-cased, the
//          application table scanned, the view unmapped and the section closed
//
// Prints "ready" once the hook is installed, then serves the hook until its hidden window of class
// "BenchHook" is sent WM_CLOSE; then it removes the hook and ends. Under Wine the hook of a program
// that is killed stays in the chain for a while, and every hook installed after it then pays for
// calling it, so the driver always ends these programs this way.
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr char SECTION_NAME[] = "BENCH_FLOOR_DATA";
constexpr DWORD SECTION_SIZE = 17852;  // the size of the product's shared record
constexpr DWORD APP_COUNT_AT = 8;
constexpr DWORD APPS_AT = 12;
constexpr DWORD APP_SIZE = 260;
constexpr DWORD MODULE_AT = 4;
constexpr int NAME_SIZE = 256;

enum class Mode { Empty, Sleep, Floor };
Mode g_mode = Mode::Empty;
HHOOK g_hook = nullptr;

// The module name of the process owning the window, one step up to its parent, as the product finds it.
void ModuleName(HWND window, char* name) {
  if (window == nullptr) return;
  if (HWND parent = GetParent(window)) window = parent;
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid == 0) return;
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
  if (process == nullptr) return;
  HMODULE module = nullptr;
  DWORD needed = 0;
  if (EnumProcessModules(process, &module, sizeof module, &needed)) {
    GetModuleBaseNameA(process, module, name, NAME_SIZE);
    CharUpperA(name);
  }
  CloseHandle(process);
}

// Scans the application table for the name; the section of our own holds none, as a fresh one does.
int Lookup(const BYTE* view, const char* name) {
  LONG count;
  std::memcpy(&count, view + APP_COUNT_AT, sizeof count);
  for (LONG k = 0; k < count; ++k) {
    const BYTE* entry = view + APPS_AT + APP_SIZE * k;
    if (std::strcmp(reinterpret_cast<const char*>(entry + MODULE_AT), name) == 0) return 1;
  }
  return 0;
}

void Floor(const MSLLHOOKSTRUCT* rec) {
  HANDLE section = OpenFileMappingA(FILE_MAP_READ | FILE_MAP_WRITE, FALSE, SECTION_NAME);
  if (section == nullptr) return;
  void* view = MapViewOfFile(section, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, 0);
  if (view != nullptr) {
    char name[NAME_SIZE] = "";
    ModuleName(WindowFromPoint(rec->pt), name);
    Lookup(static_cast<const BYTE*>(view), name);
    UnmapViewOfFile(view);
  }
  CloseHandle(section);
}

void Slept() {
  LARGE_INTEGER freq, before, after;
  QueryPerformanceFrequency(&freq);
  QueryPerformanceCounter(&before);
  Sleep(2);
  QueryPerformanceCounter(&after);
  std::printf("slept %lld\n", (after.QuadPart - before.QuadPart) * 1000000 / freq.QuadPart);
  std::fflush(stdout);
}

LRESULT CALLBACK HookProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && lParam != 0) {
    if (g_mode == Mode::Sleep) Slept();
    if (g_mode == Mode::Floor) Floor(reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam));
  }
  return CallNextHookEx(g_hook, code, wParam, lParam);
}

LRESULT CALLBACK WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcA(window, msg, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: benchhook empty|sleep|floor\n");
    return 2;
  }
  if (std::strcmp(argv[1], "sleep") == 0) g_mode = Mode::Sleep;
  else if (std::strcmp(argv[1], "floor") == 0) g_mode = Mode::Floor;
  else if (std::strcmp(argv[1], "empty") != 0) return 2;
  // The floor's section lives as long as the hook, as the product's does.
  HANDLE section = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, SECTION_SIZE, SECTION_NAME);
  if (section == nullptr) return 1;
  WNDCLASSA wc{};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "BenchHook";
  if (RegisterClassA(&wc) == 0) return 1;
  if (CreateWindowExA(0, "BenchHook", "benchhook", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr, wc.hInstance,
                      nullptr) == nullptr)
    return 1;
  g_hook = SetWindowsHookExA(WH_MOUSE_LL, HookProc, GetModuleHandleA(nullptr), 0);
  if (g_hook == nullptr) return 1;
  std::printf("ready\n");
  std::fflush(stdout);
  MSG m;
  while (GetMessageA(&m, nullptr, 0, 0) > 0) DispatchMessageA(&m);
  UnhookWindowsHookEx(g_hook);
  CloseHandle(section);
  return 0;
}
