// An OK whose save cannot be written, for each dialog, through the running program: the user is
// told once, in a box the dialog owns, naming the file and the system's reason; what was chosen
// is in force for the run; the file holds what it held before, byte for byte, and no copy is
// left beside it. A name from the section with a line break in it is written without it.
#include <cstring>
#include <functional>
#include <ostream>
#include <string>

#include "dialogs/list_view.h"
#include "resources/association_dialog_ids.h"
#include "resources/settings_dialog_ids.h"
#include "shell/private_messages.h"
#include "shell/program_state.h"
#include "shell_fixture.h"

namespace {

using namespace shell_test;

constexpr char FOLDER[] = "C:\\Program Files\\Tavix";
constexpr char COPY_PATH[] = "C:\\Program Files\\Tavix\\Tavix.TMP";
// A file as a user may keep it: a comment and a section Tavix does not know, which a failed save
// must not lose and a good one must keep.
const std::string PRIOR_FILE =
    "; kept by hand\r\n"
    "[Mine]\r\n"
    "Colour = blue\r\n"
    "[APPENTRY]\r\n"
    "OLD.EXE=2\r\n";

enum class Outcome { Saved, Failed };

struct Case {
  const char* what;
  std::function<void()> before;  // the disk (and the executable) before Tavix starts
  // Just before OK: what another program or the system does meanwhile.
  std::function<void(SharedSettings&)> beforeOk;
  Outcome outcome;
  DWORD error;             // the reason the box gives, when the save fails
  bool usablePath = true;  // false: the box says there is no usable path
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

void WritePriorFile() { sim::WriteFile(INI_PATH, PRIOR_FILE); }
void Nothing(SharedSettings&) {}

const Case CASES[] = {
    {"a folder the user may only read", [] {
       WritePriorFile();
       sim::DenyChanges(FOLDER);
     }, Nothing, Outcome::Failed,
     ERROR_ACCESS_DENIED},
    {"a read-only file", [] {
       WritePriorFile();
       SetFileAttributesA(INI_PATH, FILE_ATTRIBUTE_READONLY);
     }, Nothing,
     Outcome::Failed, ERROR_ACCESS_DENIED},
    {"a settings path over the usable length",
     [] { sim::SetModuleFileName("C:\\" + std::string(300, 'x') + "\\Tavix.exe"); }, Nothing, Outcome::Failed,
     ERROR_FILENAME_EXCED_RANGE, false},
    {"the second key cannot be written", WritePriorFile,
     [](SharedSettings&) { sim::FailNext("WritePrivateProfileStringW", 1, 1); }, Outcome::Failed,
     ERROR_ACCESS_DENIED},
    {"the copy cannot take the file's place", WritePriorFile, [](SharedSettings&) { sim::FailNext("MoveFileExW"); },
     Outcome::Failed, ERROR_ACCESS_DENIED},
    {"a writable file", WritePriorFile, Nothing, Outcome::Saved, ERROR_SUCCESS},
};

// The system's text for an error, without its closing line break.
std::u16string SystemText(DWORD error) {
  WCHAR text[512];
  DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text, 512,
                           nullptr);
  while (n > 0 && (text[n - 1] == '\r' || text[n - 1] == '\n')) --n;
  return std::u16string(text, n);
}

bool Holds(const std::u16string& text, const std::u16string& part) { return text.find(part) != std::u16string::npos; }
bool Holds(const std::string& bytes, const std::string& part) { return bytes.find(part) != std::string::npos; }

class SaveFailureRoad : public ShellTest, public ::testing::WithParamInterface<Case> {
 protected:
  // What the user is told, and what the file holds afterwards.
  void ExpectOutcome(HWND dialog) {
    const Case& c = GetParam();
    const auto& boxes = sim::MessageBoxes();
    if (c.outcome == Outcome::Saved) {
      EXPECT_TRUE(boxes.empty()) << sim::Utf8(boxes.front().text);
      return;
    }
    ASSERT_EQ(boxes.size(), 1u) << "one box per OK, not one per key";
    const sim::MessageBoxShown& box = boxes.front();
    EXPECT_EQ(box.owner, dialog);
    EXPECT_EQ(box.caption, u"Tavix");
    EXPECT_EQ(box.type, static_cast<UINT>(MB_OK | MB_ICONWARNING));
    EXPECT_TRUE(Holds(box.text, c.usablePath ? sim::Widen(INI_PATH, CP_ACP) : u"パスが長すぎ")) << sim::Utf8(box.text);
    EXPECT_TRUE(Holds(box.text, u"今は有効")) << sim::Utf8(box.text);
    EXPECT_TRUE(Holds(box.text, u"終了すると失われます")) << sim::Utf8(box.text);
    const std::u16string reason = SystemText(c.error);
    ASSERT_FALSE(reason.empty());
    EXPECT_EQ(box.text.substr(box.text.size() - reason.size()), reason) << sim::Utf8(box.text);
    if (c.usablePath) {
      EXPECT_EQ(sim::ReadFile(INI_PATH), PRIOR_FILE);
    } else {
      EXPECT_EQ(sim::Calls("WritePrivateProfileStringW"), 0);
    }
  }
};

TEST_P(SaveFailureRoad, SettingsDialog) {
  const Case& c = GetParam();
  c.before();
  HWND dialog = nullptr;
  ChooseFromTrayMenu(IDM_SETTINGS);
  sim::WhenIdle([&] {
    dialog = OpenDialog();
    EXPECT_TRUE(sim::Click(dialog, IDC_XSWAP));
    c.beforeOk(*g_shared);
    EXPECT_TRUE(sim::Click(dialog, IDOK));
  });
  sim::WhenIdle([&] {
    EXPECT_EQ(g_hDialog, nullptr);
    EXPECT_TRUE(g_shared->CommonFlags & CF_XSWAP) << "in force for the run";
    CloseTavix();
  });
  EXPECT_EQ(RunTavix(), 0);
  ExpectOutcome(dialog);
  EXPECT_FALSE(sim::FileExists(COPY_PATH));
  if (c.outcome == Outcome::Saved) {
    EXPECT_EQ(GetPrivateProfileIntA("COMMON", "XSwap", 0, INI_PATH), 1);
    const std::string file = sim::ReadFile(INI_PATH);
    EXPECT_EQ(file.substr(0, PRIOR_FILE.size() - std::strlen("OLD.EXE=2\r\n")),
              PRIOR_FILE.substr(0, PRIOR_FILE.size() - std::strlen("OLD.EXE=2\r\n")));
    EXPECT_TRUE(Holds(file, "OLD.EXE=2\r\n"));
  }
}

TEST_P(SaveFailureRoad, AssociationDialog) {
  const Case& c = GetParam();
  c.before();
  scene::Scene s({{50, "editor.exe"}}, {{"editor", "Editor", WS_VISIBLE, {0, 0, 400, 300}, nullptr, 50}});
  HWND dialog = nullptr;
  ChooseFromTrayMenu(IDM_ASSOCIATE);
  sim::WhenIdle([&] {
    dialog = OpenDialog();
    EXPECT_TRUE(sim::ClickListRow(dialog, IDC_APPLIST, FindListItem(GetDlgItem(dialog, IDC_APPLIST), u"EDITOR.EXE")));
  });
  sim::WhenIdle([&] {
    EXPECT_TRUE(sim::PickComboItem(dialog, IDC_DEFLIST, 3));
    EXPECT_TRUE(sim::Click(dialog, IDC_ASSIGN));
  });
  sim::WhenIdle([&] {
    c.beforeOk(*g_shared);
    EXPECT_TRUE(sim::Click(dialog, IDOK));
  });
  sim::WhenIdle([&] {
    EXPECT_EQ(g_hDialog, nullptr);
    // The rows the user chose are the table, whether read back from the file or kept.
    const bool hadFile = c.usablePath;
    ASSERT_EQ(g_shared->AppCount, hadFile ? 2 : 1);
    bool editor = false, old = false;
    for (int k = 0; k < g_shared->AppCount; ++k) {
      const AppEntry& e = g_shared->Apps[k];
      editor |= std::strcmp(e.Module, "EDITOR.EXE") == 0 && e.DefIndex == 3;
      old |= std::strcmp(e.Module, "OLD.EXE") == 0 && e.DefIndex == 2;
    }
    EXPECT_TRUE(editor);
    EXPECT_EQ(old, hadFile);
    CloseTavix();
  });
  EXPECT_EQ(RunTavix(), 0);
  ExpectOutcome(dialog);
  EXPECT_FALSE(sim::FileExists(COPY_PATH));
  if (c.outcome == Outcome::Saved) {
    EXPECT_EQ(sim::ReadFile(INI_PATH), PRIOR_FILE + "EDITOR.EXE=3\r\n");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveFailureRoad, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           std::string name;
                           for (const char* p = info.param.what; *p != '\0'; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

// Any program can write the section: a name with a line break in it reaches the dialog's OK.
class LineBreakFromTheSection : public ShellTest {};

TEST_F(LineBreakFromTheSection, ADefinitionNameIsWrittenWithoutIt) {
  WritePriorFile();
  sim::WhenIdle([] { std::strcpy(g_shared->Defs[2].Name, "A\r\n[COMMON]\r\nXSwap=1\tB"); });
  ChooseFromTrayMenu(IDM_SETTINGS);
  sim::WhenIdle([] { EXPECT_TRUE(sim::Click(OpenDialog(), IDOK)); });
  sim::WhenIdle([] {
    // The record keeps what the section held; only the file's line is mended.
    EXPECT_STREQ(g_shared->Defs[2].Name, "A\r\n[COMMON]\r\nXSwap=1\tB");
    CloseTavix();
  });
  EXPECT_EQ(RunTavix(), 0);
  EXPECT_TRUE(sim::MessageBoxes().empty());
  char name[128];
  GetPrivateProfileStringA("DEF02", "Name", "", name, sizeof name, INI_PATH);
  EXPECT_STREQ(name, "A[COMMON]XSwap=1B");
  EXPECT_EQ(GetPrivateProfileIntA("COMMON", "XSwap", -1, INI_PATH), 0);
  EXPECT_FALSE(Holds(sim::ReadFile(INI_PATH), "\r\nB")) << sim::ReadFile(INI_PATH);
}

TEST_F(LineBreakFromTheSection, AModuleNameIsNotWrittenNorKept) {
  WritePriorFile();
  sim::WhenIdle([] {
    AppEntry& planted = g_shared->Apps[g_shared->AppCount++];
    std::strcpy(planted.Module, "EVIL\r\n[COMMON]\r\nXSwap=1\r\nX.EXE");
    planted.DefIndex = 4;
  });
  ChooseFromTrayMenu(IDM_ASSOCIATE);
  sim::WhenIdle([] { EXPECT_TRUE(sim::Click(OpenDialog(), IDOK)); });
  sim::WhenIdle([] {
    ASSERT_EQ(g_shared->AppCount, 1);
    EXPECT_STREQ(g_shared->Apps[0].Module, "OLD.EXE");
    CloseTavix();
  });
  EXPECT_EQ(RunTavix(), 0);
  EXPECT_TRUE(sim::MessageBoxes().empty());
  EXPECT_EQ(sim::ReadFile(INI_PATH), PRIOR_FILE);
}

}  // namespace
