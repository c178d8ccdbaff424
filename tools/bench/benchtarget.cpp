// benchtarget: the window the benchmark's input is aimed at, and the driver's hands inside Wine.
//
// Usage: benchtarget.exe LEFT TOP WIDTH HEIGHT
//
// The window covers the given screen rectangle. Its thread stamps every mouse message with
// QueryPerformanceCounter the moment it takes the message from its queue, and writes one line per
// message to standard output:
//   m TICKS X Y          a move, X Y in screen coordinates
//   w TICKS DELTA QUEUE  a wheel notch; QUEUE is "post" (a program posted it) or "input"
//   x TICKS              an X button down
// TICKS are counts of QueryPerformanceCounter; the line "freq F" at the start gives their rate.
//
// A second thread answers one command per line of standard input, one line each:
//   clock                   "c TICKS", read as the command arrives, to set the driver's clock against ours
//   title CLASS             "t TITLE" of the first top-level window of that class, "t -" when there is none
//   post CLASS MSG W L      posts to that window: "p 1" or "p 0"
//   dialogs CLASS           "d N": the visible dialogs of the process owning that window
//   postdlg CLASS MSG W L   posts to the first of those dialogs: "p 1" or "p 0"
//   inject HELD RATE COUNT STEP X Y
//                           moves injected with SendInput, which returns once the low-level hooks
//                           have handled each, at RATE a second: the cursor set to X Y, with HELD
//                           1 X button 1 pressed there first and released after, then COUNT
//                           moves of STEP pixels up (with HELD 0 up and down in turn, so that the
//                           cursor stays). "i DUE_TICKS COST_US_MEDIAN COST_US_MAX BEHIND": when
//                           the last move was due, the median and the longest SendInput of a
//                           move, and how many moves went out later than a period after their time
//   defflags DEF FLAGS      writes FLAGS into DefFlags of definition DEF in Tavix's section
//                           "TAVIX_DATA", as any program may: "f 1" or "f 0"
// Numbers are decimal.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <cstring>

namespace {

HANDLE g_out = nullptr;

void Emit(const char* line) {
  // One write per line: a pipe takes a small write whole, so the two threads' lines never mix.
  DWORD written = 0;
  WriteFile(g_out, line, static_cast<DWORD>(std::strlen(line)), &written, nullptr);
}

long long Ticks() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

struct DialogSearch {
  DWORD pid;
  int count;
  HWND first;
};

BOOL CALLBACK CountDialog(HWND hwnd, LPARAM lParam) {
  DialogSearch* search = reinterpret_cast<DialogSearch*>(lParam);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  char cls[16] = "";
  GetClassNameA(hwnd, cls, sizeof cls);
  if (pid == search->pid && IsWindowVisible(hwnd) && std::strcmp(cls, "#32770") == 0) {
    if (search->count++ == 0) search->first = hwnd;
  }
  return TRUE;
}

DialogSearch Dialogs(const char* cls) {
  DialogSearch search{0, 0, nullptr};
  HWND owner = FindWindowA(cls, nullptr);
  if (owner == nullptr) return search;
  GetWindowThreadProcessId(owner, &search.pid);
  EnumWindows(CountDialog, reinterpret_cast<LPARAM>(&search));
  return search;
}

void SendMouse(DWORD flags, LONG dx, LONG dy, DWORD data) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = dx;
  input.mi.dy = dy;
  input.mi.mouseData = data;
  input.mi.dwFlags = flags;
  SendInput(1, &input, sizeof input);
}

int CompareTicks(const void* a, const void* b) {
  const long long x = *static_cast<const long long*>(a), y = *static_cast<const long long*>(b);
  return x < y ? -1 : (x > y ? 1 : 0);
}

constexpr int MAX_INJECTED = 20000;
long long g_costs[MAX_INJECTED];

// Each move is sent at its time, or at once when the one before took longer than its period.
void Inject(bool held, int rate, int count, int step, int x, int y, char* reply, int size) {
  if (count > MAX_INJECTED) count = MAX_INJECTED;
  LARGE_INTEGER freq;
  QueryPerformanceFrequency(&freq);
  SetCursorPos(x, y);
  if (held) SendMouse(MOUSEEVENTF_XDOWN, 0, 0, XBUTTON1);
  const long long start = Ticks(), period = freq.QuadPart / rate;
  int behind = 0;
  for (int k = 0; k < count; ++k) {
    const long long due = start + k * period;
    // Slept while the time is far, polled when it is near: a sleep may take a whole period.
    for (long long now = Ticks(); now < due; now = Ticks()) Sleep(due - now > 2 * freq.QuadPart / 1000 ? 1 : 0);
    const long long sent = Ticks();
    if (sent - due > period) ++behind;
    SendMouse(MOUSEEVENTF_MOVE, 0, held || k % 2 == 0 ? -step : step, 0);
    g_costs[k] = Ticks() - sent;
  }
  if (held) SendMouse(MOUSEEVENTF_XUP, 0, 0, XBUTTON1);
  std::qsort(g_costs, count, sizeof g_costs[0], CompareTicks);
  const long long toMicro = 1000000;
  std::snprintf(reply, size, "i %lld %lld %lld %d\n", start + (count - 1) * period,
                count > 0 ? g_costs[count / 2] * toMicro / freq.QuadPart : 0,
                count > 0 ? g_costs[count - 1] * toMicro / freq.QuadPart : 0, behind);
}

// DefFlags of definition `def` in the record: the definitions from byte 16652, 120 bytes each,
// the flags 104 bytes in.
bool WriteDefFlags(int def, DWORD flags) {
  if (def < 0 || def > 9) return false;
  HANDLE section = OpenFileMappingA(FILE_MAP_WRITE, FALSE, "TAVIX_DATA");
  if (section == nullptr) return false;
  BYTE* view = static_cast<BYTE*>(MapViewOfFile(section, FILE_MAP_WRITE, 0, 0, 0));
  if (view != nullptr) {
    std::memcpy(view + 16652 + 120 * def + 104, &flags, sizeof flags);
    UnmapViewOfFile(view);
  }
  CloseHandle(section);
  return view != nullptr;
}

void Answer(char* line) {
  char reply[400];
  char cls[128] = "";
  unsigned msg = 0;
  long wParam = 0, lParam = 0;
  int held = 0, rate = 0, count = 0, step = 0, x = 0, y = 0;
  if (std::strcmp(line, "clock") == 0) {
    std::snprintf(reply, sizeof reply, "c %lld\n", Ticks());
  } else if (std::sscanf(line, "title %127s", cls) == 1) {
    HWND hwnd = FindWindowA(cls, nullptr);
    char title[256] = "-";
    if (hwnd != nullptr && GetWindowTextA(hwnd, title, sizeof title) == 0) std::strcpy(title, "");
    std::snprintf(reply, sizeof reply, "t %s\n", title);
  } else if (std::sscanf(line, "post %127s %u %ld %ld", cls, &msg, &wParam, &lParam) == 4) {
    HWND hwnd = FindWindowA(cls, nullptr);
    std::snprintf(reply, sizeof reply, "p %d\n", hwnd != nullptr && PostMessageA(hwnd, msg, wParam, lParam) ? 1 : 0);
  } else if (std::sscanf(line, "dialogs %127s", cls) == 1) {
    std::snprintf(reply, sizeof reply, "d %d\n", Dialogs(cls).count);
  } else if (std::sscanf(line, "postdlg %127s %u %ld %ld", cls, &msg, &wParam, &lParam) == 4) {
    HWND dialog = Dialogs(cls).first;
    std::snprintf(reply, sizeof reply, "p %d\n",
                  dialog != nullptr && PostMessageA(dialog, msg, wParam, lParam) ? 1 : 0);
  } else if (std::sscanf(line, "inject %d %d %d %d %d %d", &held, &rate, &count, &step, &x, &y) == 6 && rate > 0 &&
             count > 0) {
    Inject(held != 0, rate, count, step, x, y, reply, sizeof reply);
  } else if (unsigned long flags = 0; std::sscanf(line, "defflags %d %lu", &step, &flags) == 2) {
    std::snprintf(reply, sizeof reply, "f %d\n", WriteDefFlags(step, static_cast<DWORD>(flags)) ? 1 : 0);
  } else {
    std::snprintf(reply, sizeof reply, "? %s\n", line);
  }
  Emit(reply);
}

DWORD WINAPI Commands(void*) {
  HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  char line[256];
  int used = 0;
  for (;;) {
    char c;
    DWORD got = 0;
    if (!ReadFile(in, &c, 1, &got, nullptr) || got == 0) ExitProcess(0);  // the driver has gone
    if (c == '\r') continue;
    if (c != '\n') {
      if (used < static_cast<int>(sizeof line) - 1) line[used++] = c;
      continue;
    }
    line[used] = '\0';
    used = 0;
    Answer(line);
  }
}

LRESULT CALLBACK TargetProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Writes the line for a mouse message just taken from the queue, stamped when it was taken.
void Record(const MSG& m, long long ticks, bool posted) {
  char line[96];
  POINT p{static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam))};
  switch (m.message) {
    case WM_MOUSEMOVE:
      ClientToScreen(m.hwnd, &p);
      std::snprintf(line, sizeof line, "m %lld %ld %ld\n", ticks, p.x, p.y);
      break;
    case WM_MOUSEWHEEL:
      std::snprintf(line, sizeof line, "w %lld %d %s\n", ticks, static_cast<short>(HIWORD(m.wParam)),
                    posted ? "post" : "input");
      break;
    case WM_XBUTTONDOWN:
      std::snprintf(line, sizeof line, "x %lld\n", ticks);
      break;
    default:
      return;
  }
  Emit(line);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: benchtarget LEFT TOP WIDTH HEIGHT\n");
    return 2;
  }
  g_out = GetStdHandle(STD_OUTPUT_HANDLE);
  LARGE_INTEGER freq;
  QueryPerformanceFrequency(&freq);
  char line[64];
  std::snprintf(line, sizeof line, "freq %lld\n", freq.QuadPart);
  Emit(line);

  WNDCLASSA wc{};
  wc.lpfnWndProc = TargetProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = "BenchTarget";
  RegisterClassA(&wc);
  HWND hwnd = CreateWindowExA(0, "BenchTarget", "bench target", WS_POPUP | WS_VISIBLE | WS_BORDER, std::atoi(argv[1]),
                              std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), nullptr, nullptr,
                              wc.hInstance, nullptr);
  if (hwnd == nullptr) return 1;
  CreateThread(nullptr, 0, Commands, nullptr, 0, nullptr);
  Emit("ready\n");

  // Posted messages and input are asked for apart, so that each wheel line names its queue.
  MSG m;
  for (;;) {
    bool posted = true;
    if (!PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE | PM_QS_POSTMESSAGE)) {
      posted = false;
      if (!PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE | PM_QS_INPUT) && !PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        continue;
      }
    }
    const long long ticks = Ticks();
    if (m.message == WM_QUIT) break;
    Record(m, ticks, posted);
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  return 0;
}
