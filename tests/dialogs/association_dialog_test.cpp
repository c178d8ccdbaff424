// The association dialog run modally as the user drives it: what it lists when it opens, the
// assign button, OK writing every row and reloading the table, and the ways out that write nothing.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/association_dialog.h"
#include "dialogs/ui_text.h"
#include "dialogs/list_view.h"
#include "opened_dialog.h"
#include "resources/association_dialog_ids.h"
#include "resources/resource.h"
#include "dialog_script.h"
#include "scene.h"
#include "settings/settings_file.h"

namespace {

struct Row {
  std::string module;
  std::string label;
  LPARAM data;
  bool operator==(const Row&) const = default;
};
void PrintTo(const Row& row, std::ostream* out) { *out << row.module << " | " << row.label << " | " << row.data; }

struct Entry {
  std::string module;
  std::string value;
  bool operator==(const Entry&) const = default;
};
void PrintTo(const Entry& entry, std::ostream* out) { *out << entry.module << "=" << entry.value; }

class AssociationDialog : public scene::SimTest {
 protected:
  void SetUp() override {
    scene::SimTest::SetUp();
    scene::FillDefaults(record_);
    BuildSettingsPath(path_);
    opened_dialog::reported = nullptr;
  }

  void Table(const std::vector<std::pair<const char*, LONG>>& entries) {
    record_.AppCount = static_cast<LONG>(entries.size());
    for (std::size_t k = 0; k < entries.size(); ++k) {
      std::snprintf(record_.Apps[k].Module, sizeof record_.Apps[k].Module, "%s", entries[k].first);
      record_.Apps[k].DefIndex = entries[k].second;
    }
  }

  void Name(int definition, const char* name) {
    std::snprintf(record_.Defs[definition].Name, sizeof record_.Defs[definition].Name, "%s", name);
  }

  static void Processes(const std::vector<scene::Proc>& processes) { scene::Scene scene(processes, {}); }

  // `count` running processes, each of an executable of its own named by `format` and its number.
  static std::vector<std::string> NumberedProcesses(int count, const char* format) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, format, i);
      names.push_back(name);
      sim::AddProcess({static_cast<DWORD>(4 * (i + 1)), name});
    }
    return names;
  }

  // Opens dialog 205 as the program does, the list view class registered first.
  INT_PTR Run() {
    const INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES};
    EXPECT_TRUE(InitCommonControlsEx(&init));
    UseUiLanguage(GetModuleHandleA(nullptr), UiLanguageFor(nullptr, GetUserDefaultUILanguage()));
    return RunUiDialog(IDD_ASSOCIATE, nullptr, AssociationDlgProc, reinterpret_cast<LPARAM>(&state_));
  }

  static HWND List(HWND dialog) { return GetDlgItem(dialog, IDC_APPLIST); }

  static std::vector<Row> Rows(HWND dialog) {
    HWND list = List(dialog);
    std::vector<Row> rows;
    const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
      // As the ANSI code page has them, like the record's names.
      WCHAR module[260] = u"";
      WCHAR label[160] = u"";
      GetListItemText(list, row, 0, module, 260);
      GetListItemText(list, row, 1, label, 160);
      rows.push_back({sim::Narrow(module, CP_ACP), sim::Narrow(label, CP_ACP), GetListItemData(list, row)});
    }
    return rows;
  }

  static int RowOf(HWND dialog, const char* module) {
    return FindListItem(List(dialog), sim::Widen(module, CP_ACP).c_str());
  }

  static void ClickRow(HWND dialog, const char* module) {
    EXPECT_TRUE(sim::ClickListRow(dialog, IDC_APPLIST, RowOf(dialog, module))) << module;
  }

  // Picks definition `definition` in the combo box and presses the assign button.
  static void Assign(HWND dialog, int definition) {
    EXPECT_TRUE(sim::PickComboItem(dialog, IDC_DEFLIST, definition));
    EXPECT_TRUE(sim::Click(dialog, IDC_ASSIGN));
  }

  // The keys of section "APPENTRY" in file order, with their values.
  std::vector<Entry> FileEntries() const {
    std::vector<Entry> entries;
    std::vector<char> keys(16384);
    const DWORD length =
        GetPrivateProfileStringA("APPENTRY", nullptr, "", keys.data(), static_cast<DWORD>(keys.size()), File().c_str());
    for (const char* key = keys.data(); key < keys.data() + length && *key; key += std::strlen(key) + 1) {
      char value[64] = "";
      GetPrivateProfileStringA("APPENTRY", key, "", value, sizeof value, File().c_str());
      entries.push_back({key, value});
    }
    return entries;
  }

  std::vector<std::pair<std::string, LONG>> Apps() const {
    std::vector<std::pair<std::string, LONG>> apps;
    for (LONG k = 0; k < record_.AppCount; ++k) apps.emplace_back(record_.Apps[k].Module, record_.Apps[k].DefIndex);
    return apps;
  }

  // The record as the section holds it, the settings file beside the sim's executable, and the
  // state the shell gives the dialog.
  SharedSettings record_{};
  WCHAR path_[SETTINGS_PATH_SIZE] = u"";
  // The same path as the control side names files.
  std::string File() const { return sim::Utf8(path_); }
  AssociationDialogState state_{&record_, path_, opened_dialog::Note};
};

TEST_F(AssociationDialog, OpensWithTheTableAndEachRunningModuleOnce) {
  Table({{"NOTEPAD.EXE", 3}, {"calc.exe", 5}, {"ZED.EXE", 2}});
  Name(0, "Zero");
  Name(2, "Two");
  Name(3, "Editor");
  Processes({{8, "notepad.exe"},
             {12, "Calc.exe"},
             {16, "explorer.exe"},
             {20, "EXPLORER.EXE"},
             {24, "locked.exe", false},
             {28, "nomodules.exe", true, false},
             {32, "noname.exe", true, true, false},
             {36, "Paint.exe"},
             {40, "browser.exe", true, true, true, 64},
             {44, "admin64.exe", false, true, true, 64}});
  const int handles = sim::OpenHandleCount();
  scene::Then([&](HWND dialog) {
    EXPECT_EQ(opened_dialog::reported, dialog) << "the dialog reports its window as it opens";
    // A running table module keeps the table's row and definition; several processes of one
    // module give one row; the search ignores case, so "Calc.exe" finds the table's "calc.exe";
    // a process whose module list can't be read, a 64-bit one among them, is named by its
    // image's path; processes that cannot be opened or give no name are left out.
    EXPECT_EQ(Rows(dialog), (std::vector<Row>{{"BROWSER.EXE", "標準", 0},
                                              {"calc.exe", "定義5:名称未定義", 5},
                                              {"EXPLORER.EXE", "標準", 0},
                                              {"NOMODULES.EXE", "標準", 0},
                                              {"NOTEPAD.EXE", "定義3:Editor", 3},
                                              {"PAINT.EXE", "標準", 0},
                                              {"ZED.EXE", "定義2:Two", 2}}));
    EXPECT_EQ(sim::OpenHandleCount(), handles) << "every process handle opened is closed";

    HWND list = List(dialog);
    EXPECT_EQ(GetFocus(), list);
    EXPECT_EQ(SendMessageA(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0), LVS_EX_FULLROWSELECT);
    const std::pair<const char*, int> columns[] = {{"モジュール", 160}, {"定義の割当て", 340}};
    for (int k = 0; k < 2; ++k) {
      char header[32] = "";
      LVCOLUMNA column{};
      column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
      column.pszText = header;
      column.cchTextMax = sizeof header;
      ASSERT_TRUE(SendMessageA(list, LVM_GETCOLUMNA, static_cast<WPARAM>(k), reinterpret_cast<LPARAM>(&column)));
      EXPECT_STREQ(header, columns[k].first);
      EXPECT_EQ(column.cx, columns[k].second);
      EXPECT_EQ(column.fmt, LVCFMT_LEFT);
      EXPECT_EQ(column.iSubItem, k);
    }

    // Ten labels whatever the names, "標準" first and selected, each with its index as data.
    const char* labels[] = {"標準", "定義1:名称未定義", "定義2:Two", "定義3:Editor", "定義4:名称未定義",
                            "定義5:名称未定義", "定義6:名称未定義", "定義7:名称未定義", "定義8:名称未定義",
                            "定義9:名称未定義"};
    ASSERT_EQ(SendDlgItemMessageA(dialog, IDC_DEFLIST, CB_GETCOUNT, 0, 0), 10);
    for (int d = 0; d < 10; ++d) {
      char text[160] = "";
      SendDlgItemMessageA(dialog, IDC_DEFLIST, CB_GETLBTEXT, static_cast<WPARAM>(d), reinterpret_cast<LPARAM>(text));
      EXPECT_STREQ(text, labels[d]);
      EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_DEFLIST, CB_GETITEMDATA, static_cast<WPARAM>(d), 0), d);
    }
    EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_DEFLIST, CB_GETCURSEL, 0, 0), 0);

    RECT desktop, own;
    GetWindowRect(GetDesktopWindow(), &desktop);
    GetWindowRect(dialog, &own);
    EXPECT_EQ(own.left, (desktop.right - (own.right - own.left)) / 2);
    EXPECT_EQ(own.top, (desktop.bottom - (own.bottom - own.top)) / 2);
    EXPECT_TRUE(sim::Click(dialog, IDCANCEL));
  });
  EXPECT_EQ(Run(), IDCANCEL);
  EXPECT_FALSE(sim::FileExists(File()));
}

TEST_F(AssociationDialog, FillsTheListWithRedrawOffAndSearchesOnlyForRunningModules) {
  Table({{"B.EXE", 1}});
  Processes({{4, "a.exe"}, {8, "b.exe"}});
  std::vector<std::pair<UINT, WPARAM>> sent;
  scene::Then([&](HWND dialog) {
    HWND list = List(dialog);
    for (const sim::LogEntry& e : sim::Log())
      if (e.hwnd == list && e.what == sim::Effect::Send) {
        sent.emplace_back(e.msg, e.wParam);
        if (e.msg == LVM_SETEXTENDEDLISTVIEWSTYLE) {
          EXPECT_EQ(e.lParam, static_cast<LPARAM>(-1)) << "all bits set";
        }
      }
    EXPECT_TRUE(sim::Click(dialog, IDCANCEL));
  });
  Run();
  const WPARAM fromTheStart = static_cast<WPARAM>(-1);
  EXPECT_EQ(sent, (std::vector<std::pair<UINT, WPARAM>>{
                      {WM_SETREDRAW, FALSE},
                      {LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT},
                      {LVM_INSERTCOLUMNW, 0},
                      {LVM_INSERTCOLUMNW, 1},
                      // The table entry, without a search.
                      {LVM_INSERTITEMW, 0},
                      {LVM_SETITEMTEXTW, 0},
                      {LVM_SETITEMW, 0},
                      // a.exe: not there, so inserted as "A.EXE", which sorts first.
                      {LVM_FINDITEMW, fromTheStart},
                      {LVM_INSERTITEMW, 0},
                      {LVM_SETITEMTEXTW, 0},
                      {LVM_SETITEMW, 0},
                      // b.exe: found.
                      {LVM_FINDITEMW, fromTheStart},
                      {WM_SETREDRAW, TRUE},
                  }));
}

TEST_F(AssociationDialog, ATableWrittenByAnotherProgramIsReadOnlyWithinTheRecord) {
  // Any program can write the section: a count beyond the table, names without a terminator
  // and definition indexes outside 0..9.
  record_.AppCount = 1000;
  for (LONG k = 0; k < MAX_APP_ENTRIES; ++k) {
    std::memset(record_.Apps[k].Module, 'X', sizeof record_.Apps[k].Module);
    const LONG indexes[] = {3, 12, -1};
    record_.Apps[k].DefIndex = indexes[k % 3];
  }
  scene::Then([&](HWND dialog) {
    const std::vector<Row> rows = Rows(dialog);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(MAX_APP_ENTRIES));
    int assigned = 0;
    for (const Row& row : rows) {
      EXPECT_EQ(row.module, std::string(255, 'X'));
      ASSERT_TRUE(row.data >= 0 && row.data <= 9) << row.data;
      EXPECT_EQ(row.label, row.data == 0 ? std::string("標準") : "定義" + std::to_string(row.data) + ":名称未定義");
      assigned += row.data == 3;
    }
    EXPECT_EQ(assigned, 22) << "the entries with a valid index keep it";
    EXPECT_TRUE(sim::Click(dialog, IDCANCEL));
  });
  Run();
}

TEST_F(AssociationDialog, FailingProcessEnumerationLeavesTheTableOnly) {
  Table({{"A.EXE", 1}});
  Processes({{4, "b.exe"}});
  sim::FailNext("EnumProcesses");
  scene::Then([&](HWND dialog) {
    EXPECT_EQ(Rows(dialog), (std::vector<Row>{{"A.EXE", "定義1:名称未定義", 1}}));
    EXPECT_TRUE(sim::Click(dialog, IDCANCEL));
  });
  Run();
}

TEST_F(AssociationDialog, OnlyTheFirst1024ProcessIdsAreLookedAt) {
  NumberedProcesses(1100, "P%04d.EXE");
  scene::Then([&](HWND dialog) {
    const std::vector<Row> rows = Rows(dialog);
    ASSERT_EQ(rows.size(), 1024u);
    EXPECT_EQ(rows.back().module, "P1023.EXE");
    EXPECT_TRUE(sim::Click(dialog, IDCANCEL));
  });
  Run();
}

TEST_F(AssociationDialog, BaseNamesAreReadIntoTheWhole260ByteBuffer) {
  // Longer than a table entry's 255 bytes: one that fits the buffer, and two that it cuts, the
  // second a 64-bit process's, read from its image's path.
  const std::string fits = std::string(254, 'l') + ".exe";
  const std::string cut = std::string(296, 'm') + ".exe";
  const std::string cut64 = std::string(296, 'n') + ".exe";
  Processes({{8, fits.c_str()}, {12, cut.c_str()}, {16, cut64.c_str(), true, true, true, 64}});
  scene::Then([&](HWND dialog) {
    const std::vector<Row> rows = Rows(dialog);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].module, std::string(254, 'L') + ".EXE");
    EXPECT_EQ(rows[1].module, std::string(259, 'M'));
    EXPECT_EQ(rows[2].module, std::string(259, 'N'));
    EXPECT_TRUE(sim::ClickListRow(dialog, IDC_APPLIST, 0));
  });
  scene::Then([&](HWND dialog) { Assign(dialog, 2); });
  scene::Then([&](HWND dialog) { EXPECT_TRUE(sim::Click(dialog, IDOK)); });
  EXPECT_EQ(Run(), IDOK);
  EXPECT_EQ(FileEntries(), (std::vector<Entry>{{std::string(254, 'L') + ".EXE", "2"}}));
}

TEST_F(AssociationDialog, AssignChangesTheFocusedRowInTheListOnly) {
  Table({{"NOTEPAD.EXE", 3}});
  Processes({{8, "paint.exe"}, {12, "zip.exe"}});
  scene::Then([&](HWND dialog) { ClickRow(dialog, "PAINT.EXE"); });
  scene::Then([&](HWND dialog) {
    // The selection moves to another row; the focus stays on PAINT.EXE, and that row counts.
    LVITEMA state{};
    state.state = LVIS_SELECTED;
    state.stateMask = LVIS_SELECTED;
    SendMessageA(List(dialog), LVM_SETITEMSTATE, static_cast<WPARAM>(RowOf(dialog, "ZIP.EXE")),
                 reinterpret_cast<LPARAM>(&state));
    Assign(dialog, 4);
  });
  scene::Then([&](HWND dialog) {
    EXPECT_EQ(Rows(dialog), (std::vector<Row>{{"NOTEPAD.EXE", "定義3:名称未定義", 3},
                                              {"PAINT.EXE", "定義4:名称未定義", 4},
                                              {"ZIP.EXE", "標準", 0}}));
    EXPECT_FALSE(sim::FileExists(File())) << "nothing is written before OK";
    EXPECT_EQ(Apps(), (std::vector<std::pair<std::string, LONG>>{{"NOTEPAD.EXE", 3}}));
    EXPECT_TRUE(sim::Click(dialog, IDCANCEL));
  });
  EXPECT_EQ(Run(), IDCANCEL);
}

TEST_F(AssociationDialog, AssignWithoutAFocusedRowOrWithoutADefinitionDoesNothing) {
  Processes({{8, "paint.exe"}, {12, "zip.exe"}});
  std::vector<Row> before;
  scene::Then([&](HWND dialog) {
    before = Rows(dialog);
    Assign(dialog, 5);  // no row has the focus yet
  });
  scene::Then([&](HWND dialog) {
    EXPECT_EQ(Rows(dialog), before);
    ClickRow(dialog, "ZIP.EXE");
  });
  scene::Then([&](HWND dialog) {
    SendDlgItemMessageA(dialog, IDC_DEFLIST, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    EXPECT_TRUE(sim::Click(dialog, IDC_ASSIGN));
  });
  scene::Then([&](HWND dialog) {
    EXPECT_EQ(Rows(dialog), before);
    EXPECT_TRUE(sim::Click(dialog, IDCANCEL));
  });
  Run();
}

TEST_F(AssociationDialog, OkWritesEveryRowInListOrderThenReloadsTheTable) {
  Table({{"NOTEPAD.EXE", 3}, {"calc.exe", 5}});
  Processes({{8, "zip.exe"}, {12, "paint.exe"}});
  scene::Then([&](HWND dialog) { ClickRow(dialog, "ZIP.EXE"); });
  scene::Then([&](HWND dialog) { Assign(dialog, 7); });
  scene::Then([&](HWND dialog) { EXPECT_TRUE(sim::Click(dialog, IDOK)); });
  EXPECT_EQ(Run(), IDOK);
  // Keys come into a new file in the order written: the list's order. PAINT.EXE has no key.
  EXPECT_EQ(FileEntries(), (std::vector<Entry>{{"calc.exe", "5"}, {"NOTEPAD.EXE", "3"}, {"ZIP.EXE", "7"}}));
  EXPECT_EQ(Apps(), (std::vector<std::pair<std::string, LONG>>{{"calc.exe", 5}, {"NOTEPAD.EXE", 3}, {"ZIP.EXE", 7}}));
}

TEST_F(AssociationDialog, OkRewritesUnchangedRowsAndDeletesTheKeyOfARowSetToStandard) {
  sim::WriteFile(File(), "[APPENTRY]\r\nNOTEPAD.EXE=3 (by hand)\r\nWORD.EXE=2\r\n");
  LoadAppEntries(record_, path_);
  ASSERT_EQ(Apps(), (std::vector<std::pair<std::string, LONG>>{{"NOTEPAD.EXE", 3}, {"WORD.EXE", 2}}));
  scene::Then([&](HWND dialog) { ClickRow(dialog, "WORD.EXE"); });
  scene::Then([&](HWND dialog) { Assign(dialog, 0); });
  scene::Then([&](HWND dialog) {
    EXPECT_EQ(Rows(dialog)[1], (Row{"WORD.EXE", "標準", 0}));
    EXPECT_TRUE(sim::Click(dialog, IDOK));
  });
  EXPECT_EQ(Run(), IDOK);
  EXPECT_EQ(FileEntries(), (std::vector<Entry>{{"NOTEPAD.EXE", "3"}}));
  EXPECT_EQ(Apps(), (std::vector<std::pair<std::string, LONG>>{{"NOTEPAD.EXE", 3}}));
}

// Names the settings file cannot keep are listed and can be assigned, but OK writes none of them:
// one assigned a definition gets a box of its own, owned by the dialog and naming it, and one
// left at "標準" loses nothing; the rest is saved as usual, and the next OK appends nothing.
TEST_F(AssociationDialog, OkWritesNoNameTheFileCannotKeepAndSaysSoForEachAssigned) {
  Table({{"NOTEPAD.EXE", 3}});
  Processes({{8, "a=b.exe"}, {12, "[x.exe"}, {16, ";y.exe"}, {20, "ok.exe"}, {24, "z=.exe"}});
  const char* const refused[] = {"A=B.EXE", "[X.EXE", ";Y.EXE"};
  HWND shown = nullptr;
  for (const char* module : refused) {
    scene::Then([&, module](HWND dialog) {
      ClickRow(dialog, module);
      shown = dialog;
    });
    scene::Then([](HWND dialog) { Assign(dialog, 2); });
  }
  scene::Then([&](HWND dialog) { ClickRow(dialog, "OK.EXE"); });
  scene::Then([&](HWND dialog) { Assign(dialog, 5); });
  scene::Then([&](HWND dialog) {
    EXPECT_EQ(Rows(dialog)[RowOf(dialog, "[X.EXE")].label, "定義2:名称未定義") << "listed and assigned";
    EXPECT_TRUE(sim::Click(dialog, IDOK));
  });
  EXPECT_EQ(Run(), IDOK);

  std::vector<std::string> named;
  for (const sim::MessageBoxShown& box : sim::MessageBoxes()) {
    EXPECT_EQ(box.owner, shown);
    EXPECT_EQ(box.caption, u"Tavix");
    EXPECT_EQ(box.type, static_cast<UINT>(MB_OK | MB_ICONWARNING));
    named.push_back(sim::Narrow(box.text.substr(0, box.text.find(u' ')), CP_ACP));
  }
  std::sort(named.begin(), named.end());
  EXPECT_EQ(named, (std::vector<std::string>{";Y.EXE", "A=B.EXE", "[X.EXE"}));
  const std::vector<Entry> saved{{"NOTEPAD.EXE", "3"}, {"OK.EXE", "5"}};
  EXPECT_EQ(FileEntries(), saved);
  EXPECT_EQ(Apps(), (std::vector<std::pair<std::string, LONG>>{{"NOTEPAD.EXE", 3}, {"OK.EXE", 5}}));

  // Opened again the names are listed at "標準", and OK keeps the file as it was.
  const std::string file = sim::ReadFile(File());
  scene::Then([&](HWND dialog) {
    EXPECT_EQ(Rows(dialog)[RowOf(dialog, "A=B.EXE")].data, 0);
    EXPECT_TRUE(sim::Click(dialog, IDOK));
  });
  EXPECT_EQ(Run(), IDOK);
  EXPECT_EQ(sim::MessageBoxes().size(), 3u) << "no box for a name left at 標準";
  EXPECT_EQ(sim::ReadFile(File()), file);
}

TEST_F(AssociationDialog, CancelEscapeAndCloseWriteNothingAfterAssignments) {
  sim::WriteFile(File(), "[APPENTRY]\r\nNOTEPAD.EXE=3\r\n");
  LoadAppEntries(record_, path_);
  Processes({{8, "zip.exe"}});
  const std::string file = sim::ReadFile(File());
  const std::vector<std::pair<const char*, std::function<void(HWND)>>> ways = {
      {"the cancel button", [](HWND dialog) { EXPECT_TRUE(sim::Click(dialog, IDCANCEL)); }},
      {"Escape", [](HWND) { sim::PressKey(VK_ESCAPE); }},
      {"WM_CLOSE", [](HWND dialog) { SendMessageA(dialog, WM_CLOSE, 0, 0); }},
  };
  for (const auto& [way, close] : ways) {
    SCOPED_TRACE(way);
    const SharedSettings before = record_;
    scene::Then([&](HWND dialog) { ClickRow(dialog, "NOTEPAD.EXE"); });
    scene::Then([&](HWND dialog) { Assign(dialog, 9); });
    scene::Then([&](HWND dialog) { ClickRow(dialog, "ZIP.EXE"); });
    scene::Then([&](HWND dialog) { Assign(dialog, 1); });
    scene::Then(close);
    EXPECT_EQ(Run(), IDCANCEL);
    EXPECT_EQ(sim::ReadFile(File()), file);
    EXPECT_EQ(std::memcmp(&before, &record_, sizeof before), 0) << "the record is untouched";
  }
}

TEST_F(AssociationDialog, AllAssignedRowsAreWrittenAndTheFirst64Loaded) {
  const std::vector<std::string> names = NumberedProcesses(70, "APP%02d.EXE");
  scene::Then([&](HWND dialog) {
    for (int row = 0; row < 70; ++row) {
      EXPECT_TRUE(sim::ClickListRow(dialog, IDC_APPLIST, row));
      Assign(dialog, 1 + row % 9);
    }
  });
  scene::Then([&](HWND dialog) { EXPECT_TRUE(sim::Click(dialog, IDOK)); });
  EXPECT_EQ(Run(), IDOK);
  const std::vector<Entry> entries = FileEntries();
  ASSERT_EQ(entries.size(), 70u);
  for (std::size_t i = 0; i < entries.size(); ++i)
    EXPECT_EQ(entries[i], (Entry{names[i], std::to_string(1 + i % 9)}));
  ASSERT_EQ(record_.AppCount, 64);
  EXPECT_STREQ(record_.Apps[63].Module, "APP63.EXE");
  EXPECT_EQ(record_.Apps[63].DefIndex, 1 + 63 % 9);
}

TEST_F(AssociationDialog, OnlyTheCommandIdCountsAndTheResultsAreAsTabled) {
  Processes({{8, "zip.exe"}});
  scene::Then([&](HWND dialog) { ClickRow(dialog, "ZIP.EXE"); });
  scene::Then([&](HWND dialog) { EXPECT_TRUE(sim::PickComboItem(dialog, IDC_DEFLIST, 6)); });
  scene::Then([&](HWND dialog) {
    EXPECT_EQ(AssociationDlgProc(dialog, WM_COMMAND, MAKEWPARAM(IDC_ASSIGN, 0x7777), 0), 0);
    EXPECT_EQ(Rows(dialog), (std::vector<Row>{{"ZIP.EXE", "定義6:名称未定義", 6}}));
    EXPECT_EQ(AssociationDlgProc(dialog, WM_COMMAND, MAKEWPARAM(IDC_DEFLIST, CBN_SELCHANGE), 0), 1);
    EXPECT_EQ(AssociationDlgProc(dialog, WM_COMMAND, MAKEWPARAM(999, 0), 0), 1);
    EXPECT_EQ(AssociationDlgProc(dialog, WM_TIMER, 1, 0), 0);
    EXPECT_EQ(AssociationDlgProc(dialog, WM_COMMAND, MAKEWPARAM(IDOK, 0xFFFF), 0), 0);
  });
  EXPECT_EQ(Run(), IDOK);
  EXPECT_EQ(FileEntries(), (std::vector<Entry>{{"ZIP.EXE", "6"}}));
}

TEST_F(AssociationDialog, InitialisingReturnsZeroHavingSetTheFocusItself) {
  scene::Then([&](HWND dialog) {
    SetFocus(nullptr);
    EXPECT_EQ(AssociationDlgProc(dialog, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(&state_)), 0);
    EXPECT_EQ(GetFocus(), List(dialog));
    EXPECT_TRUE(sim::Click(dialog, IDCANCEL));
  });
  EXPECT_EQ(Run(), IDCANCEL);
}

}  // namespace
