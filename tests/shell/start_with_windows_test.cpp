// Starting with Windows from the menu: the per-user Run value "Tavix" naming this Tavix.exe in
// quotes, checked when it does, added, removed or rewritten by the item; a key the user may not
// change gets a box that names it and the reason, and nothing changes.
#include <optional>

#include "resources/settings_dialog_ids.h"
#include "shell/private_messages.h"
#include "shell/program_state.h"
#include "shell_fixture.h"
#include "wide_text.h"

namespace sim {
void PrintTo(const RegistryValue& v, std::ostream* out) { *out << "{type " << v.type << ", \"" << v.data << "\"}"; }
}  // namespace sim

namespace {

using namespace shell_test;

constexpr char RUN_KEY[] = "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
// This Tavix.exe as the sim runs it, quoted, with the null a string value is stored with.
const sim::RegistryValue OURS{REG_SZ, wide::RegistryText(u"\"C:\\Program Files\\Tavix\\Tavix.exe\"")};
const sim::RegistryValue MOVED{REG_SZ, wide::RegistryText(u"\"D:\\Tools\\Tavix.exe\"")};
const sim::RegistryValue OURS_WITHOUT_NULL{REG_SZ, wide::RegistryText(u"\"C:\\Program Files\\Tavix\\Tavix.exe\"", false)};
const sim::RegistryValue OURS_UNQUOTED{REG_SZ, wide::RegistryText(u"C:\\Program Files\\Tavix\\Tavix.exe")};
const sim::RegistryValue OURS_AS_BINARY{REG_BINARY, OURS.data};

class StartWithWindows : public ShellTest {};

TEST_F(StartWithWindows, TheItemAddsRemovesOrRewritesTheRunValue) {
  struct Case {
    const char* what;
    std::optional<sim::RegistryValue> before;
    bool readOnly;
    bool checked;  // as the menu opens
    std::optional<sim::RegistryValue> after;
    bool box;
  } cases[] = {
      {"no value: added", std::nullopt, false, false, OURS, false},
      {"ours: removed", OURS, false, true, std::nullopt, false},
      {"ours stored without its null: removed", OURS_WITHOUT_NULL, false, true, std::nullopt, false},
      {"another path (Tavix.exe moved): rewritten to this one", MOVED, false, false, OURS, false},
      {"this path without quotes: rewritten", OURS_UNQUOTED, false, false, OURS, false},
      {"this path as binary data: rewritten", OURS_AS_BINARY, false, false, OURS, false},
      {"a read-only key, no value: a box, nothing added", std::nullopt, true, false, std::nullopt, true},
      {"a read-only key, ours: a box, still there", OURS, true, true, OURS, true},
      {"a read-only key, another path: a box, left as it was", MOVED, true, false, MOVED, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sim::Reset();
    if (c.before) sim::WriteRegistryValue(RUN_KEY, "Tavix", c.before->type, c.before->data);
    if (c.readOnly) sim::DenyRegistryChanges(RUN_KEY);
    bool checked = false;
    sim::WhenIdle([] { EXPECT_TRUE(sim::ClickTrayIcon(WM_RBUTTONDOWN)); });
    sim::WhenIdle([&] {
      checked = GetMenuState(sim::TrackedMenus().back().menu, IDM_START_WITH_WINDOWS, MF_BYCOMMAND) & MF_CHECKED;
      EXPECT_TRUE(sim::ChooseMenuItem(IDM_START_WITH_WINDOWS));
    });
    sim::WhenIdle(CloseTavix);
    EXPECT_EQ(RunTavix(), 0);
    EXPECT_EQ(checked, c.checked);
    EXPECT_EQ(sim::ReadRegistryValue(RUN_KEY, "Tavix"), c.after);
    EXPECT_EQ(sim::OpenHandleCount(), 0) << "every key closed";
    if (!c.box) {
      EXPECT_TRUE(sim::MessageBoxes().empty());
      continue;
    }
    ASSERT_EQ(sim::MessageBoxes().size(), 1u);
    const sim::MessageBoxShown& box = sim::MessageBoxes()[0];
    EXPECT_EQ(box.owner, g_hMainWnd);
    EXPECT_EQ(box.caption, u"Tavix");
    EXPECT_EQ(box.type, static_cast<UINT>(MB_OK | MB_ICONWARNING));
    EXPECT_TRUE(wide::Holds(box.text, u"Windows 起動時に実行")) << sim::Utf8(box.text);
    EXPECT_TRUE(wide::Holds(box.text, sim::Widen(RUN_KEY, CP_ACP))) << sim::Utf8(box.text);
    EXPECT_TRUE(wide::Holds(box.text, u"アクセスが拒否されました。")) << "the system's reason: " << sim::Utf8(box.text);
  }
}

// Only the one value is ever written: added, then removed.
TEST_F(StartWithWindows, NothingIsWrittenButTheValue) {
  ChooseFromTrayMenu(IDM_START_WITH_WINDOWS);
  ChooseFromTrayMenu(IDM_START_WITH_WINDOWS);
  sim::WhenIdle(CloseTavix);
  EXPECT_EQ(RunTavix(), 0);
  EXPECT_EQ(sim::Calls("RegSetValueExW"), 1);
  EXPECT_EQ(sim::Calls("RegDeleteValueW"), 1);
  EXPECT_EQ(sim::ReadRegistryValue(RUN_KEY, "Tavix"), std::nullopt);
}

}  // namespace

namespace {

using namespace shell_test;

// Tavix.exe in a folder whose name the ANSI code page cannot hold: its settings are read and
// saved beside it, the Run value names that folder, and the menu's check says so.
TEST_F(StartWithWindows, AFolderOutsideTheCodePageIsNamedAsItIs) {
  sim::SetAnsiCodePage(1252);
  const std::u16string folder = u"C:\\設定";
  sim::MakeDirectory(sim::Utf8(folder));
  sim::SetModuleFileName(sim::Utf8(folder + u"\\Tavix.exe"));
  const std::string ini = sim::Utf8(folder + u"\\Tavix.INI");
  sim::WriteFile(ini, "[COMMON]\r\nXSwap=1\r\n");
  bool checked = false;
  ChooseFromTrayMenu(IDM_START_WITH_WINDOWS);
  sim::WhenIdle([] { EXPECT_TRUE(sim::ClickTrayIcon(WM_RBUTTONDOWN)); });
  sim::WhenIdle([&] {
    checked = GetMenuState(sim::TrackedMenus().back().menu, IDM_START_WITH_WINDOWS, MF_BYCOMMAND) & MF_CHECKED;
    EXPECT_TRUE(sim::ChooseMenuItem(IDM_SETTINGS));
  });
  sim::WhenIdle([] {
    EXPECT_EQ(SendDlgItemMessageW(OpenDialog(), IDC_XSWAP, BM_GETCHECK, 0, 0), BST_CHECKED) << "the file was read";
    EXPECT_TRUE(sim::Click(sim::CurrentDialog(), IDC_WHEELEXT));
    EXPECT_TRUE(sim::Click(sim::CurrentDialog(), IDOK));
  });
  sim::WhenIdle(CloseTavix);
  EXPECT_EQ(RunTavix(), 0);
  EXPECT_TRUE(sim::MessageBoxes().empty()) << "no save failed";
  EXPECT_TRUE(checked);
  const sim::RegistryValue run{REG_SZ, wide::RegistryText(u"\"" + folder + u"\\Tavix.exe\"")};
  EXPECT_EQ(sim::ReadRegistryValue(RUN_KEY, "Tavix"), run);
  const std::string saved = sim::ReadFile(ini);
  EXPECT_NE(saved.find("XSwap=1\r\nWheelExt=1\r\n"), std::string::npos) << saved;
}

}  // namespace
