// The sim's process functions against what Windows documents of names across bitness: a 32-bit
// program can't read a 64-bit process's module list, the full image path works for either, and a
// cut base name may come back unterminated.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "scene.h"

namespace {

using QueryImageName = BOOL(WINAPI*)(HANDLE, DWORD, LPSTR, PDWORD);

QueryImageName FindQueryImageName() {
  return reinterpret_cast<QueryImageName>(
      reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "QueryFullProcessImageNameA")));
}

class ProcessNames : public scene::SimTest {};

TEST_F(ProcessNames, ModuleListAcrossBitness) {
  struct Case {
    int ownBits;
    int processBits;
    BOOL listed;
    DWORD error;
  } cases[] = {
      {32, 32, TRUE, 0},
      {32, 64, FALSE, ERROR_PARTIAL_COPY},
      {64, 64, TRUE, 0},
      {64, 32, TRUE, 0},
  };
  for (const Case& c : cases) {
    sim::Reset();
    sim::SetOwnBits(c.ownBits);
    sim::AddProcess({.pid = 7, .exe = "app.exe", .bits = c.processBits});
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, 7);
    ASSERT_NE(process, nullptr);
    HMODULE first = nullptr;
    DWORD needed = 0;
    SetLastError(0);
    EXPECT_EQ(EnumProcessModules(process, &first, sizeof first, &needed), c.listed) << c.ownBits << " on " << c.processBits;
    EXPECT_EQ(GetLastError(), c.error) << c.ownBits << " on " << c.processBits;
    CloseHandle(process);
  }
}

TEST_F(ProcessNames, CutBaseNameIsUnterminated) {
  sim::AddProcess({.pid = 7, .exe = "abcdefgh.exe"});
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, 7);
  HMODULE first = nullptr;
  DWORD needed = 0;
  ASSERT_TRUE(EnumProcessModules(process, &first, sizeof first, &needed));
  using namespace std::string_literals;
  struct Case {
    DWORD size;
    DWORD length;
    std::string buffer;  // the whole 13-byte buffer afterwards, prefilled with X
  } cases[] = {
      {8, 8, "abcdefghXXXXX"s},
      {12, 12, "abcdefgh.exeX"s},  // just no room for the terminator
      {13, 12, "abcdefgh.exe\0"s},
  };
  for (const Case& c : cases) {
    char buffer[13];
    std::memset(buffer, 'X', sizeof buffer);
    EXPECT_EQ(GetModuleBaseNameA(process, first, buffer, c.size), c.length) << c.size;
    EXPECT_EQ(std::string(buffer, sizeof buffer), c.buffer) << c.size;
  }
  CloseHandle(process);
}

TEST_F(ProcessNames, FullImagePath) {
  sim::AddProcess({.pid = 7, .exe = "app.exe", .bits = 64, .folder = "C:\\Apps"});
  sim::AddProcess({.pid = 8, .exe = "admin.exe", .openable = false});
  const QueryImageName query = FindQueryImageName();
  ASSERT_NE(query, nullptr);
  struct Case {
    DWORD pid;
    DWORD access;
    DWORD size;
    BOOL ok;
    DWORD error;
    DWORD length;
    const char* path;
  } cases[] = {
      {7, PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, 64, TRUE, 0, 15, "C:\\Apps\\app.exe"},
      {7, PROCESS_QUERY_LIMITED_INFORMATION, 16, TRUE, 0, 15, "C:\\Apps\\app.exe"},
      // No room for the terminator: nothing, and the size stays as given.
      {7, PROCESS_QUERY_LIMITED_INFORMATION, 15, FALSE, ERROR_INSUFFICIENT_BUFFER, 15, ""},
      {7, PROCESS_VM_READ, 64, FALSE, ERROR_ACCESS_DENIED, 64, ""},
      // A process that refuses the other rights still gives the limited one, as an elevated one does.
      {8, PROCESS_QUERY_LIMITED_INFORMATION, 64, TRUE, 0, 38, "C:\\Program Files\\Application\\admin.exe"},
  };
  for (const Case& c : cases) {
    HANDLE process = OpenProcess(c.access, FALSE, c.pid);
    ASSERT_NE(process, nullptr) << c.pid << " " << c.access;
    char path[64] = "";
    DWORD size = c.size;
    SetLastError(0);
    EXPECT_EQ(query(process, 0, path, &size), c.ok) << c.pid << " " << c.access << " " << c.size;
    EXPECT_EQ(GetLastError(), c.error) << c.pid << " " << c.access << " " << c.size;
    EXPECT_EQ(size, c.length) << c.pid << " " << c.access << " " << c.size;
    EXPECT_STREQ(path, c.path) << c.pid << " " << c.access << " " << c.size;
    CloseHandle(process);
  }
  EXPECT_EQ(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, 8), nullptr);
}

}  // namespace
