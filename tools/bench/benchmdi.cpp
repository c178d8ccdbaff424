// benchmdi: an MDI application that answers WM_MDIGETACTIVE at once, late, or never.
//
// Usage: benchmdi.exe DELAY LEFT TOP
//
// DELAY is how many milliseconds the MDI client waits before it answers WM_MDIGETACTIVE; -1
// never answers (the thread stops there for good, as a hung application's does). The frame is
// 400 x 300 at LEFT, TOP with three children. Prints
//   client L T R B     the MDI client's screen rectangle, then "ready"
//   active N           whenever child N (1..3) becomes the active child
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

int g_delay = 0;
HWND g_client = nullptr;
HWND g_children[3] = {};
WNDPROC g_clientProc = nullptr;

void Say(const char* text) {
  std::fputs(text, stdout);
  std::fflush(stdout);
}

LRESULT CALLBACK ClientProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_MDIGETACTIVE) {
    Sleep(g_delay < 0 ? INFINITE : static_cast<DWORD>(g_delay));
  }
  return CallWindowProcA(g_clientProc, hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_DESTROY) PostQuitMessage(0);
  return DefFrameProcA(hwnd, g_client, msg, wParam, lParam);
}

LRESULT CALLBACK ChildProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // A child gets WM_MDIACTIVATE with its own handle in lParam when it becomes the active one.
  if (msg == WM_MDIACTIVATE && reinterpret_cast<HWND>(lParam) == hwnd) {
    for (int i = 0; i < 3; ++i) {
      if (g_children[i] == hwnd) {
        char line[32];
        std::snprintf(line, sizeof line, "active %d\n", i + 1);
        Say(line);
      }
    }
  }
  return DefMDIChildProcA(hwnd, msg, wParam, lParam);
}

void Register(const char* name, WNDPROC proc) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
  wc.lpszClassName = name;
  RegisterClassA(&wc);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: benchmdi DELAY LEFT TOP\n");
    return 2;
  }
  g_delay = std::atoi(argv[1]);
  Register("BenchMdiFrame", FrameProc);
  Register("BenchMdiChild", ChildProc);
  HWND frame = CreateWindowExA(0, "BenchMdiFrame", "bench mdi", WS_POPUP | WS_VISIBLE | WS_BORDER | WS_CLIPCHILDREN,
                               std::atoi(argv[2]), std::atoi(argv[3]), 400, 300, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
  CLIENTCREATESTRUCT ccs{};
  ccs.idFirstChild = 1000;
  RECT rc;
  GetClientRect(frame, &rc);
  g_client = CreateWindowExA(0, "MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, rc.right,
                             rc.bottom, frame, nullptr, GetModuleHandleA(nullptr), &ccs);
  g_clientProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(g_client, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ClientProc)));
  const char* titles[] = {"child 1", "child 2", "child 3"};
  for (int i = 0; i < 3; ++i) {
    MDICREATESTRUCTA mcs{};
    mcs.szClass = "BenchMdiChild";
    mcs.szTitle = titles[i];
    mcs.hOwner = GetModuleHandleA(nullptr);
    mcs.x = 10 + 30 * i;
    mcs.y = 10 + 30 * i;
    mcs.cx = 200;
    mcs.cy = 120;
    g_children[i] = reinterpret_cast<HWND>(SendMessageA(g_client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
  }
  RECT client;
  GetWindowRect(g_client, &client);
  char line[96];
  std::snprintf(line, sizeof line, "client %ld %ld %ld %ld\nready\n", client.left, client.top, client.right,
                client.bottom);
  Say(line);
  MSG m;
  while (GetMessageA(&m, nullptr, 0, 0) > 0) {
    if (!TranslateMDISysAccel(g_client, &m)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
  }
  return 0;
}
