// A save through a copy beside the file: what the file and its folder hold after each way a save
// can go.
#include "settings/settings_write.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "scene.h"

namespace {

constexpr char FILE_PATH[] = "C:\\Tools\\wheel.INI";
constexpr char COPY_PATH[] = "C:\\Tools\\wheel.TMP";
constexpr WCHAR FILE_PATH_W[] = u"C:\\Tools\\wheel.INI";
const std::string OLD = "; mine\r\n[S]\r\nA=1\r\n[Other]\r\nX = y\r\n";

class SettingsWriteTest : public scene::SimTest {};

struct Case {
  const char* what;
  std::function<void()> before;
  bool saved;
  DWORD error;
  const char* fileAfter;  // null: no file
};

TEST_F(SettingsWriteTest, TheFileIsReplacedWholeOrLeftAsItWas) {
  const std::string NEW = "; mine\r\n[S]\r\nA=2\r\nB=3\r\n[Other]\r\nX = y\r\n";
  const Case cases[] = {
      {"a writable file", [&] { sim::WriteFile(FILE_PATH, OLD); }, true, ERROR_SUCCESS, NEW.c_str()},
      {"a stale copy of a save cut short",
       [&] {
         sim::WriteFile(FILE_PATH, OLD);
         sim::WriteFile(COPY_PATH, "[S]\r\nA=9\r\n");
       },
       true, ERROR_SUCCESS, NEW.c_str()},
      {"no file yet", [] { sim::MakeDirectory("C:\\Tools"); }, true, ERROR_SUCCESS, "[S]\r\nA=2\r\nB=3\r\n"},
      {"the second key fails",
       [&] {
         sim::WriteFile(FILE_PATH, OLD);
         sim::FailNext("WritePrivateProfileStringW", 1, 1);
       },
       false, ERROR_ACCESS_DENIED, OLD.c_str()},
      {"the file cannot be copied",
       [&] {
         sim::WriteFile(FILE_PATH, OLD);
         sim::FailNext("CopyFileW");
       },
       false, ERROR_ACCESS_DENIED, OLD.c_str()},
      {"a read-only file",
       [&] {
         sim::WriteFile(FILE_PATH, OLD);
         SetFileAttributesA(FILE_PATH, FILE_ATTRIBUTE_READONLY);
       },
       false, ERROR_ACCESS_DENIED, OLD.c_str()},
      {"a folder the user may only read, with no file", [] { sim::DenyChanges("C:\\Tools"); }, false,
       ERROR_ACCESS_DENIED, nullptr},
      {"a missing folder", [] {}, false, ERROR_PATH_NOT_FOUND, nullptr},
  };
  for (const Case& c : cases) {
    sim::Reset();
    c.before();
    SettingsWrite write;
    BeginSettingsWrite(write, FILE_PATH_W);
    WriteSettingsKey(write, u"S", u"A", u"2");
    WriteSettingsKey(write, u"S", u"B", u"3");
    EXPECT_EQ(FinishSettingsWrite(write), c.saved) << c.what;
    EXPECT_EQ(write.error, c.error) << c.what;
    EXPECT_EQ(sim::FileExists(FILE_PATH), c.fileAfter != nullptr) << c.what;
    if (c.fileAfter != nullptr) {
      EXPECT_EQ(sim::ReadFile(FILE_PATH), c.fileAfter) << c.what;
    }
    EXPECT_FALSE(sim::FileExists(COPY_PATH)) << c.what;
  }
}

TEST_F(SettingsWriteTest, NothingToWriteAndNoFileLeavesNoFile) {
  sim::MakeDirectory("C:\\Tools");
  SettingsWrite write;
  BeginSettingsWrite(write, FILE_PATH_W);
  WriteSettingsKey(write, u"APPENTRY", u"GONE.EXE", nullptr);
  EXPECT_TRUE(FinishSettingsWrite(write));
  EXPECT_FALSE(sim::FileExists(FILE_PATH));
  EXPECT_FALSE(sim::FileExists(COPY_PATH));
}

}  // namespace
