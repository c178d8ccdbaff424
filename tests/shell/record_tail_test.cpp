// The numbers after the record's first layout, on the whole road: from the file into the
// section's tail, to the hook, and back into the file by a save; and a section another program
// made at the first layout's size, which has no tail.
#include <cstring>
#include <optional>

#include "shell/private_messages.h"
#include "shell/program_state.h"
#include "shell_fixture.h"

namespace {

using namespace shell_test;

class RecordTail : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    sim::WriteFile(INI_PATH, "[DEF00]\r\nSpeed=3\r\nShiftH=1\r\n");
    scene_.emplace(std::vector<scene::Proc>{{50, "editor.exe"}},
                   std::vector<scene::Win>{{"editor", "Editor", WS_VISIBLE, {0, 0, 400, 300}, nullptr, 50}});
  }
  // The delta the editor gets posted for one notch.
  WPARAM OneNotch() {
    sim::ClearLog();
    sim::Inject(WM_MOUSEWHEEL, {100, 100}, scene::HighWord(120));
    for (const sim::LogEntry& e : sim::Log())
      if (e.what == sim::Effect::Post && e.msg == WM_MOUSEWHEEL) return HIWORD(e.wParam);
    return 0;
  }
  std::optional<scene::Scene> scene_;
};

TEST_F(RecordTail, TheFilesSpeedReachesTheHookAndASaveKeepsEveryKey) {
  sim::WhenIdle([&] { EXPECT_EQ(OneNotch(), 360u); });
  ChooseFromTrayMenu(IDM_SETTINGS);
  sim::WhenIdle([] { EXPECT_TRUE(sim::Click(OpenDialog(), IDOK)); });
  sim::WhenIdle([] { CloseTavix(); });
  EXPECT_EQ(RunTavix(), 0);
  EXPECT_EQ(GetPrivateProfileIntA("DEF00", "Speed", 0, INI_PATH), 3);
  EXPECT_EQ(GetPrivateProfileIntA("DEF00", "ShiftH", 0, INI_PATH), 1);
  EXPECT_EQ(GetPrivateProfileIntA("DEF01", "Speed", 0, INI_PATH), 1);
  EXPECT_EQ(GetPrivateProfileIntA("COMMON", "FullScreenQuiet", 9, INI_PATH), 0);
}

// Tavix shares the section with the program that made it, at its defaults for the tail, and
// writes nothing past the section's end.
TEST_F(RecordTail, ASectionOfTheFirstLayoutsSizeGivesTheTailsDefaults) {
  HANDLE foreign = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, SHARED_RECORD_FIRST_SIZE,
                                      "TAVIX_DATA");
  ASSERT_NE(foreign, nullptr);
  auto* view = static_cast<unsigned char*>(MapViewOfFile(foreign, FILE_MAP_READ, 0, 0, 0));
  sim::WhenIdle([&] {
    EXPECT_EQ(LoadMainWnd(*reinterpret_cast<SharedSettings*>(view)), MainWindow());
    EXPECT_EQ(OneNotch(), 120u) << "each notch counted once";
    EXPECT_TRUE(reinterpret_cast<SharedSettings*>(view)->Defs[0].DefFlags & DF_SHIFTH) << "the first layout is shared";
    const unsigned char zeros[sizeof(RecordTail)] = {};
    EXPECT_EQ(std::memcmp(view + SHARED_RECORD_FIRST_SIZE, zeros, sizeof zeros), 0);
    CloseTavix();
  });
  EXPECT_EQ(RunTavix(), 0);
  UnmapViewOfFile(view);
  CloseHandle(foreign);
}

}  // namespace
