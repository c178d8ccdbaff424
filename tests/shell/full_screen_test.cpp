// Quiet over full-screen programs: while the window in front fills its monitor, every event over
// that monitor is the system's own; elsewhere Tavix serves as ever. Judged by the window's
// geometry as the foreground changes and the window in front moves, off the hook's path.
#include "hook/mouse_hook.h"
#include "resources/resource.h"
#include "resources/settings_dialog_ids.h"
#include "shell/full_screen.h"
#include "shell/menu.h"
#include "shell/private_messages.h"
#include "shell_fixture.h"

namespace {

using namespace shell_test;
using scene::HighWord;

constexpr char16_t QUIET_TIP[] = u"Tavix Ver 1.00（全画面のため停止中）";
constexpr char16_t PAUSED_TIP[] = u"Tavix Ver 1.00（一時停止中）";
constexpr char16_t VERSION[] = u"Tavix Ver 1.00";

// Two monitors side by side, a window to turn the wheel over on each.
constexpr RECT LEFT_MONITOR{0, 0, 1920, 1080};
constexpr RECT RIGHT_MONITOR{1920, 0, 3840, 1080};
constexpr POINT ON_LEFT{500, 500};
constexpr POINT ON_RIGHT{2500, 500};
constexpr DWORD CAPTIONED = WS_VISIBLE | WS_OVERLAPPEDWINDOW;

class FullScreen : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    WritePrivateProfileStringA("COMMON", "FullScreenQuiet", "1", INI_PATH);
    sim::SetMonitors({{LEFT_MONITOR}, {RIGHT_MONITOR}});
  }
  // The scene: the front window under test over the left monitor, an editor behind it, another
  // application on the right.
  void Build(DWORD style, RECT rect, const char* cls = "Game", DWORD pid = 50) {
    scene_.emplace(std::vector<scene::Proc>{{50, "game.exe"}, {60, "other.exe"}, {70, "explorer.exe"}},
                   std::vector<scene::Win>{{"other", "Other", CAPTIONED, {2000, 100, 3000, 900}, nullptr, 60},
                                           {"front", cls, style, rect, nullptr, pid}});
  }
  HWND W(const char* name) const { return (*scene_)[name]; }
  // Whether a turn over the point was Tavix's (posted, the event swallowed) or the system's.
  bool Served(POINT at) {
    sim::ClearLog();
    const sim::InjectResult r = sim::Inject(WM_MOUSEWHEEL, at, HighWord(WHEEL_DELTA));
    bool posted = false;
    for (const sim::LogEntry& e : sim::Log()) posted |= e.what == sim::Effect::Post && e.msg == WM_MOUSEWHEEL;
    EXPECT_EQ(posted, r.swallowed);
    return r.swallowed;
  }

  std::optional<scene::Scene> scene_;
};


// Which windows in front make the left monitor quiet; the right one is served throughout.
TEST_F(FullScreen, WhatCountsAsFillingTheMonitor) {
  struct Case {
    const char* what;
    DWORD style;
    RECT rect;
    const char* cls;
    DWORD pid;
    bool quiet;
  } cases[] = {
      {"a popup covering the monitor", WS_VISIBLE | WS_POPUP, LEFT_MONITOR, "Game", 50, true},
      {"larger than the monitor, no caption", WS_VISIBLE | WS_POPUP, {-10, -10, 1930, 1090}, "Game", 50, true},
      {"a pixel short", WS_VISIBLE | WS_POPUP, {0, 0, 1920, 1079}, "Game", 50, false},
      {"maximised with a caption, the taskbar visible", CAPTIONED | WS_MAXIMIZE, {-8, -8, 1928, 1048}, "Game", 50,
       false},
      {"maximised with a caption, the taskbar auto-hidden", CAPTIONED | WS_MAXIMIZE, {-8, -8, 1928, 1088}, "Game", 50,
       false},
      {"maximised without a caption", WS_VISIBLE | WS_POPUP | WS_MAXIMIZE, LEFT_MONITOR, "Game", 50, true},
      {"a captioned window sized over the monitor, not maximised", CAPTIONED, {-8, -8, 1928, 1088}, "Game", 50, true},
      {"the shell's desktop", WS_VISIBLE | WS_POPUP, {0, 0, 3840, 1080}, "Progman", 70, false},
      {"the desktop's icon layer", WS_VISIBLE | WS_POPUP, LEFT_MONITOR, "WorkerW", 70, false},
      {"the taskbar", WS_VISIBLE | WS_POPUP, LEFT_MONITOR, "Shell_TrayWnd", 70, false},
      {"a window of our own", WS_VISIBLE | WS_POPUP, LEFT_MONITOR, "Game", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sim::Reset();
    SetUp();
    Build(c.style, c.rect, c.cls, c.pid);
    sim::WhenIdle([&] { sim::SetForeground(W("front")); });
    sim::WhenIdle([&] {
      EXPECT_EQ(IsFullScreenQuiet(), c.quiet);
      // Our own window has no process to look up: the hook passes its events on in any case.
      if (c.pid != 0) {
        EXPECT_EQ(Served(ON_LEFT), !c.quiet);
      }
      EXPECT_TRUE(Served(ON_RIGHT));
      CloseTavix();
    });
    EXPECT_EQ(RunTavix(), 0);
  }
}

// The desktop window itself in front (nothing else left) is no program.
TEST_F(FullScreen, TheDesktopWindowDoesNotCount) { EXPECT_EQ(FilledMonitor(GetDesktopWindow()), nullptr); }

// Quiet lasts while the window in front fills its monitor: it resumes as the window is made
// smaller, another comes in front or the window closes, and comes back as it fills the monitor
// again. Only the front window's own moves count.
TEST_F(FullScreen, ItResumesAsSoonAsTheWindowInFrontNoLongerFillsItsMonitor) {
  Build(WS_VISIBLE | WS_POPUP, LEFT_MONITOR);
  std::vector<bool> quiet;
  // Over the window in front while it is there; once it closed no window is under the point.
  auto note = [&] {
    quiet.push_back(IsFullScreenQuiet());
    if (IsWindow(W("front"))) {
      EXPECT_EQ(Served(ON_LEFT), !quiet.back());
    }
  };
  sim::WhenIdle([&] { sim::SetForeground(W("front")); });
  sim::WhenIdle([&] {
    note();
    sim::MoveSceneWindow(W("front"), {100, 100, 900, 700});
  });
  sim::WhenIdle([&] {
    note();
    sim::MoveSceneWindow(W("front"), LEFT_MONITOR);
  });
  sim::WhenIdle([&] {
    note();
    // The other window moving, and the cursor's own location changes, change nothing.
    sim::MoveSceneWindow(W("other"), {2100, 100, 3000, 900});
    sim::RaiseEvent(EVENT_OBJECT_LOCATIONCHANGE, nullptr, OBJID_CURSOR, CHILDID_SELF);
  });
  sim::WhenIdle([&] {
    note();
    sim::SetForeground(W("other"));
  });
  sim::WhenIdle([&] {
    note();
    sim::SetForeground(W("front"));
  });
  sim::WhenIdle([&] {
    note();
    sim::DestroySceneWindow(W("front"));
  });
  sim::WhenIdle([&] {
    EXPECT_EQ(GetForegroundWindow(), W("other")) << "the next window is activated";
    note();
    CloseTavix();
  });
  EXPECT_EQ(RunTavix(), 0);
  EXPECT_EQ(quiet, (std::vector<bool>{true, false, true, true, false, true, false}));
  EXPECT_EQ(sim::WinEventHookCount(), 0) << "unhooked at exit";
}

// The icon shows the paused picture with the quiet's own tip; a menu pause and a full-screen
// quiet combine, the pause's tip shown while both hold and the menu's check the user's pause alone.
TEST_F(FullScreen, TheIconAndTipFollowAndAPauseCombinesWithIt) {
  Build(WS_VISIBLE | WS_POPUP, LEFT_MONITOR);
  std::vector<ShownIcon> shown;
  std::vector<bool> pauseChecked;
  auto note = [&] {
    shown.push_back(Icon());
    // The checks as the menu shows them when it opens.
    UpdateMenuChecks();
    pauseChecked.push_back((GetMenuState(g_hMenu, IDM_PAUSE, MF_BYCOMMAND) & MF_CHECKED) != 0);
  };
  sim::WhenIdle([&] {
    note();
    sim::SetForeground(W("front"));
  });
  sim::WhenIdle([&] {
    note();
    PostMessageA(MainWindow(), WM_SYSCOMMAND, IDM_PAUSE, 0);
  });
  sim::WhenIdle([&] {
    note();
    EXPECT_FALSE(Served(ON_RIGHT)) << "paused: the other monitor too";
    sim::SetForeground(W("other"));
  });
  sim::WhenIdle([&] {
    note();
    sim::SetForeground(W("front"));
    PostMessageA(MainWindow(), WM_SYSCOMMAND, IDM_PAUSE, 0);
  });
  sim::WhenIdle([&] {
    note();
    EXPECT_FALSE(Served(ON_LEFT));
    EXPECT_TRUE(Served(ON_RIGHT));
    sim::SetForeground(W("other"));
  });
  sim::WhenIdle([&] {
    note();
    CloseTavix();
  });
  EXPECT_EQ(RunTavix(), 0);
  EXPECT_EQ(shown, (std::vector<ShownIcon>{{IDI_IDLE, VERSION},
                                       {IDI_PAUSED, QUIET_TIP},
                                       {IDI_PAUSED, PAUSED_TIP},
                                       {IDI_PAUSED, PAUSED_TIP},
                                       {IDI_PAUSED, QUIET_TIP},
                                       {IDI_IDLE, VERSION}}));
  EXPECT_EQ(pauseChecked, (std::vector<bool>{false, false, true, true, false, false}));
}

// A hold of the virtual wheel on the monitor that goes quiet ends first, telling the tray; one on
// another monitor goes on.
TEST_F(FullScreen, AHoldOnTheQuietMonitorEndsFirst) {
  WritePrivateProfileStringA("COMMON", "5BtnExX1", "1", INI_PATH);
  Build(WS_VISIBLE | WS_POPUP, LEFT_MONITOR);
  const HookState& hook = InstalledHookState();
  std::vector<WheelPhase> phases;
  sim::WhenIdle([&] {
    sim::SetForeground(W("other"));
    EXPECT_TRUE(sim::Inject(WM_XBUTTONDOWN, ON_RIGHT, HighWord(XBUTTON1)).swallowed);
    sim::SetForeground(W("front"));
  });
  sim::WhenIdle([&] {
    phases.push_back(hook.virtualWheel.phase);
    EXPECT_TRUE(sim::Inject(WM_XBUTTONUP, ON_RIGHT, HighWord(XBUTTON1)).swallowed);
    sim::SetForeground(W("other"));
  });
  sim::WhenIdle([&] {
    EXPECT_TRUE(sim::Inject(WM_XBUTTONDOWN, ON_LEFT, HighWord(XBUTTON1)).swallowed);
    sim::SetForeground(W("front"));
  });
  sim::WhenIdle([&] {
    phases.push_back(hook.virtualWheel.phase);
    EXPECT_EQ(Icon().group, IDI_PAUSED) << "the release the end posts leaves the quiet's picture";
    // The trigger's release goes as its press went: swallowed, reaching no application alone.
    EXPECT_TRUE(sim::Inject(WM_XBUTTONUP, ON_LEFT, HighWord(XBUTTON1)).swallowed);
    CloseTavix();
  });
  EXPECT_EQ(RunTavix(), 0);
  EXPECT_EQ(phases, (std::vector<WheelPhase>{WheelPhase::Held, WheelPhase::Idle}));
}

// Off, nothing is watched and nothing is quiet; the settings dialog's OK turns the watch on and off.
TEST_F(FullScreen, TheFlagFromTheDialogStartsAndStopsTheWatch) {
  WritePrivateProfileStringA("COMMON", "FullScreenQuiet", "0", INI_PATH);
  Build(WS_VISIBLE | WS_POPUP, LEFT_MONITOR);
  std::vector<int> hooks;
  std::vector<bool> quiet;
  sim::WhenIdle([&] {
    hooks.push_back(sim::WinEventHookCount());
    sim::SetForeground(W("front"));
  });
  auto toggleFromTheDialog = [] {
    ChooseFromTrayMenu(IDM_SETTINGS);
    sim::WhenIdle([] { EXPECT_TRUE(sim::Click(OpenDialog(), IDC_FULLSCREENQUIET)); });
    sim::WhenIdle([] { EXPECT_TRUE(sim::Click(OpenDialog(), IDOK)); });
  };
  sim::WhenIdle([&] { quiet.push_back(IsFullScreenQuiet()); });
  toggleFromTheDialog();
  sim::WhenIdle([&] {
    hooks.push_back(sim::WinEventHookCount());
    // The menu made our window the foreground one; the game comes back in front.
    sim::SetForeground(W("front"));
  });
  sim::WhenIdle([&] { quiet.push_back(IsFullScreenQuiet()); });
  toggleFromTheDialog();
  sim::WhenIdle([&] {
    hooks.push_back(sim::WinEventHookCount());
    quiet.push_back(IsFullScreenQuiet());
    CloseTavix();
  });
  EXPECT_EQ(RunTavix(), 0);
  EXPECT_EQ(hooks, (std::vector<int>{0, 3, 0})) << "the foreground, the focus and the front window's process";
  EXPECT_EQ(quiet, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(GetPrivateProfileIntA("COMMON", "FullScreenQuiet", 9, INI_PATH), 0);
}

// Should the system not tell (the hooks could not be set; Wine 8 raises no event for a program
// coming in front), the watch's own check sees the window in front within its interval.
TEST_F(FullScreen, WithoutTheSystemsEventsTheWatchsCheckStillSeesTheWindowInFront) {
  Build(WS_VISIBLE | WS_POPUP, LEFT_MONITOR);
  sim::FailNext("SetWinEventHook", 2);
  std::vector<bool> quiet;
  sim::WhenIdle([&] {
    sim::SetForeground(W("front"));
    sim::AtTime(sim::Now() + 10, [&] { quiet.push_back(IsFullScreenQuiet()); });
    sim::AtTime(sim::Now() + FULL_SCREEN_CHECK_INTERVAL_MS + 10, [&] {
      quiet.push_back(IsFullScreenQuiet());
      EXPECT_FALSE(Served(ON_LEFT));
      CloseTavix();
    });
  });
  EXPECT_EQ(RunTavix(), 0);
  EXPECT_EQ(quiet, (std::vector<bool>{false, true}));
}

}  // namespace
