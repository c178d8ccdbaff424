#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "scene.h"
#include "settings_text.h"
#include "settings/setting_table.h"
#include "settings/settings_write.h"

namespace {

constexpr char EXE_PATH[] = "C:\\Tools\\wheel.exe";
constexpr char INI_PATH[] = "C:\\Tools\\wheel.INI";

class SettingsFile : public scene::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    // Whatever the record held before, a load must leave none of it.
    std::memset(&record_, 0xA5, sizeof record_);
    sim::SetModuleFileName(EXE_PATH);
    BuildSettingsPath(path_);
  }
  void LoadDefinitions() { ::LoadDefinitions(record_, path_); }
  void LoadAppEntries() { ::LoadAppEntries(record_, path_); }
  void Load() {
    LoadDefinitions();
    LoadAppEntries();
  }
  // One entry in a save of its own.
  void WriteAppEntry(LONG defIndex, const char* module) {
    SettingsWrite write;
    BeginSettingsWrite(write, path_);
    ::WriteAppEntry(write, defIndex, module);
    EXPECT_TRUE(FinishSettingsWrite(write));
  }
  void Save() { EXPECT_EQ(SaveSettings(path_, record_.CommonFlags, record_.Defs, record_.Tail, 0), static_cast<DWORD>(ERROR_SUCCESS)); }

  SharedSettings record_;
  WCHAR path_[SETTINGS_PATH_SIZE];
};

std::string Section(int index) { return "DEF0" + std::to_string(index); }

std::vector<std::string> KeysOf(const std::string& section) { return scene::KeysOf(INI_PATH, section); }

// Every invariant of the record that the loaders guarantee.
void ExpectValidRecord(const SharedSettings& s) {
  EXPECT_EQ(s.CommonFlags & ~FlagBits(COMMON_FLAG_SETTINGS), 0u);
  const DWORD triggers = s.CommonFlags & VIRTUAL_WHEEL_TRIGGERS;
  EXPECT_EQ(triggers & (triggers - 1), 0u) << "more than one button holds the virtual wheel";
  ASSERT_GE(s.AppCount, 0);
  ASSERT_LE(s.AppCount, MAX_APP_ENTRIES);
  for (int i = 0; i < MAX_APP_ENTRIES; ++i) {
    const AppEntry& e = s.Apps[i];
    const void* end = std::memchr(e.Module, '\0', sizeof e.Module);
    ASSERT_NE(end, nullptr) << "entry " << i;
    if (i < s.AppCount) {
      EXPECT_GE(e.DefIndex, 1) << "entry " << i;
      EXPECT_LE(e.DefIndex, 9) << "entry " << i;
      EXPECT_NE(e.Module[0], '\0') << "entry " << i;
    } else {
      EXPECT_EQ(e.DefIndex, 0) << "entry " << i;
      EXPECT_EQ(e.Module[0], '\0') << "entry " << i;
    }
  }
  for (int i = 0; i < MAX_DEFINITIONS; ++i) {
    const KeyDefinition& d = s.Defs[i];
    EXPECT_NE(std::memchr(d.Name, '\0', DEFINITION_NAME_MAX + 1), nullptr);
    EXPECT_EQ(d.DefFlags & ~FlagBits(DEFINITION_FLAG_SETTINGS), 0u);
    for (const NumberSetting& n : DEFINITION_NUMBER_SETTINGS) {
      if (!n.ranged) continue;
      EXPECT_GE(NumberOf(n, s.Defs, s.Tail, i), n.min) << n.key;
      EXPECT_LE(NumberOf(n, s.Defs, s.Tail, i), n.max) << n.key;
    }
  }
}

TEST(SettingsPath, CutAtTheLastDotAfterTheFirstCharacter) {
  struct Case {
    std::string exe;
    std::string expected;
  };
  const std::string longDir(248, 'x');
  const Case cases[] = {
      {"D:\\Tools\\wheel.exe", "D:\\Tools\\wheel.INI"},
      {"D:\\App.2\\tool", "D:\\App.INI"},  // the search does not stop at a directory
      {"C:\\a.b.c", "C:\\a.b.INI"},
      {"C:\\tool.", "C:\\tool.INI"},  // the last character is searched
      {"a.b", "a.INI"},                // and so is the second
      {"tool", ".INI"},
      {".exe", ".INI"},  // a dot at the first character does not count
      {sim::Utf8(u"C:\\表\\ソフト.exe"), sim::Utf8(u"C:\\表\\ソフト.INI")},
      {"C:\\" + longDir + ".exe", "C:\\" + longDir + ".INI"},  // 255 characters: fits
      {"C:\\" + longDir + "y.exe", ""},                        // 256 would not
      {"C:\\" + longDir + "yyyy.exe", ""},                     // a 259-character executable path
      {"C:\\a.b\\" + std::string(300, 'z'), ""},               // cut by GetModuleFileNameW
  };
  for (const Case& c : cases) {
    sim::Reset();
    sim::SetModuleFileName(c.exe);
    WCHAR path[SETTINGS_PATH_SIZE] = u"stale";
    EXPECT_EQ(BuildSettingsPath(path), !c.expected.empty()) << c.exe;
    EXPECT_EQ(sim::Utf8(path), c.expected) << c.exe;
  }
  sim::Reset();
}

TEST_F(SettingsFile, NoFileGivesTheTableDefaults) {
  ASSERT_EQ(sim::Utf8(path_), INI_PATH);
  Load();
  DWORD common = 0;
  for (const FlagSetting& f : COMMON_FLAG_SETTINGS)
    if (f.byDefault & 1) common |= f.bit;
  EXPECT_EQ(record_.CommonFlags, common);
  EXPECT_EQ(record_.CommonFlags, 0u);
  for (int i = 0; i < MAX_DEFINITIONS; ++i) {
    const KeyDefinition& d = record_.Defs[i];
    DWORD flags = 0;
    for (const FlagSetting& f : DEFINITION_FLAG_SETTINGS)
      if (f.byDefault & 1) flags |= f.bit;
    EXPECT_STREQ(d.Name, "");
    EXPECT_EQ(d.DefFlags, flags);
    for (const NumberSetting& n : DEFINITION_NUMBER_SETTINGS)
      EXPECT_EQ(NumberOf(n, record_.Defs, record_.Tail, i), n.byDefault) << n.key;
    EXPECT_EQ(record_.Tail.Speed[i], 1);
    EXPECT_EQ(d.DefFlags, 24u);
    EXPECT_EQ(d.NotchPix, 4);
    EXPECT_EQ(d.WheelDelta, 120);
    EXPECT_EQ(d.NotchCnt, 6);
  }
  EXPECT_EQ(record_.AppCount, 0);
  const AppEntry cleared{};
  for (const AppEntry& e : record_.Apps) EXPECT_EQ(std::memcmp(&e, &cleared, sizeof e), 0);
  EXPECT_FALSE(sim::FileExists(INI_PATH));
}

TEST_F(SettingsFile, NoUsablePathGivesDefaultsAndSavesFailWritingNothing) {
  sim::SetModuleFileName("C:\\" + std::string(300, 'x') + ".exe");
  EXPECT_FALSE(BuildSettingsPath(path_));
  ASSERT_EQ(path_[0], 0);
  Load();
  ExpectValidRecord(record_);
  EXPECT_EQ(record_.Defs[7].NotchCnt, 6);
  EXPECT_EQ(record_.AppCount, 0);
  EXPECT_EQ(SaveSettings(path_, record_.CommonFlags, record_.Defs, record_.Tail, 0), static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE));
  SettingsWrite write;
  BeginSettingsWrite(write, path_);
  ::WriteAppEntry(write, 3, "NOTEPAD.EXE");
  EXPECT_FALSE(FinishSettingsWrite(write));
  EXPECT_EQ(write.error, static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE));
  EXPECT_EQ(sim::Calls("GetPrivateProfileIntW"), 0);
  EXPECT_EQ(sim::Calls("GetPrivateProfileStringW"), 0);
  EXPECT_EQ(sim::Calls("WritePrivateProfileStringW"), 0);
}

TEST_F(SettingsFile, CommonFlagsTakeTheLowBit) {
  struct Case {
    const char* lines;
    DWORD expected;
  };
  const Case cases[] = {
      {"XSwap=2", 0},
      {"XSwap=3", CF_XSWAP},
      {"XSwap=-1", CF_XSWAP},
      {"XSwap=abc", 0},
      {"WheelExt=1", CF_WHEELEXT},
      {"5BtnExX1=1\r\n5BtnExX2=1", CF_5BTNEXX1},
      {"5BtnExX2=1", CF_5BTNEXX2},
      {"5BtnExX1=2\r\n5BtnExX2=5", CF_5BTNEXX2},
      {"xswap=1\r\nWHEELEXT=1", CF_XSWAP | CF_WHEELEXT},
  };
  for (const Case& c : cases) {
    sim::WriteFile(INI_PATH, std::string("[COMMON]\r\n") + c.lines + "\r\n");
    LoadDefinitions();
    EXPECT_EQ(record_.CommonFlags, c.expected) << c.lines;
  }
}

TEST_F(SettingsFile, DefinitionValuesAndTheirFallbacks) {
  struct Case {
    const char* line;
    const NumberSetting& setting;
    LONG expected;
  };
  const Case cases[] = {
      {"NotchPix=0", NOTCH_PIX_SETTING, 4},       {"NotchPix=101", NOTCH_PIX_SETTING, 4},
      {"NotchPix=-7", NOTCH_PIX_SETTING, 4},      {"NotchPix=abc", NOTCH_PIX_SETTING, 4},
      {"NotchPix=1", NOTCH_PIX_SETTING, 1},       {"NotchPix=100", NOTCH_PIX_SETTING, 100},
      {"NotchCnt=-1", NOTCH_CNT_SETTING, -1},     {"NotchCnt=-2", NOTCH_CNT_SETTING, 6},
      {"NotchCnt=31", NOTCH_CNT_SETTING, 6},      {"NotchCnt=30", NOTCH_CNT_SETTING, 30},
      {"NotchCnt=0", NOTCH_CNT_SETTING, 0},       {"WheelDelta=1000", WHEEL_DELTA_SETTING, 1000},
      {"WheelDelta=-120", WHEEL_DELTA_SETTING, -120}, {"WheelDelta=0", WHEEL_DELTA_SETTING, 0},
      // Speed counts 1 to 10 times; anything else is the default, once.
      {"Speed=1", SPEED_SETTING, 1},              {"Speed=3", SPEED_SETTING, 3},
      {"Speed=10", SPEED_SETTING, 10},            {"Speed=0", SPEED_SETTING, 1},
      {"Speed=11", SPEED_SETTING, 1},             {"Speed=-3", SPEED_SETTING, 1},
  };
  for (const Case& c : cases) {
    sim::WriteFile(INI_PATH, std::string("[DEF04]\r\n") + c.line + "\r\n");
    LoadDefinitions();
    EXPECT_EQ(NumberOf(c.setting, record_.Defs, record_.Tail, 4), c.expected) << c.line;
    EXPECT_EQ(NumberOf(c.setting, record_.Defs, record_.Tail, 3), c.setting.byDefault) << c.line << " reached DEF03";
  }

  struct FlagCase {
    const char* line;
    DWORD expected;
  };
  const FlagCase flagCases[] = {
      {"HWheel=abc", DF_HSCROLL},
      {"HScroll=0", DF_HWHEEL},
      {"HScroll=2\r\nHWheel=4", 0},
      {"ReverseV=1", DF_HSCROLL | DF_HWHEEL | DF_REVERSEV},
      {"ReverseH=3\r\nVScroll=1", DF_HSCROLL | DF_HWHEEL | DF_REVERSEH | DF_VSCROLL},
      {"ReverseH=2", DF_HSCROLL | DF_HWHEEL},
  };
  for (const FlagCase& c : flagCases) {
    sim::WriteFile(INI_PATH, std::string("[DEF09]\r\n") + c.line + "\r\n");
    LoadDefinitions();
    EXPECT_EQ(record_.Defs[9].DefFlags, c.expected) << c.line;
  }
}

TEST_F(SettingsFile, NameIsCutToItsFirstHundredBytes) {
  const std::string kanji100 = [] {
    std::string s;
    for (int i = 0; i < 50; ++i) s += "ア";
    return s;
  }();
  sim::WriteFile(INI_PATH, "[DEF01]\r\nName=" + std::string(100, 'n') + std::string(20, 'c') + "\r\n[DEF02]\r\nName=" +
                           kanji100 + "\r\n[DEF03]\r\nName=short\r\n");
  LoadDefinitions();
  EXPECT_EQ(std::string(record_.Defs[1].Name), std::string(100, 'n'));
  EXPECT_EQ(std::string(record_.Defs[2].Name), kanji100);
  EXPECT_EQ(std::string(record_.Defs[3].Name), "short");
  EXPECT_EQ(std::string(record_.Defs[0].Name), "");
}

// The profile functions trim blanks and one pair of enclosing quotes from a value read, and cut it
// by bytes: a name is saved so that it reads back as written, whole characters only.
TEST_F(SettingsFile, ANameIsSavedAsItReadsBack) {
  const std::string a = "ア";  // two bytes in code page 932, lead byte 0x83
  struct Case {
    std::string name;
    std::string saved;
  } cases[] = {
      {std::string(98, 'a') + "  xyz", std::string(98, 'a')},
      {"\"" + std::string(98, 'b') + "\"tail", "\"" + std::string(98, 'b')},
      {"'" + std::string(97, 'q') + " ' end", "'" + std::string(97, 'q')},
      {std::string(99, 'c') + a, std::string(99, 'c')},
      {std::string(98, 'd') + a + "e", std::string(98, 'd') + a},
      {"  \tblanks around \t", "blanks around"},
      {"\"\"", "\""},
      // Half a character (a lead byte with nothing, or a blank, after it) is no text: it reads as
      // the code page's default character, and the blank after it is trimmed.
      {std::string(1, '\x83'), "・"},
      {"half \x87 ", "half ・"},
      {"", ""},
  };
  for (const Case& c : cases) {
    std::memset(record_.Defs[4].Name, 0, sizeof record_.Defs[4].Name);
    std::memcpy(record_.Defs[4].Name, c.name.data(), std::min(c.name.size(), sizeof record_.Defs[4].Name));
    Save();
    EXPECT_NE(sim::ReadFile(INI_PATH).find("\r\nName=" + c.saved + "\r\n"), std::string::npos) << c.name;
    LoadDefinitions();
    EXPECT_EQ(std::string(record_.Defs[4].Name), c.saved) << c.name;
  }
}

TEST_F(SettingsFile, AppEntriesTakeValuesStartingWithOneToNine) {
  sim::WriteFile(INI_PATH,
                 "[APPENTRY]\r\nONE.EXE=12\r\nZERO.EXE=0\r\nNEG.EXE=-3\r\nEMPTY.EXE=\r\nPLUS.EXE=+5\r\n"
                 "NINE.EXE=9\r\nLETTER.EXE=a\r\nQUOTED.EXE=\"3\"\r\nlower.exe=4\r\n");
  Load();
  struct Want {
    LONG index;
    const char* module;
  };
  const Want want[] = {{1, "ONE.EXE"}, {9, "NINE.EXE"}, {3, "QUOTED.EXE"}, {4, "lower.exe"}};
  ASSERT_EQ(record_.AppCount, static_cast<LONG>(std::size(want)));
  for (std::size_t i = 0; i < std::size(want); ++i) {
    EXPECT_EQ(record_.Apps[i].DefIndex, want[i].index) << i;
    EXPECT_STREQ(record_.Apps[i].Module, want[i].module) << i;
  }
  ExpectValidRecord(record_);
}

TEST_F(SettingsFile, AtMostSixtyFourEntriesInFileOrder) {
  std::string text = "[APPENTRY]\r\n";
  for (int i = 0; i < 70; ++i) text += "APP" + std::to_string(100 + i) + ".EXE=" + std::to_string(i % 9 + 1) + "\r\n";
  sim::WriteFile(INI_PATH, text);
  LoadAppEntries();
  ASSERT_EQ(record_.AppCount, 64);
  for (int i = 0; i < 64; ++i) {
    EXPECT_EQ(std::string(record_.Apps[i].Module), "APP" + std::to_string(100 + i) + ".EXE");
    EXPECT_EQ(record_.Apps[i].DefIndex, i % 9 + 1);
  }
}

TEST_F(SettingsFile, KeyTooLongForModuleIsSkippedAndKept) {
  const std::string tooLong(256, 'L'), longest(255, 'K');
  sim::WriteFile(INI_PATH, "[APPENTRY]\r\n" + tooLong + "=1\r\n" + longest + "=2\r\n");
  LoadAppEntries();
  ASSERT_EQ(record_.AppCount, 1);
  EXPECT_EQ(std::string(record_.Apps[0].Module), longest);
  EXPECT_EQ(record_.Apps[0].DefIndex, 2);
  WriteAppEntry(5, "OTHER.EXE");
  EXPECT_EQ(KeysOf("APPENTRY"), (std::vector<std::string>{tooLong, longest, "OTHER.EXE"}));
}

TEST_F(SettingsFile, KeysPastTheFirst16384BytesOfTheListAreIgnored) {
  // Skipped keys of 200 characters fill the list (201 bytes each with the terminator).
  for (int fillers : {80, 90}) {
    std::string text = "[APPENTRY]\r\n";
    for (int i = 0; i < fillers; ++i) text += std::to_string(1000 + i) + std::string(196, 'F') + "=0\r\n";
    sim::WriteFile(INI_PATH, text + "LATE.EXE=1\r\n");
    LoadAppEntries();
    EXPECT_EQ(record_.AppCount, fillers == 80 ? 1 : 0) << fillers << " fillers";
  }
}

// The table kept from the association dialog's rows when the file cannot be written is built by
// the rules the table is read from the file by.
TEST_F(SettingsFile, EntriesAddedFollowTheLoadersRules) {
  struct Case {
    std::string module;
    LONG defIndex;
    bool stored;
  };
  const Case cases[] = {
      {"A.EXE", 1, true},
      {"B.EXE", 9, true},
      {"ZERO.EXE", 0, false},         // definition 0 has no entry
      {"TEN.EXE", 10, false},         // no such definition
      {"MINUS.EXE", -1, false},
      {"", 2, false},
      {std::string(255, 'L'), 3, true},  // fits Module with its terminator
      {std::string(256, 'L'), 3, false},
      {"CR\rLF\n.EXE", 4, false},  // could not be one key line of the file
  };
  LoadDefinitions();
  ClearAppEntries(record_);
  for (const Case& c : cases) EXPECT_EQ(AddAppEntry(record_, c.module.c_str(), c.defIndex), c.stored) << c.module;
  ASSERT_EQ(record_.AppCount, 3);
  EXPECT_STREQ(record_.Apps[1].Module, "B.EXE");
  EXPECT_EQ(record_.Apps[1].DefIndex, 9);
  for (int k = record_.AppCount; k < MAX_APP_ENTRIES; ++k)
    EXPECT_TRUE(AddAppEntry(record_, ("M" + std::to_string(k)).c_str(), 2));
  EXPECT_FALSE(AddAppEntry(record_, "ONE.MORE", 2));
  EXPECT_EQ(record_.AppCount, MAX_APP_ENTRIES);
  ExpectValidRecord(record_);
}

TEST_F(SettingsFile, WriteAppEntryAssignsOrRemoves) {
  sim::WriteFile(INI_PATH, "[APPENTRY]\r\nEDIT.EXE=2\r\n");
  WriteAppEntry(3, "NOTEPAD.EXE");
  LoadAppEntries();
  ASSERT_EQ(record_.AppCount, 2);
  EXPECT_STREQ(record_.Apps[1].Module, "NOTEPAD.EXE");
  EXPECT_EQ(record_.Apps[1].DefIndex, 3);

  WriteAppEntry(0, "NOTEPAD.EXE");
  LoadAppEntries();
  ASSERT_EQ(record_.AppCount, 1);
  EXPECT_STREQ(record_.Apps[0].Module, "EDIT.EXE");
  EXPECT_EQ(record_.Apps[1].Module[0], '\0');
  WriteAppEntry(-1, "EDIT.EXE");
  LoadAppEntries();
  EXPECT_EQ(record_.AppCount, 0);
  EXPECT_EQ(sim::ReadFile(INI_PATH), "[APPENTRY]\r\n");

  // No name, no key: a null one would take the whole section with it.
  sim::WriteFile(INI_PATH, "[APPENTRY]\r\nEDIT.EXE=2\r\n");
  WriteAppEntry(0, nullptr);
  WriteAppEntry(4, "");
  EXPECT_EQ(sim::ReadFile(INI_PATH), "[APPENTRY]\r\nEDIT.EXE=2\r\n");
}

// A module name the profile functions would write as a line that does not read back as that key.
// Each is first written raw, as the profile functions take any key, to show the line it makes;
// an entry for it then writes nothing, so no broken line is appended save after save.
TEST_F(SettingsFile, ModuleNamesTheFileCannotKeepAreNotWritten) {
  struct Case {
    const char* name;
    bool keepable;
  } cases[] = {
      {"A=B.EXE", false},      // the key ends at "=": read back as A, valued B.EXE=3
      {"[X.EXE", false},       // a section line
      {";Y.EXE", false},       // a comment line
      {" LEAD.EXE", false},    // the blanks around a key are trimmed
      {"TRAIL.EXE ", false},
      {"X[;.EXE", true},       // only at the start
      {"MY APP.EXE", true},
      {"表示.EXE", true},     // double-byte characters have no byte an ASCII rule could take
  };
  for (const Case& c : cases) {
    sim::WriteFile(INI_PATH, "[APPENTRY]\r\nEDIT.EXE=2\r\n");
    SettingsWrite raw;
    BeginSettingsWrite(raw, path_);
    WriteSettingsKey(raw, u"APPENTRY", sim::Widen(c.name, CP_ACP).c_str(), u"3");
    ASSERT_TRUE(FinishSettingsWrite(raw)) << c.name;
    LoadAppEntries();
    const bool readBack = record_.AppCount == 2 && std::strcmp(record_.Apps[1].Module, c.name) == 0;
    EXPECT_EQ(readBack, c.keepable) << c.name << ": as the file keeps it";
    EXPECT_EQ(KeepableModuleName(c.name), c.keepable) << c.name;

    sim::WriteFile(INI_PATH, "[APPENTRY]\r\nEDIT.EXE=2\r\n");
    WriteAppEntry(3, c.name);
    WriteAppEntry(3, c.name);
    LoadAppEntries();
    if (c.keepable) {
      ASSERT_EQ(record_.AppCount, 2) << c.name;
      EXPECT_STREQ(record_.Apps[1].Module, c.name);
    } else {
      EXPECT_EQ(sim::ReadFile(INI_PATH), "[APPENTRY]\r\nEDIT.EXE=2\r\n") << c.name;
    }
    EXPECT_EQ(AddAppEntry(record_, c.name, 4), c.keepable) << c.name << ": the table takes what the file would";
  }
}

TEST_F(SettingsFile, FirstSaveAfterAStartWithoutAFile) {
  Load();
  Save();
  std::string expected = "[COMMON]\r\nXSwap=0\r\nWheelExt=0\r\n5BtnExX1=0\r\n5BtnExX2=0\r\nFullScreenQuiet=0\r\n";
  for (int d = 0; d < 10; ++d)
    expected += "[" + Section(d) +
                "]\r\nName=\r\nReverseV=0\r\nReverseH=0\r\nHWheel=1\r\nVScroll=0\r\nHScroll=1\r\n"
                "ShiftH=0\r\nSmooth=0\r\nNotchPix=4\r\nWheelDelta=120\r\nNotchCnt=6\r\nSpeed=1\r\n";
  EXPECT_EQ(sim::ReadFile(INI_PATH), expected);
}

TEST_F(SettingsFile, SaveAfterALoadWritesEveryKeyAndLeavesTheRest) {
  const std::string appEntries = "[APPENTRY]\r\nEDIT.EXE=2\r\n; kept=1\r\nODD.EXE=x\r\n";
  sim::WriteFile(INI_PATH, "; written by hand\r\n[def03]\r\nname=old\r\nnotchcnt=31\r\nMine=keep\r\n\r\n" + appEntries);
  Load();
  EXPECT_EQ(record_.Defs[3].NotchCnt, 6);
  record_.CommonFlags = CF_XSWAP | CF_5BTNEXX2;
  std::strcpy(record_.Defs[3].Name, "定義の名前");
  record_.Defs[3].NotchCnt = -1;
  record_.Defs[5].DefFlags = DF_REVERSEV | DF_VSCROLL;
  record_.Defs[5].NotchPix = 100;
  record_.Defs[5].WheelDelta = -360;
  std::memset(record_.Defs[9].Name, 'z', sizeof record_.Defs[9].Name);  // no terminator
  Save();

  // Every key in the table's order, a key already in the file rewritten where it stands.
  std::vector<std::string> definitionKeys = {NAME_KEY}, commonKeys;
  for (const FlagSetting& f : DEFINITION_FLAG_SETTINGS) definitionKeys.push_back(f.key);
  for (const NumberSetting& n : DEFINITION_NUMBER_SETTINGS) definitionKeys.push_back(n.key);
  for (const FlagSetting& f : COMMON_FLAG_SETTINGS) commonKeys.push_back(f.key);
  for (int d = 0; d < 10; ++d) {
    if (d == 3) continue;
    EXPECT_EQ(KeysOf(Section(d)), definitionKeys) << Section(d);
  }
  std::vector<std::string> def03 = {"name", "notchcnt", "Mine"};
  for (const std::string& key : definitionKeys)
    if (key != NAME_KEY && key != NOTCH_CNT_SETTING.key) def03.push_back(key);
  EXPECT_EQ(KeysOf("DEF03"), def03);
  EXPECT_EQ(KeysOf("COMMON"), commonKeys);
  const std::string text = sim::ReadFile(INI_PATH);
  // Negative numbers as signed decimals: the text a hand editor and every reader expect.
  EXPECT_NE(text.find("\r\nnotchcnt=-1\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nWheelDelta=-360\r\n"), std::string::npos);
  EXPECT_EQ(text.rfind("; written by hand\r\n[def03]\r\n", 0), 0u);
  EXPECT_NE(text.find("\r\n\r\n" + appEntries), std::string::npos);

  SharedSettings saved = record_;
  std::memset(&record_, 0, sizeof record_);
  Load();
  EXPECT_EQ(record_.CommonFlags, saved.CommonFlags);
  for (int d = 0; d < 9; ++d) {
    EXPECT_STREQ(record_.Defs[d].Name, saved.Defs[d].Name) << d;
    EXPECT_EQ(record_.Defs[d].DefFlags, saved.Defs[d].DefFlags) << d;
    EXPECT_EQ(record_.Defs[d].NotchPix, saved.Defs[d].NotchPix) << d;
    EXPECT_EQ(record_.Defs[d].WheelDelta, saved.Defs[d].WheelDelta) << d;
    EXPECT_EQ(record_.Defs[d].NotchCnt, saved.Defs[d].NotchCnt) << d;
  }
  EXPECT_EQ(std::string(record_.Defs[9].Name), std::string(100, 'z'));
  EXPECT_EQ(record_.AppCount, 1);
}

TEST_F(SettingsFile, GarbageLoadsIntoAValidRecordAndSurvivesASave) {
  std::string binary;
  for (int b = 0; b < 256; ++b)
    if (b != '\n') binary += static_cast<char>(b);
  const std::string longLine(100000, 'w'), longHeader = "[COMMON" + std::string(100000, 'c');
  std::string text = "[COMMON]\r\n" + binary + "\r\n" + longLine + "\r\n5BtnExX1=1\r\n5BtnExX2=1\r\nXSwap=--1\r\n" +
                     longHeader + "\r\n[DEF00]\r\nNotchPix=99999999999\r\nNotchCnt=-2147483649\r\nWheelDelta=+-5\r\n"
                     "[DEF00]\r\nNotchPix=7\r\nNotchPix=8\r\n[DEF01]\r\nName=" +
                     std::string(300, '\x83') + "\r\nNotchCnt=4294967295\r\n[APPENTRY]\r\n";
  for (int i = 0; i < 1000; ++i)
    text += "APP" + std::to_string(i) + ".EXE=" + (i % 3 == 0 ? "-" : "") + std::to_string(i % 10) + "junk\r\n";
  text += "[APPENTRY]\r\nDUP.EXE=1\r\n" + std::string(5000, '=') + "\r\n";
  sim::WriteFile(INI_PATH, text);

  Load();
  ExpectValidRecord(record_);
  EXPECT_EQ(record_.CommonFlags, CF_5BTNEXX1);
  EXPECT_EQ(record_.AppCount, 64);

  Save();
  const std::string after = sim::ReadFile(INI_PATH);
  EXPECT_NE(after.find("\r\n" + binary + "\r\n"), std::string::npos);
  EXPECT_NE(after.find("\r\n" + longLine + "\r\n"), std::string::npos);
  EXPECT_NE(after.find("\r\n" + longHeader + "\r\n"), std::string::npos);
  EXPECT_NE(after.find("\r\nAPP998.EXE=8junk\r\n"), std::string::npos);
  EXPECT_NE(after.find("\r\n" + std::string(5000, '=') + "\r\n"), std::string::npos);
  EXPECT_EQ(KeysOf("APPENTRY").size(), 1000u);

  const SharedSettings saved = record_;
  Load();
  ExpectValidRecord(record_);
  EXPECT_EQ(record_.CommonFlags, saved.CommonFlags);
  for (int d = 0; d < MAX_DEFINITIONS; ++d) {
    EXPECT_EQ(record_.Defs[d].DefFlags, saved.Defs[d].DefFlags) << d;
    EXPECT_EQ(record_.Defs[d].NotchPix, saved.Defs[d].NotchPix) << d;
    EXPECT_EQ(record_.Defs[d].NotchCnt, saved.Defs[d].NotchCnt) << d;
    EXPECT_EQ(record_.Defs[d].WheelDelta, saved.Defs[d].WheelDelta) << d;
  }
}

TEST_F(SettingsFile, BareNameLivesInTheWindowsDirectory) {
  sim::SetModuleFileName("tool");
  EXPECT_TRUE(BuildSettingsPath(path_));
  ASSERT_EQ(std::u16string(path_), u".INI");
  Load();
  record_.Defs[2].NotchPix = 9;
  Save();
  EXPECT_TRUE(sim::FileExists(std::string(sim::WINDOWS_DIRECTORY) + "\\.INI"));
  std::memset(&record_, 0, sizeof record_);
  Load();
  EXPECT_EQ(record_.Defs[2].NotchPix, 9);
}

}  // namespace

namespace {

// The record's bytes of a name, as the ANSI code page writes the text.
std::string Bytes(const char16_t* text, UINT codePage) { return sim::Narrow(text, codePage); }

// Names on each code page: read, cut and saved as text of that code page, never split inside a
// character, and a name the file holds in bytes of another code page kept as it is.
TEST_F(SettingsFile, NamesAreTextOfTheSystemsCodePage) {
  struct Case {
    const char* what;
    UINT codePage;
    std::string fileName;  // the value in the file, as its bytes
    std::string recordName;
    bool kept;  // the bytes are no text of the code page
  } cases[] = {
      {"Caf\\xE9 (an e with an acute) on 1252", 1252, "Caf\xE9", "Caf\xE9", false},
      {"a Japanese name on 932", 932, Bytes(u"定義名", 932), Bytes(u"定義名", 932), false},
      {"a Japanese name on 65001", 65001, Bytes(u"定義名", 65001), Bytes(u"定義名", 65001), false},
      // 40 characters of three bytes: 33 whole ones are the 99 bytes that fit.
      {"a long Japanese name cut at a whole character on 65001", 65001,
       Bytes(std::u16string(40, u'あ').c_str(), 65001), Bytes(std::u16string(33, u'あ').c_str(), 65001), false},
      // 60 characters of two bytes: 50 fill the 100.
      {"the same on 932", 932, Bytes(std::u16string(60, u'あ').c_str(), 932),
       Bytes(std::u16string(50, u'あ').c_str(), 932), false},
      // 92 E8 8B 60 96 BC: a lone continuation byte, a lead byte and one of its continuations,
      // a "`", two lone continuation bytes; each maximal part of a character becomes U+FFFD.
      {"a 932 name read on 65001", 65001, Bytes(u"定義名", 932), Bytes(u"\uFFFD\uFFFD`\uFFFD\uFFFD", 65001), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sim::SetAnsiCodePage(c.codePage);
    const std::string file = "[DEF02]\r\nName=" + c.fileName + "\r\nNotchPix=7\r\n";
    sim::WriteFile(INI_PATH, file);
    const DWORD kept = ::LoadDefinitions(record_, path_);
    EXPECT_EQ(std::string(record_.Defs[2].Name), c.recordName);
    EXPECT_EQ(kept, c.kept ? 4u : 0u);
    // Saved unedited: a name of the code page as the record has it, another one's as it was.
    EXPECT_EQ(SaveSettings(path_, record_.CommonFlags, record_.Defs, record_.Tail, kept), static_cast<DWORD>(ERROR_SUCCESS));
    const std::string saved = sim::ReadFile(INI_PATH);
    EXPECT_NE(saved.find("[DEF02]\r\nName=" + (c.kept ? c.fileName : c.recordName) + "\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\r\nNotchPix=7\r\n"), std::string::npos);
  }
}

// On code page 932 a save writes what the profile functions wrote for the text before it moved to
// UTF-16: code page 932 bytes with CR LF, byte for byte.
TEST_F(SettingsFile, ASaveOnCodePage932IsByteForByteTheSame) {
  Load();
  std::strcpy(record_.Defs[1].Name, "定義の名前ｶﾅ");
  record_.Defs[1].NotchCnt = -1;
  Save();
  std::string expected = "[COMMON]\r\nXSwap=0\r\nWheelExt=0\r\n5BtnExX1=0\r\n5BtnExX2=0\r\nFullScreenQuiet=0\r\n";
  for (int d = 0; d < 10; ++d)
    expected += "[" + Section(d) + "]\r\nName=" + (d == 1 ? "\x92\xE8\x8B\x60\x82\xCC\x96\xBC\x91\x4F\xB6\xC5" : "") +
                "\r\nReverseV=0\r\nReverseH=0\r\nHWheel=1\r\nVScroll=0\r\nHScroll=1\r\nShiftH=0\r\nSmooth=0\r\n"
                "NotchPix=4\r\nWheelDelta=120\r\nNotchCnt=" + (d == 1 ? "-1" : "6") + "\r\nSpeed=1\r\n";
  EXPECT_EQ(sim::ReadFile(INI_PATH), expected);
}

// A folder the ANSI code page cannot name: the path is UTF-16 all the way, so the settings are
// found and saved there.
TEST_F(SettingsFile, AFolderOutsideTheCodePageKeepsItsSettings) {
  for (UINT codePage : {1252u, 932u}) {
    SCOPED_TRACE(codePage);
    sim::Reset();
    sim::SetAnsiCodePage(codePage);
    const std::u16string folder = codePage == 1252 ? u"C:\\設定" : u"C:\\Zoë 🐭";
    sim::MakeDirectory(sim::Utf8(folder));
    sim::SetModuleFileName(sim::Utf8(folder + u"\\Tavix.exe"));
    ASSERT_TRUE(BuildSettingsPath(path_));
    EXPECT_EQ(std::u16string(path_), folder + u"\\Tavix.INI");
    sim::WriteFile(sim::Utf8(folder + u"\\Tavix.INI"), "[DEF00]\r\nNotchPix=9\r\n");
    Load();
    EXPECT_EQ(record_.Defs[0].NotchPix, 9);
    record_.Defs[0].NotchPix = 11;
    Save();
    Load();
    EXPECT_EQ(record_.Defs[0].NotchPix, 11);
  }
}

}  // namespace
