#include "settings/shared_settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The record keeps a window handle in 32 bits, whichever build wrote it: the handle's 32
// significant bits, sign-extended when read back into a pointer-sized handle.
TEST(MainWnd, ThirtyTwoBitsEachWay) {
  struct Case {
    DWORD stored;
    LONG_PTR handle;
  } cases[] = {
      {0x00010074u, 0x00010074},
      {0x7FFFFFFEu, 0x7FFFFFFE},
      {0x80001234u, -0x7FFFEDCC},  // bit 31 set: negative as a 32-bit value
      {0xFFFFFFFFu, -1},
  };
  for (const Case& c : cases) {
    SharedSettings s{};
    s.MainWnd = c.stored;
    HWND window = LoadMainWnd(s);
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(window), c.handle) << std::hex << c.stored;
    s.MainWnd = 0;
    StoreMainWnd(s, window);
    EXPECT_EQ(s.MainWnd, c.stored) << std::hex << c.stored;
  }
}

SharedSettings WithEntries(std::initializer_list<std::pair<LONG, const char*>> entries) {
  SharedSettings s{};
  for (auto& [index, module] : entries) {
    s.Apps[s.AppCount].DefIndex = index;
    std::strcpy(s.Apps[s.AppCount].Module, module);
    ++s.AppCount;
  }
  return s;
}

TEST(ModuleLookup, ExactUpperCaseFirstEntryWins) {
  const SharedSettings s = WithEntries({{2, "notepad.exe"}, {3, "NOTEPAD.EXE"}, {4, "NOTEPAD.EXE"}, {5, "EDIT.EXE"}});
  EXPECT_EQ(LookupDefinition(s, "NOTEPAD.EXE"), 3);
  EXPECT_EQ(LookupDefinition(s, "EDIT.EXE"), 5);
  EXPECT_EQ(LookupDefinition(s, "EDIT.EX"), 0);
  EXPECT_EQ(LookupDefinition(s, "OTHER.EXE"), 0);
  EXPECT_EQ(LookupDefinition(s, ""), 0);
}

TEST(ModuleLookup, NoEntriesGiveDefinitionZero) {
  SharedSettings s = WithEntries({{4, "A.EXE"}});
  s.AppCount = 0;
  EXPECT_EQ(LookupDefinition(s, "A.EXE"), 0);
}

// The section is writable by any program on the desktop: whatever it holds, stay inside the record.
TEST(ModuleLookup, TamperedRecordIsReadSafely) {
  SharedSettings s = WithEntries({{-5, "NEG.EXE"}, {1000, "BIG.EXE"}, {9, "NINE.EXE"}});
  s.AppCount = 1000000;
  s.Apps[MAX_APP_ENTRIES - 1].DefIndex = 7;
  std::strcpy(s.Apps[MAX_APP_ENTRIES - 1].Module, "LAST.EXE");
  EXPECT_EQ(LookupDefinition(s, "NEG.EXE"), 0);
  EXPECT_EQ(LookupDefinition(s, "BIG.EXE"), 0);
  EXPECT_EQ(LookupDefinition(s, "NINE.EXE"), 9);
  EXPECT_EQ(LookupDefinition(s, "LAST.EXE"), 7);
  EXPECT_EQ(LookupDefinition(s, "MISSING.EXE"), 0);
  s.AppCount = -3;
  EXPECT_EQ(LookupDefinition(s, "NINE.EXE"), 0);

  // A Module without its terminator: 256 bytes of 'A' equal no 255-byte name.
  SharedSettings full{};
  full.AppCount = 1;
  full.Apps[0].DefIndex = 2;
  std::memset(full.Apps[0].Module, 'A', sizeof full.Apps[0].Module);
  full.Apps[1].DefIndex = 0x41414141;
  EXPECT_EQ(LookupDefinition(full, std::string(255, 'A').c_str()), 0);
}

}  // namespace

// Other programs know the record's first layout by its offsets; the tail follows it, one number
// per definition. Bytes written through the fields land where those programs read them.
TEST(RecordLayout, TheFirstLayoutKeepsItsOffsetsAndTheTailFollows) {
  SharedSettings record{};
  record.CommonFlags = 0x11;
  record.AppCount = 2;
  record.Apps[63].DefIndex = 9;
  record.Defs[9].DefFlags = DF_SHIFTH | DF_SMOOTH;
  record.Defs[9].NotchCnt = -1;
  record.Tail.Speed[0] = 3;
  record.Tail.Speed[9] = 10;
  const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
  auto at = [&](std::size_t offset) {
    LONG value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
  };
  EXPECT_EQ(at(4), 0x11);
  EXPECT_EQ(at(8), 2);
  EXPECT_EQ(at(12 + 260 * 63), 9);
  EXPECT_EQ(at(16652 + 120 * 9 + 104), 0x60);
  EXPECT_EQ(at(16652 + 120 * 9 + 116), -1);
  EXPECT_EQ(at(17852), 3);
  EXPECT_EQ(at(17852 + 4 * 9), 10);
  EXPECT_EQ(sizeof record, 17892u);
  EXPECT_EQ(SHARED_SECTION_SIZE, 17892u);
}
