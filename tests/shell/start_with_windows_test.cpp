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
constexpr char APPROVED_KEY[] =
    "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";
constexpr char EXE[] = "C:\\Program Files\\Tavix\\Tavix.exe";
// This Tavix.exe as the sim runs it, quoted, with the null a string value is stored with.
const sim::RegistryValue OURS{REG_SZ, wide::RegistryText(u"\"C:\\Program Files\\Tavix\\Tavix.exe\"")};
const sim::RegistryValue MOVED{REG_SZ, wide::RegistryText(u"\"D:\\Tools\\Tavix.exe\"")};
const sim::RegistryValue OURS_WITHOUT_NULL{REG_SZ, wide::RegistryText(u"\"C:\\Program Files\\Tavix\\Tavix.exe\"", false)};
const sim::RegistryValue OURS_UNQUOTED{REG_SZ, wide::RegistryText(u"C:\\Program Files\\Tavix\\Tavix.exe")};
const sim::RegistryValue OURS_IN_CAPITALS{REG_SZ, wide::RegistryText(u"\"C:\\PROGRAM FILES\\TAVIX\\TAVIX.EXE\"")};
const sim::RegistryValue OURS_EXPANDED{REG_EXPAND_SZ, wide::RegistryText(u"\"%ProgramFiles%\\Tavix\\Tavix.exe\"")};
const sim::RegistryValue OURS_SHORT{REG_SZ, wide::RegistryText(u"C:\\PROGRA~1\\Tavix\\Tavix.exe")};
const sim::RegistryValue OURS_WITH_ARGUMENT{REG_SZ, wide::RegistryText(u"\"C:\\Program Files\\Tavix\\Tavix.exe\" /x")};
const sim::RegistryValue OURS_AS_BINARY{REG_BINARY, OURS.data};
// StartupApproved as Task Manager writes it: a first byte, three zero bytes and a FILETIME.
const std::string TIME("\x10\x32\x54\x76\x98\xBA\xDC\x01", 8);
const sim::RegistryValue ENABLED{REG_BINARY, std::string("\x02\0\0\0", 4) + TIME};
const sim::RegistryValue ENABLED_6{REG_BINARY, std::string("\x06\0\0\0", 4) + TIME};
const sim::RegistryValue DISABLED{REG_BINARY, std::string("\x03\0\0\0", 4) + TIME};
const sim::RegistryValue EMPTY_BINARY{REG_BINARY, ""};
const sim::RegistryValue DISABLED_AS_TEXT{REG_SZ, wide::RegistryText(u"\x03")};

class StartWithWindows : public ShellTest {};

// The check as the menu opens says whether Windows will start this Tavix.exe; the choice turns
// that over, and afterwards Windows starts it exactly when the choice was to turn it on.
TEST_F(StartWithWindows, TheCheckIsWhatWindowsWillStart) {
  using Value = std::optional<sim::RegistryValue>;
  constexpr std::nullopt_t NONE = std::nullopt;
  struct Case {
    const char* what;
    Value run, approved;
    bool checked;  // as the menu opens
    Value runAfter, approvedAfter;
    bool startsAfter;  // whether Windows then starts this Tavix.exe at sign-in
    const char* box = nullptr;  // the key a box names
    bool runReadOnly = false;
    bool approvedReadOnly = false;
  } cases[] = {
      {"none: added", NONE, NONE, false, OURS, NONE, true},
      {"ours: removed", OURS, NONE, true, NONE, NONE, false},
      {"ours stored without its null: removed", OURS_WITHOUT_NULL, NONE, true, NONE, NONE, false},
      {"ours, enabled in Task Manager: removed", OURS, ENABLED, true, NONE, ENABLED, false},
      {"ours, enabled by Settings: removed", OURS, ENABLED_6, true, NONE, ENABLED_6, false},
      {"ours, disabled: turned back on", OURS, DISABLED, false, OURS, NONE, true},
      {"none, disabled: added and turned on", NONE, DISABLED, false, OURS, NONE, true},
      {"another path, disabled: rewritten and turned on", MOVED, DISABLED, false, OURS, NONE, true},
      {"ours, an empty approval: enabled", OURS, EMPTY_BINARY, true, NONE, EMPTY_BINARY, false},
      {"ours, an approval that is no binary value: enabled", OURS, DISABLED_AS_TEXT, true, NONE, DISABLED_AS_TEXT, false},
      {"ours in another letter case: removed", OURS_IN_CAPITALS, NONE, true, NONE, NONE, false},
      {"ours through a variable (REG_EXPAND_SZ): removed", OURS_EXPANDED, NONE, true, NONE, NONE, false},
      {"ours without quotes: removed", OURS_UNQUOTED, NONE, true, NONE, NONE, false},
      {"ours in its short form: removed", OURS_SHORT, NONE, true, NONE, NONE, false},
      {"ours with an argument: removed", OURS_WITH_ARGUMENT, NONE, true, NONE, NONE, false},
      {"another path (Tavix.exe moved): rewritten to this one", MOVED, NONE, false, OURS, NONE, true},
      {"this path as binary data: rewritten", OURS_AS_BINARY, NONE, false, OURS, NONE, true},
      {"a read-only Run key, none: a box, nothing added", NONE, NONE, false, NONE, NONE, false, RUN_KEY, true},
      {"a read-only Run key, ours: a box, still there", OURS, NONE, true, OURS, NONE, true, RUN_KEY, true},
      {"a read-only Run key, another path: a box, left as it was", MOVED, NONE, false, MOVED, NONE, false, RUN_KEY,
       true},
      {"a read-only approval, disabled: a box, Windows still won't", OURS, DISABLED, false, OURS, DISABLED, false,
       APPROVED_KEY, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sim::Reset();
    sim::WriteFile(EXE, "MZ");
    if (c.run) sim::WriteRegistryValue(RUN_KEY, "Tavix", c.run->type, c.run->data);
    if (c.approved) sim::WriteRegistryValue(APPROVED_KEY, "Tavix", c.approved->type, c.approved->data);
    if (c.runReadOnly) sim::DenyRegistryChanges(RUN_KEY);
    if (c.approvedReadOnly) sim::DenyRegistryChanges(APPROVED_KEY);
    bool checked = false;
    bool checkedAfter = false;
    sim::WhenIdle([] { EXPECT_TRUE(sim::ClickTrayIcon(WM_RBUTTONDOWN)); });
    sim::WhenIdle([&] {
      checked = GetMenuState(sim::TrackedMenus().back().menu, IDM_START_WITH_WINDOWS, MF_BYCOMMAND) & MF_CHECKED;
      EXPECT_TRUE(sim::ChooseMenuItem(IDM_START_WITH_WINDOWS));
    });
    // The menu opened again shows what Windows will now do.
    sim::WhenIdle([] { EXPECT_TRUE(sim::ClickTrayIcon(WM_RBUTTONDOWN)); });
    sim::WhenIdle([&] {
      checkedAfter = GetMenuState(sim::TrackedMenus().back().menu, IDM_START_WITH_WINDOWS, MF_BYCOMMAND) & MF_CHECKED;
      sim::DismissMenu();
    });
    sim::WhenIdle(CloseTavix);
    EXPECT_EQ(RunTavix(), 0);
    EXPECT_EQ(checked, c.checked);
    EXPECT_EQ(sim::ReadRegistryValue(RUN_KEY, "Tavix"), c.runAfter);
    EXPECT_EQ(sim::ReadRegistryValue(APPROVED_KEY, "Tavix"), c.approvedAfter);
    EXPECT_EQ(checkedAfter, c.startsAfter);
    EXPECT_EQ(sim::OpenHandleCount(), 0) << "every key closed";
    if (c.box == nullptr) {
      EXPECT_TRUE(sim::MessageBoxes().empty());
      continue;
    }
    ASSERT_EQ(sim::MessageBoxes().size(), 1u);
    const sim::MessageBoxShown& box = sim::MessageBoxes()[0];
    EXPECT_EQ(box.owner, g_hMainWnd);
    EXPECT_EQ(box.caption, u"Tavix");
    EXPECT_EQ(box.type, static_cast<UINT>(MB_OK | MB_ICONWARNING));
    EXPECT_TRUE(wide::Holds(box.text, u"Windows 起動時に実行")) << sim::Utf8(box.text);
    EXPECT_TRUE(wide::Holds(box.text, sim::Widen(c.box, CP_ACP))) << sim::Utf8(box.text);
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
