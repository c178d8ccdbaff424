// Every surface the user reads, for each UI language and each ANSI code page a system may have:
// the texts shown are the same UTF-16 whatever the code page, Japanese for a Japanese user and
// English for every other, unless the settings file's "Language" says otherwise.
#include "dialogs/list_view.h"
#include "resources/association_dialog_ids.h"
#include "resources/resource.h"
#include "resources/settings_dialog_ids.h"
#include "shell/private_messages.h"
#include "shell/program_state.h"
#include "shell_fixture.h"
#include "wide_text.h"

namespace {

using namespace shell_test;

constexpr WORD JAPANESE = 0x0411;
constexpr WORD ENGLISH = 0x0409;
constexpr WORD GERMAN = 0x0407;

// What a surface shows: its texts in the order the test reads them.
struct Surfaces {
  std::vector<sim::MenuItemInfo> menu;
  std::u16string tip;
  std::u16string quietTip;                  // while a full-screen program is in front
  // Caption, a check box, the edit button, list entries, then the boxes of full-screen quiet,
  // Shift for horizontal and smooth scrolling, and the speed's label, list entries and unit.
  std::vector<std::u16string> settings;
  std::vector<std::u16string> name;         // caption, label
  std::vector<std::u16string> association;  // caption, column headers, first list entry
  std::u16string saveBox;                   // the box of a save that failed, its first line
  std::u16string runBox;                    // the box of a Run value that could not be written
};

const Surfaces JAPANESE_TEXTS{
    TableMenu(false, false, false),
    u"Tavix Ver 1.00",
    u"Tavix Ver 1.00（全画面のため停止中）",
    {u"マウス入力制御の設定", u"第4ボタンと第5ボタンを入れ替える(&X)", u"編集(&U)", u"標準", u"定義1:名称未定義",
     u"標準", u"全画面表示のプログラムの上では停止する(&Q)", u"Shift+ホイールを水平ホイールにする(&B)",
     u"ホイールを滑らかにスクロールする(&M)", u"ホイールのスクロール速度(&W)：", u"1", u"10", u"倍"},
    {u"キー定義名称の設定", u"定義名称(&N)："},
    {u"キー定義をアプリに関連付け", u"モジュール", u"定義の割当て", u"標準"},
    u"設定ファイルに書き込めませんでした。",
    u"Windows 起動時に実行する設定を変更できませんでした。",
};

const Surfaces ENGLISH_TEXTS{
    TableMenu(false, false, true),
    u"Tavix Ver 1.00",
    u"Tavix Ver 1.00 (paused for a full-screen program)",
    {u"Mouse Settings", u"S&wap buttons 4 and 5", u"&Edit", u"Standard", u"Definition 1: (no name)", u"Standard",
     u"Pause over full-screen pro&grams", u"Shift+wheel scrolls horizontall&y", u"S&mooth scrolling",
     u"Wheel speed m&ultiplier:", u"1", u"10", u"×"},
    {u"Definition Name", u"&Name:"},
    {u"Assign Definitions to Applications", u"Module", u"Definition", u"Standard"},
    u"The settings file could not be written.",
    u"Tavix could not change whether it starts with Windows.",
};

std::u16string WindowText(HWND window) {
  WCHAR text[256] = {};
  GetWindowTextW(window, text, 256);
  return text;
}

std::u16string ItemText(HWND dialog, int id) { return WindowText(GetDlgItem(dialog, id)); }

std::u16string ComboEntry(HWND dialog, int id, int position) {
  WCHAR text[256] = {};
  SendDlgItemMessageW(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(text));
  return text;
}

std::u16string ColumnHeader(HWND list, int column) {
  WCHAR text[64] = {};
  LVCOLUMNW c{};
  c.mask = LVCF_TEXT;
  c.pszText = text;
  c.cchTextMax = 64;
  SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&c));
  return text;
}

// The text of the control `offset` places from control `id` in the template's order, for the
// labels that have no id of their own.
std::u16string Beside(HWND dialog, int id, int offset) {
  std::vector<HWND> children;
  EnumChildWindows(
      dialog,
      [](HWND child, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&children));
  for (std::size_t i = 0; i < children.size(); ++i) {
    const std::size_t at = i + static_cast<std::size_t>(offset);
    if (children[i] == GetDlgItem(dialog, id) && at < children.size()) return WindowText(children[at]);
  }
  return u"(none)";
}

std::u16string FirstLine(const std::u16string& text) { return text.substr(0, text.find(u"\r\n")); }

// Runs Tavix once through every surface: the tip while a full-screen program is in front, the
// menu and the tip, both dialogs and the name dialog, then a save that fails and a Run value that
// cannot be written, each with its box. The file has FullScreenQuiet on.
Surfaces Read() {
  Surfaces seen;
  sim::SetMonitors({{{0, 0, 1920, 1080}}});
  const scene::Scene front({{50, "game.exe"}}, {{"game", "Game", WS_VISIBLE | WS_POPUP, {0, 0, 1920, 1080}, nullptr, 50}});
  sim::WhenIdle([&] { sim::SetForeground(front["game"]); });
  sim::WhenIdle([&] {
    seen.quietTip = sim::TrayIcons().at(0).tip;
    DestroyWindow(front["game"]);
  });
  sim::WhenIdle([] { EXPECT_TRUE(sim::ClickTrayIcon(WM_RBUTTONDOWN)); });
  sim::WhenIdle([&] {
    seen.menu = sim::MenuItems(sim::TrackedMenus().back().menu);
    seen.tip = sim::TrayIcons().at(0).tip;
    EXPECT_TRUE(sim::ChooseMenuItem(IDM_SETTINGS));
  });
  sim::WhenIdle([&] {
    HWND d = OpenDialog();
    seen.settings = {WindowText(d), ItemText(d, IDC_XSWAP), ItemText(d, IDC_EDIT), ComboEntry(d, IDC_DEFLIST, 0),
                     ComboEntry(d, IDC_DEFLIST, 1), ComboEntry(d, IDC_WHEELDELTA, 3),
                     ItemText(d, IDC_FULLSCREENQUIET), ItemText(d, IDC_SHIFTH), ItemText(d, IDC_SMOOTH),
                     Beside(d, IDC_SPEED, -1), ComboEntry(d, IDC_SPEED, 0), ComboEntry(d, IDC_SPEED, 9),
                     Beside(d, IDC_SPEED, 1)};
    EXPECT_TRUE(sim::PickComboItem(d, IDC_DEFLIST, 1));
  });
  sim::WhenIdle([] { EXPECT_TRUE(sim::Click(sim::CurrentDialog(), IDC_RENAME)); });
  sim::WhenIdle([&] {
    HWND name = sim::CurrentDialog();
    seen.name = {WindowText(name), ItemText(name, static_cast<WORD>(-1))};
    sim::PressKey(VK_ESCAPE);
  });
  // The save that fails: the file may only be read.
  sim::WhenIdle([] {
    sim::WriteFile(INI_PATH, "");
    SetFileAttributesA(INI_PATH, FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(sim::Click(sim::CurrentDialog(), IDOK));
  });
  ChooseFromTrayMenu(IDM_ASSOCIATE);
  sim::WhenIdle([&] {
    HWND d = OpenDialog();
    HWND list = GetDlgItem(d, IDC_APPLIST);
    seen.association = {WindowText(d), ColumnHeader(list, 0), ColumnHeader(list, 1), ComboEntry(d, IDC_DEFLIST, 0)};
    sim::PressKey(VK_ESCAPE);
  });
  sim::WhenIdle([] { sim::DenyRegistryChanges("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run"); });
  ChooseFromTrayMenu(IDM_START_WITH_WINDOWS);
  sim::WhenIdle(CloseTavix);
  EXPECT_EQ(RunTavix(), 0);
  const auto& boxes = sim::MessageBoxes();
  EXPECT_EQ(boxes.size(), 2u);
  if (boxes.size() == 2) {
    seen.saveBox = FirstLine(boxes[0].text);
    seen.runBox = FirstLine(boxes[1].text);
  }
  return seen;
}

void Expect(const Surfaces& seen, const Surfaces& want) {
  EXPECT_EQ(seen.menu, want.menu);
  EXPECT_EQ(seen.tip, want.tip);
  EXPECT_EQ(seen.quietTip, want.quietTip);
  EXPECT_EQ(seen.settings, want.settings);
  EXPECT_EQ(seen.name, want.name);
  EXPECT_EQ(seen.association, want.association);
  EXPECT_EQ(seen.saveBox, want.saveBox);
  EXPECT_EQ(seen.runBox, want.runBox);
}

class UiTexts : public ShellTest {};

TEST_F(UiTexts, EverySurfaceInTheUsersLanguageOnEveryCodePage) {
  struct Case {
    WORD uiLanguage;
    const char* languageKey;  // the settings file's, none when null
    const Surfaces& expected;
  } cases[] = {
      {JAPANESE, nullptr, JAPANESE_TEXTS},
      {ENGLISH, nullptr, ENGLISH_TEXTS},
      // Any language but Japanese gets English, never a fallback of the loader's own.
      {GERMAN, nullptr, ENGLISH_TEXTS},
      {JAPANESE, "en", ENGLISH_TEXTS},
      {GERMAN, "ja", JAPANESE_TEXTS},
      {JAPANESE, "fr", JAPANESE_TEXTS},
      {ENGLISH, "JA ", ENGLISH_TEXTS},
  };
  for (const Case& c : cases) {
    for (UINT codePage : {932u, 1252u, 65001u}) {
      SCOPED_TRACE(testing::Message() << "UI language 0x" << std::hex << c.uiLanguage << std::dec << ", code page "
                                      << codePage << ", Language=" << (c.languageKey ? c.languageKey : "(none)"));
      sim::Reset();
      sim::SetUserUILanguage(c.uiLanguage);
      sim::SetAnsiCodePage(codePage);
      std::string file = "[COMMON]\r\nFullScreenQuiet=1\r\n";
      if (c.languageKey != nullptr) file += std::string("Language=") + c.languageKey + "\r\n";
      sim::WriteFile(INI_PATH, file);
      // The close command is the system's own, in the user's UI language whatever the key says.
      Surfaces expected = c.expected;
      expected.menu.back().text = TableMenu(false, false, c.uiLanguage != JAPANESE).back().text;
      Expect(Read(), expected);
    }
  }
}

// The key is the user's alone: read once at start-up, kept by a save, never written.
TEST_F(UiTexts, TheLanguageKeyIsReadAndKeptButNeverWritten) {
  sim::WriteFile(INI_PATH, "[COMMON]\r\nLanguage=en\r\n");
  sim::WhenIdle([] { EXPECT_TRUE(sim::ClickTrayIcon(WM_RBUTTONDOWN)); });
  sim::WhenIdle([] { EXPECT_TRUE(sim::ChooseMenuItem(IDM_SETTINGS)); });
  sim::WhenIdle([] {
    // Changed meanwhile: the texts stay as the start chose them.
    WritePrivateProfileStringA("COMMON", "Language", "ja", INI_PATH);
    EXPECT_EQ(WindowText(OpenDialog()), u"Mouse Settings");
    EXPECT_TRUE(sim::Click(sim::CurrentDialog(), IDOK));
  });
  sim::WhenIdle(CloseTavix);
  EXPECT_EQ(RunTavix(), 0);
  EXPECT_TRUE(wide::Holds(sim::Widen(sim::ReadFile(INI_PATH), CP_ACP), u"[COMMON]\r\nLanguage=ja\r\n"));
  EXPECT_EQ(sim::ReadFile(INI_PATH).find("Language", sim::ReadFile(INI_PATH).find("Language") + 1), std::string::npos);
}

}  // namespace
