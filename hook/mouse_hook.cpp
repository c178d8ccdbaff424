#include "hook/mouse_hook.h"

#include "hook/delivery.h"
#include "hook/routing.h"
#include "hook/virtual_wheel.h"

HHOOK g_hHook;
HWND g_lastWindow;
VirtualWheelState g_virtualWheel;

namespace {

bool IsXButtonMessage(UINT msg) { return msg == WM_XBUTTONDOWN || msg == WM_XBUTTONUP || msg == WM_XBUTTONDBLCLK; }

void SwapXButtons(UINT msg, MSLLHOOKSTRUCT& rec) {
  if (!IsXButtonMessage(msg)) return;
  const DWORD button = HIWORD(rec.mouseData);
  if (button != XBUTTON1 && button != XBUTTON2) return;
  const DWORD swapped = button == XBUTTON1 ? XBUTTON2 : XBUTTON1;
  rec.mouseData = (swapped << 16) | LOWORD(rec.mouseData);
}

// The steps between opening and closing the section: its view is known to hold a whole record.
EventOutcome RunSteps(UINT& msg, MSLLHOOKSTRUCT& rec, const SharedSettings& view) {
  if (view.CommonFlags & CF_XSWAP) SwapXButtons(msg, rec);

  const POINT lookup = g_virtualWheel.active ? g_virtualWheel.anchor : rec.pt;
  g_lastWindow = WindowFromPoint(lookup);
  // Prepared so that a name the process won't give is looked up as empty, never as stale text.
  char module[MODULE_NAME_SIZE] = "";
  if (!GetWindowModuleName(g_lastWindow, module, sizeof module)) return EventOutcome::PassOn;
  module[sizeof module - 1] = '\0';
  const int def = LookupDefinition(view, module);

  if (view.CommonFlags & (CF_5BTNEXX1 | CF_5BTNEXX2)) {
    const EventOutcome outcome = HandleVirtualWheel(msg, rec, view, def);
    if (outcome != EventOutcome::Deliver) return outcome;
  }
  return DeliverEvent(msg, rec, view, def);
}

// Another program may have created the section first, smaller than the record.
bool HoldsWholeRecord(const void* view) {
  MEMORY_BASIC_INFORMATION info;
  return VirtualQuery(view, &info, sizeof info) == sizeof info && info.RegionSize >= sizeof(SharedSettings);
}

}  // namespace

bool InstallMouseHook(HINSTANCE instance) {
  g_hHook = SetWindowsHookExA(WH_MOUSE_LL, MouseHookProc, instance, 0);
  return g_hHook != nullptr;
}

bool RemoveMouseHook() { return UnhookWindowsHookEx(g_hHook) != FALSE; }

LRESULT CALLBACK MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam) {
  UINT msg = static_cast<UINT>(wParam);
  if (nCode != HC_ACTION || lParam == 0) return CallNextHookEx(g_hHook, nCode, msg, lParam);

  HANDLE section = OpenFileMappingA(FILE_MAP_READ | FILE_MAP_WRITE, FALSE, SHARED_SECTION_NAME);
  if (section == nullptr) return CallNextHookEx(g_hHook, nCode, msg, lParam);
  void* view = MapViewOfFile(section, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, 0);
  if (view == nullptr) {
    CloseHandle(section);
    return CallNextHookEx(g_hHook, nCode, msg, lParam);
  }

  EventOutcome outcome = EventOutcome::PassOn;
  if (HoldsWholeRecord(view))
    outcome = RunSteps(msg, *reinterpret_cast<MSLLHOOKSTRUCT*>(lParam), *static_cast<const SharedSettings*>(view));

  UnmapViewOfFile(view);
  CloseHandle(section);
  if (outcome == EventOutcome::Swallow) return 1;
  return CallNextHookEx(g_hHook, nCode, msg, lParam);
}
