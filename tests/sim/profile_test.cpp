// The sim's profile functions against the documented behaviour of the real ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene.h"

namespace {

constexpr char INI_FILE[] = "C:\\Data\\t.ini";

class Profile : public scene::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    sim::MakeDirectory("C:\\Data");
  }
};

std::string ReadString(const char* section, const char* key, const char* byDefault, DWORD size, DWORD* returned,
                       const char* file = INI_FILE) {
  std::vector<char> buffer(size + 1, 'X');
  *returned = GetPrivateProfileStringA(section, key, byDefault, buffer.data(), size, file);
  return buffer.data();
}

// The raw buffer of a list read, up to the size given.
std::string ReadList(const char* section, DWORD size, DWORD* returned) {
  std::vector<char> buffer(size, 'X');
  *returned = GetPrivateProfileStringA(section, nullptr, "", buffer.data(), size, INI_FILE);
  return std::string(buffer.data(), size);
}

TEST_F(Profile, IntegersAreLeadingSignedNumbers) {
  struct Case {
    const char* text;
    int expected;
  };
  const Case cases[] = {
      {"-1", -1},        {"+1", 1},          {"42A", 42},  {"B4", 0},          {" 7 ", 7},
      {"12abc", 12},     {"4294967297", 1},  {"\"5\"", 5}, {"0x10", 16} /* hexadecimal, as measured under Wine */, {"-", 0},
      {"2147483648", static_cast<int>(0x80000000u)},     {"", 77} /* an empty value counts as none */,
  };
  std::string text = "[Num]\r\n";
  for (std::size_t i = 0; i < std::size(cases); ++i) text += "k" + std::to_string(i) + "=" + cases[i].text + "\r\n";
  sim::WriteFile(INI_FILE, text);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(static_cast<int>(GetPrivateProfileIntA("Num", ("k" + std::to_string(i)).c_str(), 77, INI_FILE)),
              cases[i].expected)
        << "value \"" << cases[i].text << "\"";
  EXPECT_EQ(static_cast<int>(GetPrivateProfileIntA("Num", "missing", -5, INI_FILE)), -5);
  EXPECT_EQ(static_cast<int>(GetPrivateProfileIntA("Other", "k0", 8, INI_FILE)), 8);
  EXPECT_EQ(static_cast<int>(GetPrivateProfileIntA("Num", "k0", 9, "C:\\Data\\none.ini")), 9);
}

TEST_F(Profile, NamesMatchWithoutCaseButDoubleByteCharactersExactly) {
  // "ア" is 0x83 0x41 and "ヂ" 0x83 0x61: their second bytes differ only as 'A' and 'a' would.
  sim::WriteFile(INI_FILE, "[Common]\r\n  XSwap = 1 \r\nア=2\r\n[ア]\r\nk=3\r\n");
  EXPECT_EQ(GetPrivateProfileIntA("COMMON", "xswap", 9, INI_FILE), 1u);
  EXPECT_EQ(GetPrivateProfileIntA(" common ", "XSWAP ", 9, INI_FILE), 1u);
  EXPECT_EQ(GetPrivateProfileIntA("COMMON", "ア", 9, INI_FILE), 2u);
  EXPECT_EQ(GetPrivateProfileIntA("COMMON", "ヂ", 9, INI_FILE), 9u);
  EXPECT_EQ(GetPrivateProfileIntA("ア", "K", 9, INI_FILE), 3u);
  EXPECT_EQ(GetPrivateProfileIntA("ヂ", "k", 9, INI_FILE), 9u);
}

TEST_F(Profile, StringsAreTrimmedUnquotedAndCutToTheBuffer) {
  sim::WriteFile(INI_FILE,
                 "[S]\r\ndq=\"abc\"\r\nsq='abc'\r\nmixed=\"abc'\r\nspaced=  spaced out  \r\nlong=abcdef\r\n"
                 "lonely\r\n;comment=1\r\nempty=\r\n");
  struct Case {
    const char* key;
    const char* byDefault;
    DWORD size;
    const char* expected;
    DWORD returned;
  };
  const Case cases[] = {
      {"dq", "", 16, "abc", 3},
      {"sq", "", 16, "abc", 3},
      {"mixed", "", 16, "\"abc'", 5},
      {"spaced", "", 16, "spaced out", 10},
      {"long", "", 4, "abc", 3},  // cut: size less one
      {"long", "", 7, "abcdef", 6},
      {"long", "", 1, "", 0},
      {"empty", "dflt", 16, "", 0},     // present, so not the default
      {"lonely", "dflt", 16, "dflt", 4},  // a line without "=" is no key
      {";comment", "dflt", 16, "1", 1},  // a comment line is found by its name
      {"missing", "dflt  ", 16, "dflt", 4},  // the default loses its trailing blanks
      {"missing", nullptr, 16, "", 0},
      {"missing", "abcdef", 4, "abc", 3},
  };
  for (const Case& c : cases) {
    DWORD returned = 0;
    EXPECT_EQ(ReadString("S", c.key, c.byDefault, c.size, &returned), c.expected) << c.key << " size " << c.size;
    EXPECT_EQ(returned, c.returned) << c.key << " size " << c.size;
  }
  DWORD returned = 0;
  SetLastError(0);
  EXPECT_EQ(ReadString("S", "dq", "none", 16, &returned, "C:\\Data\\none.ini"), "none");
  EXPECT_EQ(GetLastError(), 2u);  // ERROR_FILE_NOT_FOUND
}

TEST_F(Profile, KeyListIsInFileOrderAndCutToTheBufferLessTwo) {
  sim::WriteFile(INI_FILE, "top=0\r\n[S]\r\nalpha=1\r\nlonely\r\n;note=1\r\n  Beta = 2\r\n[T]\r\nc=3\r\n");
  DWORD returned = 0;
  EXPECT_EQ(ReadList("S", 16, &returned).substr(0, 12), std::string("alpha\0Beta\0\0", 12));
  EXPECT_EQ(returned, 11u);
  EXPECT_EQ(ReadList("S", 12, &returned), std::string("alpha\0Beta\0\0", 12));  // just fits
  EXPECT_EQ(returned, 11u);
  EXPECT_EQ(ReadList("S", 11, &returned), std::string("alpha\0Bet\0\0", 11));
  EXPECT_EQ(returned, 9u);
  EXPECT_EQ(ReadList("S", 8, &returned), std::string("alpha\0\0\0", 8));
  EXPECT_EQ(returned, 6u);
  EXPECT_EQ(ReadList("S", 2, &returned), std::string("\0\0", 2));
  EXPECT_EQ(returned, 0u);
  EXPECT_EQ(ReadList("none", 4, &returned)[0], '\0');
  EXPECT_EQ(returned, 0u);

  std::vector<char> sections(16, 'X');
  EXPECT_EQ(GetPrivateProfileStringA(nullptr, nullptr, "", sections.data(), 16, INI_FILE), 4u);
  EXPECT_EQ(std::string(sections.data(), 5), std::string("S\0T\0\0", 5));
}

TEST_F(Profile, WritesCreateFileAndSectionsWithCrLf) {
  EXPECT_TRUE(WritePrivateProfileStringA("COMMON", "XSwap", "0", INI_FILE));
  EXPECT_TRUE(WritePrivateProfileStringA("COMMON", "WheelExt", "1", INI_FILE));
  EXPECT_TRUE(WritePrivateProfileStringA("DEF00", "Name", "", INI_FILE));
  EXPECT_TRUE(WritePrivateProfileStringA("common", "XSWAP", "-1", INI_FILE));
  EXPECT_EQ(sim::ReadFile(INI_FILE), "[COMMON]\r\nXSwap=-1\r\nWheelExt=1\r\n[DEF00]\r\nName=\r\n");
  EXPECT_EQ(static_cast<int>(GetPrivateProfileIntA("COMMON", "XSwap", 5, INI_FILE)), -1);
}

TEST_F(Profile, WritesKeepEveryLineTheyDoNotOwn) {
  sim::WriteFile(INI_FILE, "; settings\n[Common]\nxswap = 1\nOther=keep\n\n[Next]\nk=v\nlast line");
  EXPECT_TRUE(WritePrivateProfileStringA("COMMON", "XSwap", "0", INI_FILE));
  EXPECT_TRUE(WritePrivateProfileStringA("COMMON", "New", "5", INI_FILE));
  EXPECT_TRUE(WritePrivateProfileStringA("NEXT", "k", nullptr, INI_FILE));
  EXPECT_EQ(sim::ReadFile(INI_FILE), "; settings\r\n[Common]\r\nxswap=0\r\nOther=keep\r\nNew=5\r\n\r\n[Next]\r\nlast line\r\n");

  EXPECT_TRUE(WritePrivateProfileStringA("common", nullptr, nullptr, INI_FILE));
  EXPECT_EQ(sim::ReadFile(INI_FILE), "; settings\r\n[Next]\r\nlast line\r\n");
  EXPECT_TRUE(WritePrivateProfileStringA("Next", "absent", nullptr, INI_FILE));
  EXPECT_TRUE(WritePrivateProfileStringA("Absent", "k", nullptr, INI_FILE));
  EXPECT_EQ(sim::ReadFile(INI_FILE), "; settings\r\n[Next]\r\nlast line\r\n");
}

TEST_F(Profile, DeletingFromNoFileCreatesNone) {
  EXPECT_TRUE(WritePrivateProfileStringA("S", "k", nullptr, INI_FILE));
  EXPECT_TRUE(WritePrivateProfileStringA("S", nullptr, nullptr, INI_FILE));
  EXPECT_FALSE(sim::FileExists(INI_FILE));
}

TEST_F(Profile, WhereFilesAre) {
  // A name without a directory lives in the Windows directory.
  const std::string windows = sim::WINDOWS_DIRECTORY;
  EXPECT_TRUE(WritePrivateProfileStringA("S", "k", "1", ".INI"));
  EXPECT_TRUE(sim::FileExists(windows + "\\.INI"));
  EXPECT_EQ(GetPrivateProfileIntA("S", "k", 0, ".INI"), 1u);
  EXPECT_EQ(GetPrivateProfileIntA("S", "k", 0, (windows + "\\.ini").c_str()), 1u);

  // File names match without regard to case.
  EXPECT_TRUE(WritePrivateProfileStringA("S", "k", "2", "C:\\Data\\Mixed.Ini"));
  EXPECT_EQ(GetPrivateProfileIntA("S", "k", 0, "c:\\DATA\\mixed.INI"), 2u);

  // The directory must exist, except the executable's own.
  SetLastError(0);
  EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "3", "C:\\Nowhere\\x.ini"));
  EXPECT_EQ(GetLastError(), 3u);  // ERROR_PATH_NOT_FOUND
  EXPECT_FALSE(sim::FileExists("C:\\Nowhere\\x.ini"));
  sim::SetModuleFileName("D:\\Apps\\Tool\\tool.exe");
  EXPECT_TRUE(WritePrivateProfileStringA("S", "k", "4", "D:\\Apps\\Tool\\tool.INI"));
  EXPECT_EQ(GetPrivateProfileIntA("S", "k", 0, "D:\\Apps\\Tool\\tool.INI"), 4u);

  // "表" is 0x95 0x5C: its second byte is no directory separator.
  // The control side names paths in UTF-8.
  sim::MakeDirectory(sim::Utf8(u"C:\\表"));
  EXPECT_TRUE(WritePrivateProfileStringA("S", "k", "5", "C:\\表\\a.ini"));
  const std::string host = sim::HostPath(sim::Utf8(u"C:\\表\\a.ini")), tail = "/c/" + sim::Utf8(u"表") + "/a.ini";
  ASSERT_GT(host.size(), tail.size());
  EXPECT_EQ(host.substr(host.size() - tail.size()), tail);
  EXPECT_EQ(GetPrivateProfileIntA("S", "k", 0, "C:\\表\\A.INI"), 5u);
}

TEST_F(Profile, WhatIsWrittenReadsBack) {
  const std::string name = "定義の名前 with blanks inside";
  const std::string huge(100000, 'h');
  ASSERT_TRUE(WritePrivateProfileStringA("DEF01", "Name", name.c_str(), INI_FILE));
  ASSERT_TRUE(WritePrivateProfileStringA("DEF01", "Huge", huge.c_str(), INI_FILE));
  ASSERT_TRUE(WritePrivateProfileStringA("DEF01", "NotchCnt", "-1", INI_FILE));
  DWORD returned = 0;
  EXPECT_EQ(ReadString("DEF01", "Name", "", 101, &returned), name);
  EXPECT_EQ(ReadString("DEF01", "Huge", "", 200000, &returned), huge);
  EXPECT_EQ(static_cast<int>(GetPrivateProfileIntA("DEF01", "NotchCnt", 6, INI_FILE)), -1);
}

TEST_F(Profile, InjectedWriteFailureLeavesTheFile) {
  sim::WriteFile(INI_FILE, "[S]\r\nk=1\r\n");
  sim::FailNext("WritePrivateProfileStringA");
  EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "2", INI_FILE));
  EXPECT_EQ(sim::ReadFile(INI_FILE), "[S]\r\nk=1\r\n");
  EXPECT_EQ(sim::Calls("WritePrivateProfileStringA"), 1);
}

}  // namespace
