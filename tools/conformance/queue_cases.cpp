// Our thread's message queue, which the main window and the tray callbacks go through.
#include <string>

#include "cases.h"
#include "fact.h"
#include "platform/win.h"

namespace {

UINT g_sent = 0;

LRESULT CALLBACK QueueProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER + 9) {
    g_sent = msg;
    return static_cast<LRESULT>(wParam + 1);
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Every posted message with an id from WM_USER on, in the order PeekMessageA takes them.
std::string Drain(HWND window, UINT first = WM_USER, UINT last = WM_USER + 100) {
  std::string order;
  MSG m;
  while (PeekMessageA(&m, window, first, last, PM_REMOVE)) {
    order += order.empty() ? "" : ",";
    order += std::to_string(m.message - WM_USER) + (m.hwnd == nullptr ? "t" : "");
  }
  return order.empty() ? "-" : order;
}

}  // namespace

void QueueCases() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = QueueProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "ConfQueue";
  RegisterClassA(&wc);
  HWND hwnd = CreateWindowExA(0, "ConfQueue", "queue", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
  Fact("queue.own_window", "%s", hwnd != nullptr ? "ok" : "fail");
  Drain(nullptr, 0, 0);

  PostMessageA(hwnd, WM_USER + 1, 0, 0);
  PostMessageA(nullptr, WM_USER + 2, 0, 0);
  PostMessageA(hwnd, WM_USER + 3, 0, 0);
  Fact("queue.posted_in_order", "%s", Drain(nullptr).c_str());

  PostMessageA(hwnd, WM_USER + 1, 0, 0);
  PostMessageA(hwnd, WM_USER + 2, 0, 0);
  PostMessageA(hwnd, WM_USER + 3, 0, 0);
  const std::string filtered = Drain(hwnd, WM_USER + 2, WM_USER + 2);
  Fact("queue.filter_takes_its_range_first", "%s then %s", filtered.c_str(), Drain(nullptr).c_str());

  PostMessageA(hwnd, WM_USER + 1, 0, 0);
  PostQuitMessage(5);
  PostMessageA(hwnd, WM_USER + 2, 0, 0);
  std::string order;
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (m.message == WM_QUIT) {
      order += ",quit" + std::to_string(m.wParam);
      break;
    }
    if (m.message >= WM_USER) order += "," + std::to_string(m.message - WM_USER);
  }
  Fact("queue.quit_after_posted", "%s", order.c_str() + 1);

  const LRESULT answer = SendMessageA(hwnd, WM_USER + 9, 41, 0);
  Fact("queue.send_runs_procedure_at_once", "%ld %s", static_cast<long>(answer), g_sent ? "handled" : "not handled");
  Fact("queue.send_leaves_queue_empty", "%s", Drain(nullptr).c_str());

  // A button message posted is no input: neither the system's state nor the thread's changes,
  // also once the thread has taken it.
  PostMessageA(hwnd, WM_XBUTTONDOWN, MAKEWPARAM(MK_XBUTTON1, XBUTTON1), 0);
  Drain(nullptr, 0, 0);
  Fact("queue.posted_button_is_no_input", "async %d thread %d", GetAsyncKeyState(VK_XBUTTON1) < 0,
       GetKeyState(VK_XBUTTON1) < 0);
  LASTINPUTINFO input{sizeof input + 4, 0};
  const BOOL wrongSize = GetLastInputInfo(&input);
  input.cbSize = sizeof input;
  Fact("queue.last_input_info", "wrong size %s, right size %s", wrongSize ? "ok" : "fail",
       GetLastInputInfo(&input) ? "ok" : "fail");

  SetLastError(0);
  const BOOL posted = PostMessageA(reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x7ff4)), WM_USER + 1, 0, 0);
  const DWORD error = GetLastError();
  Fact("queue.post_to_bogus_window", "%s error %lu", posted ? "ok" : "fail", static_cast<unsigned long>(error));
  DestroyWindow(hwnd);
}
