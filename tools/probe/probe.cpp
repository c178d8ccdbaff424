// The probe: an application for Tavix to act on. It opens the kinds of window the hook treats
// differently, logs every mouse, scroll, X button and MDI activation message each of them gets,
// with the queue it came from, and reports where its windows are.
//
// Usage: probe.exe LOGFILE [--hook] [--answer-late MS | --frame | --hosted HWND | --full-screen] [--core-window]
//
// With --hook the probe also installs a low-level mouse hook of its own. Started before Tavix,
// it is the next hook after Tavix's, so it sees each event Tavix passes on, as Tavix left it.
// With --answer-late the probe is a busy MDI application and nothing else: it opens only its MDI
// frame, and the MDI client answers WM_MDIGETACTIVE sent by another program MS milliseconds late,
// serving its own input meanwhile; the answer is logged with QUEUE "answer" and the answer as
// LPARAM. (Under Wine a process reads the X input of its own windows, so input meant to arrive
// while it is busy must go to another probe's windows.)
// With --core-window the probe also opens "core", a window of the class a Store application's
// content has, Windows.UI.Core.CoreWindow, which Tavix treats as XAML content.
// With --frame the probe stands for the host of Store applications' frames (started as
// ApplicationFrameHost.exe): beside its plain window it opens only a frame of class
// ApplicationFrameWindow, "frame", whose client area an input sink child of its own covers,
// "frame.sink", as on Windows. With --hosted the probe stands for the Store application: beside
// a plain window of its own, lower down, it opens "hosted", a child of the other process's
// window HWND (hexadecimal) beneath that window's other children; under Wine a window created
// with another process's window as its parent becomes that window's child. With --full-screen the
// probe is a full-screen program (a game, a slide show): it opens only "full", a popup without a
// caption covering the whole screen, and brings it to the front.
//
// Log lines, one per event, flushed at once so that a harness can follow the file:
//   window NAME HWND L T R B client L T R B     (screen coordinates)
//   ready
//   msg TIME NAME QUEUE MESSAGE WPARAM LPARAM CURSORX CURSORY
// CURSOR is where GetCursorPos puts the cursor as the probe takes the message. QUEUE is "post"
// (the posted queue), "input" (the input queue), "other" (painting), or "sent" (delivered
// straight to the window procedure by a send). Events seen by the hook are logged with NAME and
// QUEUE "hook", mouseData as WPARAM and the point as LPARAM.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

FILE* g_log = nullptr;

struct Named {
  HWND hwnd;
  char name[16];
};
Named g_windows[16];
int g_windowCount = 0;
WNDPROC g_mdiClientProc = nullptr;
HWND g_mdiClient = nullptr;
DWORD g_answerDelayMs = 0;
// The message the loop is dispatching, so that the window procedure logs only what it was sent.
const MSG* g_dispatching = nullptr;

const char* NameOf(HWND hwnd) {
  static char unknown[16];
  for (int i = 0; i < g_windowCount; ++i)
    if (g_windows[i].hwnd == hwnd) return g_windows[i].name;
  std::snprintf(unknown, sizeof unknown, "%08lx", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(hwnd)));
  return unknown;
}

void Remember(HWND hwnd, const char* name) {
  if (g_windowCount == 16) return;
  g_windows[g_windowCount].hwnd = hwnd;
  std::snprintf(g_windows[g_windowCount].name, sizeof g_windows[g_windowCount].name, "%s", name);
  ++g_windowCount;
}

const char* MessageName(UINT msg) {
  switch (msg) {
    case WM_MOUSEMOVE: return "WM_MOUSEMOVE";
    case WM_LBUTTONDOWN: return "WM_LBUTTONDOWN";
    case WM_LBUTTONUP: return "WM_LBUTTONUP";
    case WM_LBUTTONDBLCLK: return "WM_LBUTTONDBLCLK";
    case WM_RBUTTONDOWN: return "WM_RBUTTONDOWN";
    case WM_RBUTTONUP: return "WM_RBUTTONUP";
    case WM_RBUTTONDBLCLK: return "WM_RBUTTONDBLCLK";
    case WM_MBUTTONDOWN: return "WM_MBUTTONDOWN";
    case WM_MBUTTONUP: return "WM_MBUTTONUP";
    case WM_MBUTTONDBLCLK: return "WM_MBUTTONDBLCLK";
    case WM_MOUSEWHEEL: return "WM_MOUSEWHEEL";
    case WM_XBUTTONDOWN: return "WM_XBUTTONDOWN";
    case WM_XBUTTONUP: return "WM_XBUTTONUP";
    case WM_XBUTTONDBLCLK: return "WM_XBUTTONDBLCLK";
    case WM_MOUSEHWHEEL: return "WM_MOUSEHWHEEL";
    case WM_VSCROLL: return "WM_VSCROLL";
    case WM_HSCROLL: return "WM_HSCROLL";
    case WM_MDINEXT: return "WM_MDINEXT";
    case WM_MDIACTIVATE: return "WM_MDIACTIVATE";
    case WM_MDIGETACTIVE: return "WM_MDIGETACTIVE";
    default: return nullptr;
  }
}

void LogMessage(DWORD time, const char* window, const char* queue, UINT msg, WPARAM wParam, LPARAM lParam) {
  const char* name = MessageName(msg);
  if (name == nullptr) return;
  POINT cursor{};
  GetCursorPos(&cursor);
  std::fprintf(g_log, "msg %lu %s %s %s %08lx %08lx %ld %ld\n", static_cast<unsigned long>(time), window, queue,
               name, static_cast<unsigned long>(wParam), static_cast<unsigned long>(lParam), cursor.x, cursor.y);
  std::fflush(g_log);
}

// Logs what reaches a window procedure other than the message the loop dispatches.
void LogIfSent(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (g_dispatching != nullptr && g_dispatching->hwnd == hwnd && g_dispatching->message == msg &&
      g_dispatching->wParam == wParam && g_dispatching->lParam == lParam)
    return;
  LogMessage(GetTickCount(), NameOf(hwnd), "sent", msg, wParam, lParam);
}

LRESULT CALLBACK PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LogIfSent(hwnd, msg, wParam, lParam);
  if (msg == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LogIfSent(hwnd, msg, wParam, lParam);
  if (msg == WM_DESTROY) PostQuitMessage(0);
  return DefFrameProcA(hwnd, g_mdiClient, msg, wParam, lParam);
}

LRESULT CALLBACK ChildProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Named on creation, so that the activations the MDI client makes while creating it log by name.
  if (msg == WM_NCCREATE) Remember(hwnd, reinterpret_cast<CREATESTRUCTA*>(lParam)->lpszName);
  LogIfSent(hwnd, msg, wParam, lParam);
  return DefMDIChildProcA(hwnd, msg, wParam, lParam);
}

void Dispatch(MSG& m, const char* queue);

// Takes one queued message, each queue asked by itself so that every message is taken by the
// question naming its queue. False when none is queued; a quit message is left for the main loop.
bool ServeOne() {
  MSG m;
  if (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE | PM_QS_POSTMESSAGE)) {
    if (m.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(m.wParam));
      return false;
    }
    Dispatch(m, "post");
  } else if (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE | PM_QS_INPUT)) {
    Dispatch(m, "input");
  } else if (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT)) {
    Dispatch(m, "other");
  } else {
    return false;
  }
  return true;
}

// Busy for `ms`, but serving the input that arrives meanwhile, and the probe's hook.
void ServeFor(DWORD ms) {
  const DWORD start = GetTickCount();
  for (DWORD spent = 0; spent < ms; spent = GetTickCount() - start) {
    if (!ServeOne()) MsgWaitForMultipleObjectsEx(0, nullptr, ms - spent, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
}

// The MDI client is the system's window; a subclass lets us see what Tavix sends it.
LRESULT CALLBACK ClientProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LogIfSent(hwnd, msg, wParam, lParam);
  if (msg == WM_MDIGETACTIVE && g_answerDelayMs != 0 && InSendMessage()) {
    ServeFor(g_answerDelayMs);
    const LRESULT answer = CallWindowProcA(g_mdiClientProc, hwnd, msg, wParam, lParam);
    LogMessage(GetTickCount(), NameOf(hwnd), "answer", msg, wParam, answer);
    return answer;
  }
  return CallWindowProcA(g_mdiClientProc, hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK HookProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && lParam != 0) {
    const MSLLHOOKSTRUCT* rec = reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
    const LPARAM point = static_cast<LPARAM>(MAKELONG(rec->pt.x, rec->pt.y));
    LogMessage(rec->time, "hook", "hook", static_cast<UINT>(wParam), rec->mouseData, point);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

void Register(const char* name, WNDPROC proc) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = name;
  RegisterClassA(&wc);
}

HWND TopLevel(const char* name, const char* cls, DWORD style, int x, int y, int w, int h) {
  HWND hwnd = CreateWindowExA(0, cls, name, style | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, x, y, w, h, nullptr,
                              nullptr, GetModuleHandleA(nullptr), nullptr);
  Remember(hwnd, name);
  return hwnd;
}

HWND Child(HWND parent, const char* name, const char* cls, DWORD style, int x, int y, int w, int h) {
  HWND hwnd = CreateWindowExA(0, cls, name, style | WS_CHILD | WS_VISIBLE, x, y, w, h, parent, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
  Remember(hwnd, name);
  return hwnd;
}

void CreateMdi(HWND frame) {
  CLIENTCREATESTRUCT ccs{};
  ccs.idFirstChild = 1000;
  RECT rc;
  GetClientRect(frame, &rc);
  g_mdiClient = CreateWindowExA(0, "MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, rc.right,
                                rc.bottom, frame, nullptr, GetModuleHandleA(nullptr), &ccs);
  Remember(g_mdiClient, "mdi.client");
  g_mdiClientProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(g_mdiClient, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ClientProc)));
  const char* names[] = {"mdi.1", "mdi.2", "mdi.3"};
  for (int i = 0; i < 3; ++i) {
    MDICREATESTRUCTA mcs{};
    mcs.szClass = "ProbeMdiChild";
    mcs.szTitle = names[i];
    mcs.hOwner = GetModuleHandleA(nullptr);
    mcs.x = 10 + 40 * i;
    mcs.y = 10 + 40 * i;
    mcs.cx = 220;
    mcs.cy = 150;
    SendMessageA(g_mdiClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs));
  }
}

void Report() {
  for (int i = 0; i < g_windowCount; ++i) {
    RECT w, c;
    GetWindowRect(g_windows[i].hwnd, &w);
    GetClientRect(g_windows[i].hwnd, &c);
    POINT tl{c.left, c.top}, br{c.right, c.bottom};
    ClientToScreen(g_windows[i].hwnd, &tl);
    ClientToScreen(g_windows[i].hwnd, &br);
    std::fprintf(g_log, "window %s %08lx %ld %ld %ld %ld client %ld %ld %ld %ld\n", g_windows[i].name,
                 static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(g_windows[i].hwnd)), w.left, w.top, w.right,
                 w.bottom, tl.x, tl.y, br.x, br.y);
  }
  std::fprintf(g_log, "ready\n");
  std::fflush(g_log);
}

void Dispatch(MSG& m, const char* queue) {
  LogMessage(m.time, NameOf(m.hwnd), queue, m.message, m.wParam, m.lParam);
  if (m.hwnd == nullptr || !TranslateMDISysAccel(g_mdiClient, &m)) {
    TranslateMessage(&m);
    g_dispatching = &m;
    DispatchMessageA(&m);
    g_dispatching = nullptr;
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
  char path[MAX_PATH];
  std::snprintf(path, sizeof path, "%s", commandLine);
  const bool withHook = std::strstr(path, " --hook") != nullptr;
  const bool withCoreWindow = std::strstr(path, " --core-window") != nullptr;
  if (const char* late = std::strstr(path, " --answer-late ")) g_answerDelayMs = std::strtoul(late + 15, nullptr, 10);
  const bool frameHost = std::strstr(path, " --frame") != nullptr;
  const bool fullScreen = std::strstr(path, " --full-screen") != nullptr;
  HWND host = nullptr;
  if (const char* hosted = std::strstr(path, " --hosted "))
    host = reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::strtoul(hosted + 10, nullptr, 16)));
  if (char* options = std::strstr(path, " --")) *options = '\0';
  g_log = std::fopen(path, "w");
  if (g_log == nullptr) return 2;

  Register("ProbeWindow", PlainProc);
  Register("ProbeMdiFrame", FrameProc);
  Register("ProbeMdiChild", ChildProc);
  Register("Windows.UI.Core.CoreWindow", PlainProc);
  Register("ApplicationFrameWindow", PlainProc);
  Register("ApplicationFrameInputSinkWindow", PlainProc);
  Register("ProbeHosted", PlainProc);

  // Laid out clear of the system tray window at the top left corner of the screen.
  const DWORD shown = WS_VISIBLE;
  HHOOK hook = nullptr;
  if (g_answerDelayMs != 0) {
    CreateMdi(TopLevel("mdi", "ProbeMdiFrame", shown, 200, 300, 480, 340));
  } else if (fullScreen) {
    HWND full = CreateWindowExA(0, "ProbeWindow", "full", WS_POPUP | WS_VISIBLE, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                                GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    Remember(full, "full");
    SetForegroundWindow(full);
    SetFocus(full);
  } else if (frameHost) {
    TopLevel("plain", "ProbeWindow", shown, 200, 80, 260, 180);
    HWND frame = TopLevel("frame", "ApplicationFrameWindow", shown, 480, 300, 400, 300);
    RECT rc;
    GetClientRect(frame, &rc);
    Child(frame, "frame.sink", "ApplicationFrameInputSinkWindow", 0, 0, 0, rc.right, rc.bottom);
  } else if (host != nullptr) {
    TopLevel("plain", "ProbeWindow", shown, 200, 420, 200, 150);
    RECT rc;
    GetClientRect(host, &rc);
    HWND hosted = Child(host, "hosted", "ProbeHosted", 0, 0, 0, rc.right, rc.bottom);
    SetWindowPos(hosted, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  } else {
    TopLevel("plain", "ProbeWindow", shown, 200, 80, 260, 180);
    HWND scroll = TopLevel("scroll", "ProbeWindow", shown | WS_VSCROLL | WS_HSCROLL, 480, 80, 260, 180);
    SetScrollRange(scroll, SB_VERT, 0, 100, TRUE);
    SetScrollRange(scroll, SB_HORZ, 0, 100, TRUE);
    HWND bars = TopLevel("bars", "ProbeWindow", shown, 760, 80, 260, 180);
    RECT rc;
    GetClientRect(bars, &rc);
    HWND vbar = Child(bars, "bars.v", "SCROLLBAR", SBS_VERT, rc.right - 16, 0, 16, rc.bottom - 16);
    HWND hbar = Child(bars, "bars.h", "SCROLLBAR", SBS_HORZ, 0, rc.bottom - 16, rc.right - 16, 16);
    SetScrollRange(vbar, SB_CTL, 0, 100, TRUE);
    SetScrollRange(hbar, SB_CTL, 0, 100, TRUE);
    HWND frame = TopLevel("mdi", "ProbeMdiFrame", shown, 200, 300, 480, 340);
    CreateMdi(frame);
    HWND focus = TopLevel("focus", "ProbeWindow", shown, 700, 300, 320, 200);
    if (withCoreWindow) TopLevel("core", "Windows.UI.Core.CoreWindow", shown | WS_VSCROLL | WS_HSCROLL, 200, 660, 480, 200);

    // The focus window holds the keyboard focus, so that input sent to it tells apart from
    // input sent to the window under the cursor.
    SetForegroundWindow(focus);
    SetFocus(focus);
    hook = withHook ? SetWindowsHookExA(WH_MOUSE_LL, HookProc, GetModuleHandleA(nullptr), 0) : nullptr;
  }
  Report();

  // The wait returns while anything at all is queued, even what an earlier look saw.
  MSG m;
  for (;;) {
    if (ServeOne()) continue;
    if (PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) break;
    MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
  if (hook != nullptr) UnhookWindowsHookEx(hook);
  std::fclose(g_log);
  return 0;
}
