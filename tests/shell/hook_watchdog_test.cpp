// The hook kept for a long run: renewed after unlock and resume, and when the main window's
// check finds real input moving the mouse while the hook sees nothing of it, as after the system
// dropped the hook without a word; never renewed without such a cause, and no event lost on the way.
#include <functional>

#include "hook/mouse_hook.h"
#include "shell/hook_watchdog.h"
#include "shell/private_messages.h"
#include "shell_fixture.h"

namespace {

using namespace shell_test;

class HookWatchdog : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    AddEditor();
  }
  // An application under the cursor: its wheel events come back as posts when the hook works.
  // Beside it an elevated program, whose input the system never shows our hook, and a system
  // program that can't even be asked for its level.
  void AddEditor() {
    sim::AddProcess({.pid = 70, .exe = "admin.exe", .openable = false, .aboveUs = true,
                     .integrity = SECURITY_MANDATORY_HIGH_RID, .tokenReadable = false});
    sim::AddProcess({.pid = 80, .exe = "guarded.exe", .openable = false, .aboveUs = true,
                     .integrity = SECURITY_MANDATORY_SYSTEM_RID, .limitedOpenable = false});
    editor_ = scene::Scene({{50, "editor.exe"}},
                           {{"editor", "Editor", WS_VISIBLE, {0, 0, 400, 300}, nullptr, 50},
                            {"admin", "Admin", WS_VISIBLE, {500, 0, 900, 300}, nullptr, 70},
                            {"guarded", "Guarded", WS_VISIBLE, {1000, 0, 1400, 300}, nullptr, 80}})["editor"];
  }
  // The wheel turned once over the application: how often the application was posted it.
  int WheelPosts() {
    const int before = scene::CountPosts(editor_, WM_MOUSEWHEEL);
    sim::Inject(WM_MOUSEWHEEL, {100, 100}, scene::HighWord(WHEEL_DELTA));
    return scene::CountPosts(editor_, WM_MOUSEWHEEL) - before;
  }

  HWND editor_ = nullptr;
};

// What happens to the mouse, the hook and the session at a moment of the run.
struct Moment {
  DWORD at;
  std::function<void()> does;
};
Moment Move(DWORD at, LONG x) {
  return {at, [x] { sim::Inject(WM_MOUSEMOVE, {x, 50}); }};
}
// Another program moves the cursor (remote control, a game): no input, no hook call.
Moment Warp(DWORD at, LONG x) {
  return {at, [x] { sim::MoveCursorFromAnotherProgram({x, 50}); }};
}
Moment Drop(DWORD at) { return {at, sim::DropHooks}; }
Moment Fail(DWORD at, const char* api, int times) {
  return {at, [api, times] { sim::FailNext(api, times); }};
}
Moment Session(DWORD at, WPARAM event) {
  return {at, [event] { sim::ChangeSession(event); }};
}
Moment Power(DWORD at, WPARAM event) {
  return {at, [event] { sim::BroadcastPowerEvent(event); }};
}
// The user chooses the menu's pause item, pausing or resuming.
Moment Pause(DWORD at) {
  return {at, [] { PostMessageA(MainWindow(), WM_SYSCOMMAND, IDM_PAUSE, 0); }};
}

TEST_F(HookWatchdog, RenewedOnlyForACause) {
  static_assert(HOOK_CHECK_INTERVAL_MS == 3000, "the moments below are laid out for checks at 3 s, 6 s, 9 s");
  struct Case {
    const char* what;
    std::vector<Moment> moments;
    int installs;  // SetWindowsHookExA calls, start-up's included
    int hooks;     // installed at the end
    bool noHookAtStart = false;
  };
  const Case cases[] = {
      {"the hook sees every move: never renewed", {Move(1000, 10), Move(4000, 20), Move(7000, 30), Move(10000, 40)}, 1, 1},
      {"nothing moves: never renewed", {}, 1, 1},
      {"another program moves the cursor at every check: never renewed",
       {Warp(1000, 10), Warp(4000, 20), Warp(7000, 30), Warp(10000, 40)}, 1, 1},
      {"dropped, only another program moves the cursor: no input went by",
       {Drop(1000), Warp(2000, 10), Warp(5000, 20)}, 1, 0},
      {"dropped, the mouse moved twice before a check: renewed once", {Drop(1000), Move(2000, 10), Move(2500, 20)}, 2, 1},
      {"dropped, the mouse moves: back at the next check", {Drop(1000), Move(2000, 10)}, 2, 1},
      {"dropped, the mouse still: nothing shows it yet", {Drop(1000)}, 1, 0},
      {"no hook at start-up: installed once the mouse moves", {Move(1000, 10)}, 2, 1, true},
      {"the cursor unreadable for two checks: renewed at the third",
       {Drop(1000), Move(2000, 10), Fail(2500, "GetCursorPos", 2)}, 2, 1},
      {"the renewal fails: tried again after the next move",
       {Drop(1000), Move(2000, 10), Fail(2500, "SetWindowsHookExA", 1), Move(4000, 20)}, 3, 1},
      {"unlock: renewed", {Session(1000, WTS_SESSION_UNLOCK)}, 2, 1},
      {"lock: not renewed", {Session(1000, WTS_SESSION_LOCK)}, 1, 1},
      {"resume: renewed", {Power(1000, PBT_APMRESUMEAUTOMATIC)}, 2, 1},
      {"suspend: not renewed", {Power(1000, PBT_APMSUSPEND)}, 1, 1},
      {"paused, dropped, the mouse moves: left alone", {Pause(500), Drop(1000), Move(2000, 10)}, 1, 0},
      {"dropped while paused, resumed: back at the first check after a move",
       {Pause(500), Drop(1000), Move(2000, 10), Pause(4500), Move(5000, 20)}, 2, 1},
      {"paused, unlock: renewed all the same", {Pause(500), Session(1000, WTS_SESSION_UNLOCK), Pause(2000)}, 2, 1},
      {"the mouse moves over an elevated program's window, which the hook never sees: never renewed",
       {Move(1000, 600), Move(4000, 610), Move(7000, 620), Move(10000, 630)}, 1, 1},
      {"over a window whose process can't be asked at all: never renewed",
       {Move(1000, 1100), Move(4000, 1110), Move(7000, 1120)}, 1, 1},
      {"dropped while over an elevated window: renewed once the mouse moves where the hook would see it",
       {Drop(1000), Move(2000, 600), Move(4000, 20)}, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sim::Reset();
    AddEditor();
    if (c.noHookAtStart) sim::FailNext("SetWindowsHookExA");
    for (const Moment& m : c.moments) sim::AtTime(m.at, m.does);
    int calls = 0, hooks = 0;
    sim::AtTime(11000, [&] {
      calls = sim::Calls("SetWindowsHookExA");
      hooks = sim::InstalledHookCount();
      EXPECT_EQ(WheelPosts(), c.hooks) << "the wheel goes through the hook exactly as often as it is there";
      CloseTavix();
    });
    EXPECT_EQ(RunTavix(), 0);
    EXPECT_EQ(calls, c.installs);
    EXPECT_EQ(hooks, c.hooks);
    EXPECT_EQ(sim::InstalledHookCount(), 0) << "nothing left behind";
  }
}

// The trigger's release may have gone to the elevated window the mouse went on to: the check that
// finds input the hook never saw there ends the hold instead of renewing.
TEST_F(HookWatchdog, InputGoneToAnElevatedWindowEndsAHoldAndRenewsNothing) {
  WritePrivateProfileStringA("COMMON", "5BtnExX1", "1", INI_PATH);
  auto trayGroup = [] { return sim::TrayIcons().empty() ? 0 : GroupOf(sim::TrayIcons()[0].icon); };
  sim::AtTime(1000, [] { EXPECT_TRUE(sim::Inject(WM_XBUTTONDOWN, {100, 100}, scene::HighWord(XBUTTON1)).swallowed); });
  sim::AtTime(1001, [&] { EXPECT_EQ(trayGroup(), 102) << "held"; });
  sim::AtTime(2000, [] { sim::Inject(WM_MOUSEMOVE, {600, 50}); });
  sim::AtTime(4000, [] { sim::Inject(WM_MOUSEMOVE, {610, 50}); });
  sim::AtTime(5999, [&] { EXPECT_EQ(trayGroup(), 102) << "the check at 3 s saw the hook's own event"; });
  int installs = 0;
  sim::AtTime(6001, [&] {
    EXPECT_EQ(trayGroup(), 112) << "let go";
    installs = sim::Calls("SetWindowsHookExA");
    CloseTavix();
  });
  EXPECT_EQ(RunTavix(), 0);
  EXPECT_EQ(installs, 1);
}

TEST_F(HookWatchdog, ADroppedHookIsBackAtTheNextCheck) {
  sim::AtTime(1000, sim::DropHooks);
  sim::AtTime(4000, [] { sim::Inject(WM_MOUSEMOVE, {10, 10}); });
  sim::AtTime(5999, [] { EXPECT_EQ(sim::InstalledHookCount(), 0) << "the check at 3 s saw no move"; });
  sim::AtTime(6000, [] {});
  sim::AtTime(6001, [&] {
    EXPECT_EQ(sim::InstalledHookCount(), 1);
    EXPECT_EQ(WheelPosts(), 1);
    CloseTavix();
  });
  EXPECT_EQ(RunTavix(), 0);
}

// The fresh hook comes before the old one goes, so that every event meets a hook, and while both
// are there no event comes: each event is handled once.
TEST_F(HookWatchdog, TheHandOverLosesAndDoublesNoEvent) {
  std::size_t from = 0;
  sim::AtTime(1000, [&] {
    EXPECT_EQ(WheelPosts(), 1);
    from = sim::CallTrace().size();
    sim::ChangeSession(WTS_SESSION_UNLOCK);
  });
  sim::AtTime(1001, [&] {
    std::vector<std::string> handOver;
    for (std::size_t i = from; i < sim::CallTrace().size(); ++i) {
      const sim::CallRecord& r = sim::CallTrace()[i];
      if (r.api == "SetWindowsHookExA" || r.api == "UnhookWindowsHookEx")
        handOver.push_back(r.api + " with " + std::to_string(r.hooks) + " installed");
    }
    EXPECT_EQ(handOver, (std::vector<std::string>{"SetWindowsHookExA with 1 installed",
                                                  "UnhookWindowsHookEx with 2 installed"}));
    EXPECT_EQ(WheelPosts(), 1);
    CloseTavix();
  });
  EXPECT_EQ(RunTavix(), 0);
}

// The session's events come from a library an older system lacks, which must not keep Tavix
// from starting; what it loads it lets go again.
TEST_F(HookWatchdog, SessionEventsWhereTheSystemHasThem) {
  struct Case {
    const char* what;
    std::function<void()> system;
    int installs;
  } cases[] = {
      {"the library is there", [] {}, 2},
      {"no such library", [] { sim::RemoveLibrary("wtsapi32.dll"); }, 1},
      // Asked for again every 2 s: refused at 0 and 2 s, granted at 4 s, before the unlock.
      {"its service not ready at first", [] { sim::FailNext("WTSRegisterSessionNotification", 2); }, 2},
      {"its service never ready", [] { sim::FailNext("WTSRegisterSessionNotification", 1000); }, 1},
      {"a stranger's library of its name beside Tavix.exe",
       [] { sim::WriteFile("C:\\Program Files\\Tavix\\wtsapi32.dll", "MZ"); }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sim::Reset();
    c.system();
    sim::AtTime(5000, [] { sim::ChangeSession(WTS_SESSION_UNLOCK); });
    int installs = 0;
    sim::AtTime(6000, [&] {
      installs = sim::Calls("SetWindowsHookExA");
      CloseTavix();
    });
    EXPECT_EQ(RunTavix(), 0);
    EXPECT_EQ(installs, c.installs);
    EXPECT_EQ(sim::LibraryLoads("wtsapi32.dll"), 0);
  }
}

}  // namespace
