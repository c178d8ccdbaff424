// The name a process goes by: from its module list where our build can read it, from its image's
// full path where it can't (a 64-bit process seen from the 32-bit build), cut and terminated.
#include <gtest/gtest.h>

#include <string>

#include "scene.h"
#include "settings/process_name.h"
#include "sim.h"

namespace {

class ProcessName : public scene::SimTest {};

// 148 double-byte characters and ".exe": 300 bytes, more than any buffer the program reads
// names into. Every trail byte is 0x61, a lower-case 'a' if it were read alone.
std::string LongKanaName() {
  std::string name;
  for (int k = 0; k < 148; ++k) name += "ヂ";
  return name + ".exe";
}

TEST_F(ProcessName, ReadFromEitherBitness) {
  const std::string longName = LongKanaName();
  // What a 256-byte buffer holds of it: 127 whole characters and the first byte of the next.
  std::string cutLong;
  for (int k = 0; k < 127; ++k) cutLong += "ヂ";
  cutLong += '\x83';
  struct Case {
    const char* what;
    sim::ProcessSpec process;
    int ownBits;
    int size;
    bool withoutImagePath;  // a system before QueryFullProcessImageNameA
    ProcessNameRead result;
    std::string name;
  } cases[] = {
      {"32-bit process", {.pid = 1, .exe = "notepad.exe"}, 32, 256, false, ProcessNameRead::Named, "NOTEPAD.EXE"},
      {"64-bit process from the 32-bit build: the image path",
       {.pid = 1, .exe = "explorer.exe", .bits = 64, .folder = "C:\\Windows"}, 32, 256, false, ProcessNameRead::Named,
       "EXPLORER.EXE"},
      {"64-bit process from the 64-bit build", {.pid = 1, .exe = "explorer.exe", .bits = 64}, 64, 256, false,
       ProcessNameRead::Named, "EXPLORER.EXE"},
      {"32-bit process from the 64-bit build", {.pid = 1, .exe = "notepad.exe"}, 64, 256, false, ProcessNameRead::Named,
       "NOTEPAD.EXE"},
      {"refuses to be opened (elevated)", {.pid = 1, .exe = "admin.exe", .openable = false}, 32, 256, false,
       ProcessNameRead::Refused, "untouched"},
      {"refuses to be opened, 64-bit", {.pid = 1, .exe = "admin.exe", .openable = false, .bits = 64}, 32, 256, false,
       ProcessNameRead::Refused, "untouched"},
      {"module list unreadable: the image path", {.pid = 1, .exe = "nomods.exe", .modulesReadable = false}, 32,
       256, false, ProcessNameRead::Named, "NOMODS.EXE"},
      {"base name unreadable", {.pid = 1, .exe = "noname.exe", .baseNameReadable = false}, 32, 256, false,
       ProcessNameRead::Unnamed, ""},
      {"no such process", {.pid = 2, .exe = "gone.exe"}, 32, 256, false, ProcessNameRead::Refused, "untouched"},
      {"a 300-byte name cut to the buffer", {.pid = 1, .exe = longName}, 32, 256, false, ProcessNameRead::Named, cutLong},
      {"a 300-byte name of a 64-bit process", {.pid = 1, .exe = longName, .bits = 64}, 32, 256, false,
       ProcessNameRead::Named, cutLong},
      {"64-bit process on a system without the image path: nameless",
       {.pid = 1, .exe = "explorer.exe", .bits = 64}, 32, 256, true, ProcessNameRead::Unnamed, ""},
      {"32-bit process on a system without the image path", {.pid = 1, .exe = "notepad.exe"}, 32, 256, true,
       ProcessNameRead::Named, "NOTEPAD.EXE"},
      {"a short buffer", {.pid = 1, .exe = "VeryLongName.exe"}, 32, 8, false, ProcessNameRead::Named, "VERYLON"},
      {"a short buffer, image path", {.pid = 1, .exe = "VeryLongName.exe", .bits = 64}, 32, 8, false,
       ProcessNameRead::Named, "VERYLON"},
      // 表 is 0x95 0x5C: its second byte has the backslash's value, in the folder and in the name.
      {"a double-byte character ending in the backslash's byte",
       {.pid = 1, .exe = "表.exe", .bits = 64, .folder = "C:\\表\\予定表"}, 32, 256, false, ProcessNameRead::Named,
       "表.EXE"},
  };
  for (const Case& c : cases) {
    sim::Reset();
    sim::AddProcess(c.process);
    sim::SetOwnBits(c.ownBits);
    if (c.withoutImagePath) sim::RemoveExport("kernel32.dll", "QueryFullProcessImageNameA");
    char name[256] = "untouched";
    EXPECT_EQ(ReadProcessName(1, name, c.size), c.result) << c.what;
    EXPECT_EQ(std::string(name), c.name) << c.what;
  }
}

}  // namespace
