// The notification area: the icons it shows, every request made of it, a test's switch for "not
// ready yet", and clicks on an icon, which reach its window as the callback message.
#include <algorithm>
#include <cstring>

#include "world.h"

using namespace sim::detail;

namespace {

struct TrayState {
  bool ready = true;
  std::vector<sim::TrayIcon> icons;
  std::vector<sim::TrayRequest> requests;
};

TrayState& state() {
  static TrayState s;
  static const bool registered = (OnReset([] { s = TrayState{}; }), true);
  (void)registered;
  return s;
}

std::vector<sim::TrayIcon>::iterator Find(HWND window, UINT id) {
  auto& icons = state().icons;
  return std::find_if(icons.begin(), icons.end(),
                      [&](const sim::TrayIcon& i) { return i.hwnd == window && i.id == id; });
}

// Applies the fields that uFlags names; the tip is read only as far as the caller's layout has it.
void Apply(sim::TrayIcon& icon, const NOTIFYICONDATAW& data) {
  if (data.uFlags & NIF_MESSAGE) icon.callbackMessage = data.uCallbackMessage;
  if (data.uFlags & NIF_ICON) icon.icon = data.hIcon;
  if (data.uFlags & NIF_TIP) {
    WCHAR tip[64];
    std::memcpy(tip, data.szTip, sizeof tip);
    tip[63] = 0;
    icon.tip = tip;
  }
  icon.flags |= data.uFlags & (NIF_MESSAGE | NIF_ICON | NIF_TIP);
}

BOOL Run(DWORD message, const NOTIFYICONDATAW& data) {
  TrayState& s = state();
  if (!s.ready) return FALSE;
  auto it = Find(data.hWnd, data.uID);
  switch (message) {
    case NIM_ADD: {
      if (it != s.icons.end() || FindWindow(data.hWnd) == nullptr) return FALSE;
      sim::TrayIcon icon;
      icon.hwnd = data.hWnd;
      icon.id = data.uID;
      Apply(icon, data);
      s.icons.push_back(icon);
      return TRUE;
    }
    case NIM_MODIFY:
      if (it == s.icons.end()) return FALSE;
      Apply(*it, data);
      return TRUE;
    case NIM_DELETE:
      // Found by window and id alone: the window may already be gone.
      if (it == s.icons.end()) return FALSE;
      s.icons.erase(it);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

namespace sim {

void SetTrayReady(bool ready) { state().ready = ready; }

void RestartTaskbar() {
  state().icons.clear();
  PostFromOtherProgramToAll(RegisterWindowMessageA("TaskbarCreated"), 0, 0);
}

std::vector<TrayIcon> TrayIcons() { return state().icons; }

const std::vector<TrayRequest>& TrayRequests() { return state().requests; }

bool ClickTrayIcon(UINT mouseMessage) {
  for (const TrayIcon& icon : state().icons) {
    if (!(icon.flags & NIF_MESSAGE) || FindOwnWindow(icon.hwnd) == nullptr) continue;
    Enqueue(icon.hwnd, icon.callbackMessage, icon.id, static_cast<LPARAM>(mouseMessage));
    return true;
  }
  return false;
}

}  // namespace sim

namespace {

// The shell's side of a request, whichever layout the caller filled: `data` as the shell reads
// it, `filled` whether the caller's record was long enough for the first layout.
BOOL Notify(const char* api, DWORD message, DWORD cbSize, const NOTIFYICONDATAW* data, bool filled) {
  sim::TrayRequest request;
  request.message = message;
  request.time = world().clock;
  request.cbSize = cbSize;
  if (data != nullptr) request.data = *data;
  BOOL result = FALSE;
  if (!ShouldFail(api) && data != nullptr && filled) result = Run(message, *data);
  request.result = result;
  state().requests.push_back(request);
  return result;
}

}  // namespace

// Only the layout the caller says it filled is read; the tip is converted with the ANSI code page.
BOOL Shell_NotifyIconA(DWORD message, PNOTIFYICONDATAA data) {
  if (data == nullptr) return Notify("Shell_NotifyIconA", message, 0, nullptr, false);
  NOTIFYICONDATAA copy{};
  std::memcpy(&copy, data, std::min<std::size_t>(data->cbSize, sizeof copy));
  NOTIFYICONDATAW wide{};
  wide.cbSize = copy.cbSize;
  wide.hWnd = copy.hWnd;
  wide.uID = copy.uID;
  wide.uFlags = copy.uFlags;
  wide.uCallbackMessage = copy.uCallbackMessage;
  wide.hIcon = copy.hIcon;
  copy.szTip[63] = '\0';
  const std::u16string tip = sim::Widen(copy.szTip, CP_ACP).substr(0, 63);
  std::memcpy(wide.szTip, tip.data(), tip.size() * sizeof(WCHAR));
  return Notify("Shell_NotifyIconA", message, data->cbSize, &wide, data->cbSize >= NOTIFYICONDATAA_V1_SIZE);
}

BOOL Shell_NotifyIconW(DWORD message, PNOTIFYICONDATAW data) {
  if (data == nullptr) return Notify("Shell_NotifyIconW", message, 0, nullptr, false);
  NOTIFYICONDATAW copy{};
  std::memcpy(&copy, data, std::min<std::size_t>(data->cbSize, sizeof copy));
  return Notify("Shell_NotifyIconW", message, data->cbSize, &copy, data->cbSize >= NOTIFYICONDATAW_V1_SIZE);
}
