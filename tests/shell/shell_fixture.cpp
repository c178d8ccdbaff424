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

const char16_t* MenuText(UINT id, bool english) {
  struct Text {
    UINT id;
    const char16_t* japanese;
    const char16_t* english;
  };
  static constexpr Text TEXTS[] = {
      {IDM_SETTINGS, u"マウス入力制御の設定(&E)...", u"&Mouse settings..."},
      {IDM_ASSOCIATE, u"アプリへの関連付け(&A)...", u"&Assign to applications..."},
      {IDM_PAUSE, u"一時停止(&P)", u"&Pause"},
      {IDM_START_WITH_WINDOWS, u"Windows 起動時に実行(&W)", u"Start with &Windows"},
      {IDM_VERSION, u"Tavix Ver 1.00", u"Tavix Ver 1.00"},
      // The system's own, in its UI language.
      {SC_CLOSE, u"閉じる(&C)\tAlt+F4", u"&Close\tAlt+F4"},
  };
  for (const Text& t : TEXTS)
    if (t.id == id) return english ? t.english : t.japanese;
  return u"";
}

std::vector<sim::MenuItemInfo> TableMenu(bool paused, bool startsWithWindows, bool english) {
  std::vector<sim::MenuItemInfo> items;
  for (const MenuItem& item : MENU_ITEMS) {
    const bool checked = (item.check == CheckSource::Paused && paused) ||
                         (item.check == CheckSource::StartsWithWindows && startsWithWindows);
    items.push_back({item.id, item.flags | (checked ? static_cast<UINT>(MF_CHECKED) : 0u), MenuText(item.id, english)});
  }
  items.push_back({0, MF_SEPARATOR, u""});
  items.push_back({SC_CLOSE, 0, MenuText(SC_CLOSE, english)});
  return items;
}

int GroupOf(HICON icon) { return sim::IconGroupOf(icon); }

void PrintTo(const ShownIcon& shown, std::ostream* out) {
  *out << "{" << shown.group << ", \"" << sim::Utf8(shown.tip) << "\"}";
}

ShownIcon Icon() {
  const auto icons = sim::TrayIcons();
  if (icons.size() != 1) return {-static_cast<int>(icons.size()), u""};
  return {GroupOf(icons[0].icon), icons[0].tip};
}

std::vector<sim::TrayRequest> Requests(DWORD message) {
  std::vector<sim::TrayRequest> found;
  for (const sim::TrayRequest& r : sim::TrayRequests())
    if (r.message == message) found.push_back(r);
  return found;
}

std::u16string TextOf(HWND window) {
  WCHAR text[256];
  GetWindowTextW(window, text, 256);
  return text;
}

}  // namespace shell_test

namespace sim {

void PrintTo(const MenuItemInfo& item, std::ostream* out) {
  *out << "{id " << item.id << ", flags 0x" << std::hex << item.flags << std::dec << ", \"" << sim::Utf8(item.text) << "\"}";
}

}  // namespace sim
