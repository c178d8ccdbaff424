#include "shell_fixture.h"

#include "shell/main_window.h"
#include "shell/menu.h"
#include "shell/program_state.h"

namespace shell_test {

HINSTANCE Instance() { return GetModuleHandleA(nullptr); }

int RunTavix() {
  char commandLine[] = "";
  return WinMain(Instance(), nullptr, commandLine, SW_SHOWNORMAL);
}

HWND MainWindow() { return FindWindowA(MAIN_WINDOW_CLASS, nullptr); }

void CloseTavix() { PostMessageA(MainWindow(), WM_CLOSE, 0, 0); }

void ChooseFromTrayMenu(UINT command) {
  sim::WhenIdle([] { EXPECT_TRUE(sim::ClickTrayIcon(WM_RBUTTONDOWN)); });
  sim::WhenIdle([command] { EXPECT_TRUE(sim::ChooseMenuItem(command)); });
}

HWND OpenDialog() {
  HWND dialog = sim::CurrentDialog();
  EXPECT_NE(dialog, nullptr);
  EXPECT_EQ(g_hDialog, dialog);
  EXPECT_EQ(GetParent(dialog), MainWindow()) << "owned by the main window";
  return dialog;
}

std::vector<sim::MenuItemInfo> TableMenu(bool paused, bool startsWithWindows) {
  std::vector<sim::MenuItemInfo> items;
  for (const MenuItem& item : MENU_ITEMS) {
    const bool checked = (item.check == CheckSource::Paused && paused) ||
                         (item.check == CheckSource::StartsWithWindows && startsWithWindows);
    items.push_back({item.id, item.flags | (checked ? static_cast<UINT>(MF_CHECKED) : 0u), item.text != nullptr ? item.text : ""});
  }
  items.push_back({0, MF_SEPARATOR, ""});
  items.push_back({SC_CLOSE, 0, "閉じる(&C)\tAlt+F4"});
  return items;
}

int GroupOf(HICON icon) { return sim::IconGroupOf(icon); }

void PrintTo(const ShownIcon& shown, std::ostream* out) { *out << "{" << shown.group << ", \"" << shown.tip << "\"}"; }

ShownIcon Icon() {
  const auto icons = sim::TrayIcons();
  if (icons.size() != 1) return {-static_cast<int>(icons.size()), ""};
  return {GroupOf(icons[0].icon), icons[0].tip};
}

std::vector<sim::TrayRequest> Requests(DWORD message) {
  std::vector<sim::TrayRequest> found;
  for (const sim::TrayRequest& r : sim::TrayRequests())
    if (r.message == message) found.push_back(r);
  return found;
}

std::string TextOf(HWND window) {
  char text[256];
  GetWindowTextA(window, text, sizeof text);
  return text;
}

}  // namespace shell_test

namespace sim {

void PrintTo(const MenuItemInfo& item, std::ostream* out) {
  *out << "{id " << item.id << ", flags 0x" << std::hex << item.flags << std::dec << ", \"" << item.text << "\"}";
}

}  // namespace sim
