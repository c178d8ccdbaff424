// Start-up and shutdown of the whole program: what it acquires, in which order, and that every
// way of ending early leaves nothing behind.
#include <cstring>

#include "dialog_script.h"
#include "resources/resource.h"
#include "shell/private_messages.h"
#include "shell/program_state.h"
#include "shell_fixture.h"

namespace {

using namespace shell_test;

class Startup : public ShellTest {};

// What each traced call stands for in the start-up and shutdown sequence.
const char* Stage(const std::string& api, int views) {
  if (api == "RegisterClassA" || api == "CreateWindowExA") return "window";
  if (api == "CreateFileMappingA" || api == "MapViewOfFile") return "section";
  if (api == "LoadIconA") return views == 0 ? "class icon" : "icons";
  if (api.rfind("GetPrivateProfile", 0) == 0) return "loads";
  if (api == "GetSystemMenu") return "menu";
  if (api == "SetWindowsHookExA") return "hook";
  if (api == "Shell_NotifyIconW") return "tray";
  if (api == "UnhookWindowsHookEx") return "hook removed";
  if (api == "UnmapViewOfFile") return "section released";
  if (api == "DestroyIcon") return "icons released";
  return nullptr;
}

// Trace entries [from, to) as stages, each run of one stage once, with what was held when each
// stage began.
std::vector<std::string> Stages(std::size_t from, std::size_t to) {
  std::vector<std::string> stages;
  for (std::size_t i = from; i < to; ++i) {
    const sim::CallRecord& r = sim::CallTrace()[i];
    const char* stage = Stage(r.api, r.views);
    if (stage == nullptr) continue;
    std::string entry = std::string(stage) + " (hooks " + std::to_string(r.hooks) + ", views " +
                        std::to_string(r.views) + ")";
    if (stages.empty() || stages.back() != entry) stages.push_back(entry);
  }
  return stages;
}

TEST_F(Startup, AcquiresInOrderRunsResidentAndReleasesInOrder) {
  HWND seen = nullptr;
  std::size_t resident = 0;  // where start-up ends in the trace
  sim::WhenIdle([&] {
    resident = sim::CallTrace().size();
    seen = MainWindow();
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(g_hMainWnd, seen);
    EXPECT_EQ(g_hInstance, Instance());
    EXPECT_EQ(sim::Utf8(g_settingsPath), INI_PATH) << "the settings file beside the executable";
    EXPECT_EQ(LoadMainWnd(*g_shared), seen) << "the hook posts its state to the handle in the section";
    SharedSettings defaults{};
    scene::FillDefaults(defaults);
    EXPECT_EQ(std::memcmp(g_shared->Defs, defaults.Defs, sizeof defaults.Defs), 0) << "no settings file: defaults";
    for (int i = 0; i < STATE_ICON_COUNT; ++i) EXPECT_EQ(GroupOf(g_stateIcons[i]), IDI_STATE0 + i) << i;
    EXPECT_FALSE(IsWindowVisible(seen)) << "tray mode hides the window";
    EXPECT_EQ(sim::LastShowCommand(seen), SW_HIDE);
    EXPECT_EQ(TextOf(seen), u"Tavix Ver 1.00");
    ASSERT_EQ(sim::TrayIcons().size(), 1u);
    EXPECT_EQ(sim::InstalledHookCount(), 1);
    CloseTavix();
  });
  EXPECT_EQ(RunTavix(), 0);

  EXPECT_EQ(Stages(0, resident), (std::vector<std::string>{
                                     "class icon (hooks 0, views 0)",
                                     "window (hooks 0, views 0)",
                                     "section (hooks 0, views 0)",
                                     "icons (hooks 0, views 1)",
                                     "loads (hooks 0, views 1)",
                                     "menu (hooks 0, views 1)",
                                     // the hand-over and hook threads' windows, once the settings are in
                                     "window (hooks 0, views 1)",
                                     // the hook's own view, mapped as it is installed
                                     "section (hooks 0, views 1)",
                                     "hook (hooks 0, views 2)",
                                     "tray (hooks 1, views 2)",
                                 }));
  // The tray icon goes while hook and section are still there, the hook (and then its view)
  // while the section is, the icons once both are gone.
  EXPECT_EQ(Stages(resident, sim::CallTrace().size()), (std::vector<std::string>{
                                                          "tray (hooks 1, views 2)",
                                                          "hook removed (hooks 1, views 2)",
                                                          "section released (hooks 0, views 2)",
                                                          "section released (hooks 0, views 1)",
                                                          "icons released (hooks 0, views 0)",
                                                      }));
  ASSERT_EQ(Requests(NIM_DELETE).size(), 1u);
  EXPECT_EQ(Requests(NIM_DELETE)[0].data.hWnd, seen);
  EXPECT_TRUE(sim::TrayIcons().empty());
  EXPECT_EQ(sim::InstalledHookCount(), 0);
  EXPECT_EQ(sim::MappedViewCount(), 0);
  EXPECT_EQ(sim::OpenHandleCount(), 0);
  EXPECT_EQ(sim::LiveIconCount(), 1) << "only the class icon, which the system keeps with the class";
  EXPECT_EQ(MainWindow(), nullptr);
}

TEST_F(Startup, ReadsTheSettingsFileBesideTheExecutable) {
  WritePrivateProfileStringA("COMMON", "XSwap", "1", INI_PATH);
  WritePrivateProfileStringA("DEF03", "NotchPix", "17", INI_PATH);
  WritePrivateProfileStringA("APPENTRY", "EDITOR.EXE", "3", INI_PATH);
  sim::WhenIdle([] {
    EXPECT_EQ(g_shared->CommonFlags, CF_XSWAP);
    EXPECT_EQ(g_shared->Defs[3].NotchPix, 17);
    ASSERT_EQ(g_shared->AppCount, 1);
    EXPECT_STREQ(g_shared->Apps[0].Module, "EDITOR.EXE");
    EXPECT_EQ(g_shared->Apps[0].DefIndex, 3);
    CloseTavix();
  });
  EXPECT_EQ(RunTavix(), 0);
}

TEST_F(Startup, SecondInstanceBringsTheFirstForwardAndChangesNothing) {
  sim::WhenIdle([] {
    HWND first = MainWindow();
    scene::Scene s({}, {{"app", "App", WS_VISIBLE, {0, 0, 100, 100}, nullptr, 50}});
    const int handles = sim::OpenHandleCount();
    const int registrations = sim::Calls("RegisterClassA");
    const int sections = sim::Calls("CreateFileMappingA");

    EXPECT_EQ(RunTavix(), 0);

    EXPECT_EQ(scene::TopmostWindow(), first);
    EXPECT_EQ(sim::Calls("RegisterClassA"), registrations);
    EXPECT_EQ(sim::Calls("CreateFileMappingA"), sections);
    EXPECT_EQ(sim::OpenHandleCount(), handles);
    EXPECT_EQ(sim::InstalledHookCount(), 1);
    EXPECT_EQ(sim::TrayIcons().size(), 1u);
    EXPECT_EQ(Requests(NIM_ADD).size(), 1u);
    EXPECT_EQ(g_hMainWnd, first);
    CloseTavix();
  });
  EXPECT_EQ(RunTavix(), 0);
}

TEST_F(Startup, AnotherProgramsWindowOfTheClassCountsAsRunning) {
  scene::Scene s({}, {{"other", "Tavix", 0, {0, 0, 10, 10}, nullptr, 60},
                      {"app", "App", WS_VISIBLE, {0, 0, 100, 100}, nullptr, 50}});
  EXPECT_EQ(RunTavix(), 0);
  EXPECT_EQ(scene::TopmostWindow(), s["other"]);
  EXPECT_EQ(sim::Calls("RegisterClassA"), 0);
  EXPECT_EQ(sim::Calls("CreateFileMappingA"), 0);
}

// Each failure ends start-up with exit code 0 before the message loop (no step is scripted, so
// reaching the loop would fail the test) and leaves no section, hook or tray icon.
TEST_F(Startup, EarlyFailuresExitZeroLeavingNothing) {
  for (const char* api : {"RegisterClassA", "CreateWindowExA", "CreateFileMappingA", "MapViewOfFile"}) {
    SCOPED_TRACE(api);
    sim::Reset();
    // A map fails for the record and then for its first layout.
    sim::FailNext(api, std::string(api) == "MapViewOfFile" ? 2 : 1);
    EXPECT_EQ(RunTavix(), 0);
    EXPECT_EQ(sim::OpenHandleCount(), 0);
    EXPECT_EQ(sim::MappedViewCount(), 0);
    EXPECT_EQ(sim::InstalledHookCount(), 0);
    EXPECT_EQ(sim::Calls("Shell_NotifyIconW"), 0);
    EXPECT_EQ(sim::Calls("SetWindowsHookExA"), 0);
    EXPECT_EQ(sim::Calls("GetPrivateProfileIntW"), 0);
    EXPECT_EQ(MainWindow(), nullptr) << "a later start must not take this one for a running instance";
    const bool windowFailed = std::string(api) == "RegisterClassA" || std::string(api) == "CreateWindowExA";
    EXPECT_EQ(sim::Calls("CreateFileMappingA"), windowFailed ? 0 : 1);
  }
}

TEST_F(Startup, ASectionAnotherProgramMadeTooSmallEndsStartUp) {
  // Someone else's section of the same name, smaller than the record's first layout: writing the
  // window handle is safe, the rest of the record would not be. One byte short still maps the
  // record's last page, so only the section's own size tells.
  for (const DWORD size : {DWORD{64}, SHARED_RECORD_FIRST_SIZE - 1}) {
    SCOPED_TRACE(testing::Message() << size << " bytes");
    sim::Reset();
    HANDLE foreign = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, "TAVIX_DATA");
    ASSERT_NE(foreign, nullptr);
    EXPECT_EQ(RunTavix(), 0);
    EXPECT_EQ(sim::OpenHandleCount(), 1) << "only the other program's handle";
    EXPECT_EQ(sim::MappedViewCount(), 0);
    EXPECT_EQ(sim::InstalledHookCount(), 0);
    EXPECT_EQ(sim::Calls("Shell_NotifyIconW"), 0);
    EXPECT_EQ(MainWindow(), nullptr);
    CloseHandle(foreign);
  }
}

TEST_F(Startup, ASectionAnotherProgramMadeWholeIsShared) {
  HANDLE foreign = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, SHARED_SECTION_SIZE,
                                      "TAVIX_DATA");
  sim::WhenIdle([&] {
    auto* view = static_cast<SharedSettings*>(MapViewOfFile(foreign, FILE_MAP_READ, 0, 0, 0));
    EXPECT_EQ(LoadMainWnd(*view), MainWindow());
    UnmapViewOfFile(view);
    CloseTavix();
  });
  EXPECT_EQ(RunTavix(), 0);
  CloseHandle(foreign);
}

TEST_F(Startup, IconsThatFailToLoadStayNullAndAreSkippedAtShutdown) {
  sim::FailNext("LoadIconA", 1 + STATE_ICON_COUNT);
  sim::WhenIdle([] {
    for (HICON icon : g_stateIcons) EXPECT_EQ(icon, nullptr);
    EXPECT_EQ(sim::TrayIcons().size(), 1u) << "resident all the same";
    CloseTavix();
  });
  EXPECT_EQ(RunTavix(), 0);
  EXPECT_EQ(sim::Calls("DestroyIcon"), 0);
}

}  // namespace
