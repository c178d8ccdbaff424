// Timers, which the main window's hook check and the tray icon's click wait run on: what a due
// timer gives the queue, next to posted messages.
#include <string>

#include "cases.h"
#include "fact.h"
#include "platform/win.h"

namespace {

// The messages PeekMessageA takes now: posted ones from WM_USER as their offset, WM_TIMER as
// "timer" and its id.
std::string Take(HWND window) {
  std::string order;
  MSG m;
  while (PeekMessageA(&m, window, 0, 0, PM_REMOVE)) {
    if (m.message == WM_TIMER) order += ",timer" + std::to_string(m.wParam);
    else if (m.message >= WM_USER) order += "," + std::to_string(m.message - WM_USER);
  }
  return order.empty() ? "-" : order.substr(1);
}

VOID CALLBACK NoTick(HWND, UINT, UINT_PTR, DWORD) {}

}  // namespace

void TimerCases() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "ConfTimer";
  RegisterClassA(&wc);
  HWND hwnd = CreateWindowExA(0, "ConfTimer", "timer", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
  Take(hwnd);

  Fact("timer.window_timer_keeps_its_id", "%lu", static_cast<unsigned long>(SetTimer(hwnd, 7, 10000, nullptr)));
  Fact("timer.not_due_yet", "%s", Take(hwnd).c_str());
  KillTimer(hwnd, 7);

  // Several periods go by while the thread sleeps: one message for them all, after the posted one.
  SetTimer(hwnd, 8, 40, nullptr);
  Sleep(200);
  PostMessageA(hwnd, WM_USER + 1, 0, 0);
  Fact("timer.once_after_posted", "%s", Take(hwnd).c_str());

  const BOOL first = KillTimer(hwnd, 8);
  const BOOL second = KillTimer(hwnd, 8);
  Fact("timer.killed_once", "%d %d", first ? 1 : 0, second ? 1 : 0);
  Sleep(100);
  Fact("timer.killed_is_silent", "%s", Take(hwnd).c_str());
  DestroyWindow(hwnd);

  // A thread timer: its id is the system's; given again it names the same timer, any other id
  // is ignored for a new one; its WM_TIMER has no window and carries the procedure.
  const TIMERPROC proc = NoTick;
  const UINT_PTR thread = SetTimer(nullptr, 0, 10, proc);
  const UINT_PTR again = SetTimer(nullptr, thread, 10, proc);
  const UINT_PTR unknown = thread + 1000;
  const UINT_PTR other = SetTimer(nullptr, unknown, 10, proc);
  Fact("timer.thread_ids", "%d %d %d", thread != 0 ? 1 : 0, again == thread ? 1 : 0,
       other != 0 && other != thread && other != unknown ? 1 : 0);
  KillTimer(nullptr, other);
  Sleep(30);
  MSG m{};
  const BOOL got = PeekMessageA(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE);
  Fact("timer.thread_message", "%d %d %d %d", got ? 1 : 0, m.hwnd == nullptr ? 1 : 0, m.wParam == thread ? 1 : 0,
       m.lParam == reinterpret_cast<LPARAM>(proc) ? 1 : 0);
  KillTimer(nullptr, thread);
}
