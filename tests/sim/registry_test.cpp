// The sim's registry where the conformance program can't compare it with Wine: what every profile
// holds from the start, a key the user may only read, and the handles a program leaves open.
#include <gtest/gtest.h>

#include "scene.h"

namespace {

constexpr char RUN_SUBKEY[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr char RUN_KEY[] = "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";

class Registry : public scene::SimTest {};

TEST_F(Registry, EveryProfileHasTheRunKeyEmpty) {
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, RUN_SUBKEY, 0, KEY_QUERY_VALUE, &key), ERROR_SUCCESS);
  EXPECT_EQ(sim::OpenHandleCount(), 1);
  EXPECT_EQ(RegQueryValueExA(key, "Tavix", nullptr, nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(CloseHandle(key)) << "a key is closed with RegCloseKey";
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_EQ(sim::OpenHandleCount(), 0);

  sim::WriteRegistryValue(RUN_KEY, "Tavix", REG_SZ, "x");
  sim::Reset();
  EXPECT_EQ(sim::ReadRegistryValue(RUN_KEY, "Tavix"), std::nullopt) << "a reset empties it again";
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, RUN_SUBKEY, 0, KEY_QUERY_VALUE, &key), ERROR_SUCCESS);
  RegCloseKey(key);
}

TEST_F(Registry, AKeyTheUserMayOnlyReadIsOpenedForReadingAlone) {
  sim::WriteRegistryValue(RUN_KEY, "Other", REG_SZ, std::string("b") + '\0');
  sim::DenyRegistryChanges("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion");
  HKEY key = nullptr;
  struct Case {
    const char* what;
    REGSAM access;
    bool create;
    LSTATUS expected;
  } cases[] = {
      {"open to read", KEY_QUERY_VALUE, false, ERROR_SUCCESS},
      {"open to set a value", KEY_SET_VALUE, false, ERROR_ACCESS_DENIED},
      {"open to read and write", KEY_READ | KEY_WRITE, false, ERROR_ACCESS_DENIED},
      {"create, existing, to read", KEY_QUERY_VALUE, true, ERROR_SUCCESS},
      {"create, existing, to set a value", KEY_SET_VALUE, true, ERROR_ACCESS_DENIED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const LSTATUS status =
        c.create ? RegCreateKeyExA(HKEY_CURRENT_USER, RUN_SUBKEY, 0, nullptr, REG_OPTION_NON_VOLATILE, c.access, nullptr,
                                   &key, nullptr)
                 : RegOpenKeyExA(HKEY_CURRENT_USER, RUN_SUBKEY, 0, c.access, &key);
    EXPECT_EQ(status, c.expected);
    if (status == ERROR_SUCCESS) {
      EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    }
    EXPECT_EQ(sim::OpenHandleCount(), 0);
  }
  EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Run\\New", 0, nullptr,
                            REG_OPTION_NON_VOLATILE, KEY_QUERY_VALUE, nullptr, &key, nullptr),
            ERROR_ACCESS_DENIED)
      << "no key is made below";
  EXPECT_EQ(sim::ReadRegistryValue(RUN_KEY, "Other"), (sim::RegistryValue{REG_SZ, std::string("b") + '\0'}));
}

}  // namespace
