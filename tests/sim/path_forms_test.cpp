// The other forms a program's path takes in a Run value: a short (8.3) path, and variables of the
// user's environment.
#include <gtest/gtest.h>

#include <string>

#include "scene.h"

namespace {

class PathForms : public scene::SimTest {};

TEST_F(PathForms, AShortPathLengthensToTheNamesOnDisk) {
  sim::WriteFile("C:\\Program Files\\Tavix\\Tavix.exe", "MZ");
  sim::WriteFile("C:\\Program Files (x86)\\Old Tools\\Tool.exe", "MZ");
  struct Case {
    const char* in;
    const char* out;  // null: the call fails
    DWORD error;
  } cases[] = {
      {"C:\\PROGRA~1\\Tavix\\Tavix.exe", "C:\\program files\\Tavix\\Tavix.exe", 0},
      {"c:\\progra~2\\OLDTOO~1\\tool.exe", "c:\\program files (x86)\\old tools\\tool.exe", 0},
      {"C:\\Program Files\\TAVIX\\Tavix.exe", "C:\\Program Files\\TAVIX\\Tavix.exe", 0},
      {"C:\\PROGRA~3\\Tavix\\Tavix.exe", nullptr, ERROR_FILE_NOT_FOUND},
      {"C:\\PROGRA~1\\Tavix\\Other.exe", nullptr, ERROR_FILE_NOT_FOUND},
  };
  for (const Case& c : cases) {
    char out[MAX_PATH] = "";
    SetLastError(0);
    const DWORD length = GetLongPathNameA(c.in, out, sizeof out);
    if (c.out == nullptr) {
      EXPECT_EQ(length, 0u) << c.in;
      EXPECT_EQ(GetLastError(), c.error) << c.in;
      continue;
    }
    EXPECT_EQ(std::string(out), c.out);
    EXPECT_EQ(length, std::string(c.out).size()) << c.in;
    char small[8];
    EXPECT_EQ(GetLongPathNameA(c.in, small, sizeof small), std::string(c.out).size() + 1) << "the size needed";
  }
}

TEST_F(PathForms, VariablesOfTheEnvironmentExpand) {
  sim::SetUserEnvironment("Tools", "D:\\Tools");
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"%LOCALAPPDATA%\\Tavix\\Tavix.exe", "C:\\Users\\User\\AppData\\Local\\Tavix\\Tavix.exe"},
      {"\"%userprofile%\\a b\\x.exe\" /y", "\"C:\\Users\\User\\a b\\x.exe\" /y"},
      {"%TOOLS%\\%NOT SET%\\50%", "D:\\Tools\\%NOT SET%\\50%"},
      {"", ""},
  };
  for (const Case& c : cases) {
    char out[MAX_PATH];
    EXPECT_EQ(ExpandEnvironmentStringsA(c.in, out, sizeof out), std::string(c.out).size() + 1) << c.in;
    EXPECT_EQ(std::string(out), c.out);
    EXPECT_EQ(ExpandEnvironmentStringsA(c.in, out, 1), std::string(c.out).size() + 1) << "without room: the size needed";
  }
}

}  // namespace
