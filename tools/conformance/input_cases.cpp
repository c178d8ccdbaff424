// SendInput, by which the main window gives XAML content the wheel as input: the event goes
// through the low-level hooks injected, with the caller's extra information, at the cursor.
#include "cases.h"
#include "fact.h"
#include "platform/win.h"

namespace {

constexpr ULONG_PTR EXTRA = 0x54415658;
constexpr POINT CURSOR{321, 234};

struct Seen {
  int calls;
  UINT msg;
  MSLLHOOKSTRUCT rec;
};
Seen g_seen{};

LRESULT CALLBACK Watch(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && lParam != 0 && wParam != WM_MOUSEMOVE) {
    ++g_seen.calls;
    g_seen.msg = static_cast<UINT>(wParam);
    g_seen.rec = *reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
  }
  // Swallowed, so that nothing reaches the desktop's windows.
  return code == HC_ACTION ? 1 : CallNextHookEx(nullptr, code, wParam, lParam);
}

// The hook runs on this thread, while it waits in SendInput or takes its messages afterwards.
void Serve() {
  MSG m;
  for (int i = 0; i < 50 && g_seen.calls == 0; ++i) {
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    if (g_seen.calls == 0) Sleep(10);
  }
}

void Wheel(const char* name, DWORD flags, LONG delta) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.mouseData = static_cast<DWORD>(delta);
  input.mi.dwFlags = flags;
  input.mi.dwExtraInfo = EXTRA;
  g_seen = {};
  const UINT sent = SendInput(1, &input, sizeof input);
  Serve();
  const MSLLHOOKSTRUCT& r = g_seen.rec;
  Fact(name, "sent %u hooked %d msg %#x data %#lx flags %#lx extra %#lx at cursor %s", sent, g_seen.calls,
       g_seen.msg, static_cast<unsigned long>(r.mouseData), static_cast<unsigned long>(r.flags & LLMHF_INJECTED),
       static_cast<unsigned long>(r.dwExtraInfo), r.pt.x == CURSOR.x && r.pt.y == CURSOR.y ? "yes" : "no");
}

}  // namespace

void InputCases() {
  HHOOK hook = SetWindowsHookExA(WH_MOUSE_LL, Watch, GetModuleHandleA(nullptr), 0);
  SetCursorPos(CURSOR.x, CURSOR.y);
  Wheel("input.wheel_forward", MOUSEEVENTF_WHEEL, 120);
  Wheel("input.wheel_backward", MOUSEEVENTF_WHEEL, -240);
  Wheel("input.hwheel_left", MOUSEEVENTF_HWHEEL, -120);

  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = MOUSEEVENTF_WHEEL;
  SetLastError(0);
  const UINT sent = SendInput(1, &input, sizeof input - 1);
  Fact("input.wrong_size", "sent %u error %lu", sent, static_cast<unsigned long>(GetLastError()));
  UnhookWindowsHookEx(hook);
}
