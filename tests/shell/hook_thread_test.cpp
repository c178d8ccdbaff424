// The hook on a thread of its own: while the main thread saves on a slow disk, opens a dialog or
// fills a list, every mouse event is answered at its own time and the hook stays; what the main
// thread asks of the hook comes in order; and at exit the hook goes before the threads are joined
// and the section is closed.
#include <algorithm>

#include "resources/association_dialog_ids.h"
#include "resources/settings_dialog_ids.h"
#include "shell/private_messages.h"
#include "shell/program_state.h"
#include "shell_fixture.h"

namespace {

using namespace shell_test;
using scene::HighWord;

constexpr DWORD EDITOR_PID = 50;
constexpr POINT IN_EDITOR{100, 100};
// Each disk call of a save takes this long: the settings dialog's OK, some hundred calls, then
// takes several seconds, as on a disk an antivirus scans or a folder synchronised to the cloud.
constexpr DWORD SLOW_DISK_CALL_MS = 50;

class HookThread : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    editor_ = scene::Scene({{EDITOR_PID, "editor.exe"}},
                           {{"editor", "Editor", WS_VISIBLE | WS_VSCROLL, {0, 0, 400, 300}, nullptr, EDITOR_PID}})["editor"];
  }
  HWND editor_ = nullptr;
};

// Events injected every `every` ms for `count` times from the step that calls it, each noting how
// long the system held it for the hook.
struct Flow {
  std::vector<DWORD> waits;
  DWORD Longest() const { return waits.empty() ? 0 : *std::max_element(waits.begin(), waits.end()); }
};
void FlowFrom(DWORD from, DWORD every, int count, Flow& flow, std::function<void(int)> event) {
  for (int k = 0; k < count; ++k)
    sim::AtTime(from + every * static_cast<DWORD>(k), [&flow, event, k] {
      const DWORD at = sim::Now();
      event(k);
      flow.waits.push_back(sim::Now() - at);
    });
}

// The settings dialog's OK on a slow disk. With the hook on its own thread no event waits and
// the hook stays; with it on the main thread (no thread could be made) the first event waits
// out the system's time-out and the system drops the hook, as Windows does.
TEST_F(HookThread, ASlowSaveHoldsNoInputAndCostsNoHook) {
  struct Case {
    const char* what;
    int failedThreads;  // CreateThread calls that fail
    DWORD longestWait;
    int hooksDuringSave;
  } cases[] = {
      {"the hook on its own thread", 0, 0, 1},
      {"no thread for it: the hook on the main thread", 2, 1000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    if (c.failedThreads > 0) sim::FailNext("CreateThread", c.failedThreads);
    Flow flow;
    int hooksDuringSave = -1;
    bool savingAfter3s = false;
    ChooseFromTrayMenu(IDM_SETTINGS);
    sim::WhenIdle([&] {
      EXPECT_TRUE(sim::Click(OpenDialog(), IDC_VWHEEL));
      const DWORD ok = sim::Now();
      sim::SetDiskCallDuration(SLOW_DISK_CALL_MS);
      FlowFrom(ok + 10, 100, 40, flow, [](int k) { sim::Inject(WM_MOUSEMOVE, {10 + k, 50}); });
      sim::AtTime(ok + 3000, [&] {
        hooksDuringSave = sim::InstalledHookCount();
        savingAfter3s = g_hDialog != nullptr;
      });
      sim::AtTime(ok + 8000, [] {
        sim::SetDiskCallDuration(0);
        CloseTavix();
      });
      EXPECT_TRUE(sim::Click(sim::CurrentDialog(), IDOK));
    });
    EXPECT_EQ(RunTavix(), 0);
    EXPECT_TRUE(savingAfter3s) << "the save takes longer than 3 s";
    EXPECT_EQ(flow.waits.size(), 40u);
    EXPECT_EQ(flow.Longest(), c.longestWait);
    EXPECT_EQ(hooksDuringSave, c.hooksDuringSave);
    EXPECT_EQ(GetPrivateProfileIntA("COMMON", "5BtnExX1", -1, INI_PATH), 1) << "the file is saved";
    TearDown();
  }
}

// A reversed wheel over XAML content while the settings are saved: the hook hands it over to a
// thread that waits on no dialog and no disk, which injects it at once.
TEST_F(HookThread, AReversedWheelOverXamlContentIsInjectedAtOnceDuringASlowSave) {
  WritePrivateProfileStringA("DEF00", "ReverseV", "1", INI_PATH);
  scene::Scene s({{60, "ApplicationFrameHost.exe"}, {61, "Calculator.exe"}},
                 // Clear of the settings dialog, which stays open while it saves.
                 {{"frame", "ApplicationFrameWindow", WS_VISIBLE, {1300, 600, 1900, 1000}, nullptr, 60},
                  {"core", "Windows.UI.Core.CoreWindow", WS_VISIBLE | WS_CHILD, {1300, 632, 1900, 1000}, "frame", 61}});
  const POINT inCore{1600, 800};
  ChooseFromTrayMenu(IDM_SETTINGS);
  sim::WhenIdle([&] {
    EXPECT_TRUE(sim::Click(OpenDialog(), IDC_VWHEEL));
    const DWORD ok = sim::Now();
    sim::SetDiskCallDuration(SLOW_DISK_CALL_MS);
    sim::AtTime(ok + 1000, [&] {
      SetCursorPos(inCore.x, inCore.y);
      sim::ClearLog();
      EXPECT_TRUE(sim::Inject(WM_MOUSEWHEEL, inCore, HighWord(WHEEL_DELTA)).swallowed);
    });
    sim::AtTime(ok + 1001, [&] {
      EXPECT_NE(g_hDialog, nullptr) << "still saving";
      std::vector<sim::LogEntry> input;
      for (const sim::LogEntry& e : sim::Log())
        if (e.what == sim::Effect::Input) input.push_back(e);
      EXPECT_EQ(input, (std::vector<sim::LogEntry>{{sim::Effect::Input, s["core"], WM_MOUSEWHEEL,
                                                    HighWord(-WHEEL_DELTA), scene::PointParam(inCore.x, inCore.y)}}));
    });
    sim::AtTime(ok + 8000, [] {
      sim::SetDiskCallDuration(0);
      CloseTavix();
    });
    EXPECT_TRUE(sim::Click(sim::CurrentDialog(), IDOK));
  });
  EXPECT_EQ(RunTavix(), 0);
  EXPECT_EQ(sim::Calls("SendInput"), 1);
}

// The association dialog's OK writes the table and reads it back from a slow disk while the wheel
// turns over an application the table gives definition 3 (line scrolls): the hook sees the whole
// old table or the whole new one, so every turn scrolls lines, none comes as a plain wheel.
TEST_F(HookThread, TheHookNeverSeesAHalfWrittenApplicationTable) {
  WritePrivateProfileStringA("DEF03", "VScroll", "1", INI_PATH);
  for (const char* app : {"ALPHA.EXE", "BETA.EXE", "EDITOR.EXE", "GAMMA.EXE"})
    WritePrivateProfileStringA("APPENTRY", app, "3", INI_PATH);
  Flow flow;
  int lines = 0, wheels = 0;
  ChooseFromTrayMenu(IDM_ASSOCIATE);
  sim::WhenIdle([&] {
    OpenDialog();
    const DWORD ok = sim::Now();
    sim::SetDiskCallDuration(SLOW_DISK_CALL_MS);
    FlowFrom(ok + 5, 20, 100, flow, [&](int) {
      const int linesBefore = scene::CountPosts(editor_, WM_VSCROLL);
      const int wheelsBefore = scene::CountPosts(editor_, WM_MOUSEWHEEL);
      sim::Inject(WM_MOUSEWHEEL, IN_EDITOR, HighWord(WHEEL_DELTA));
      lines += scene::CountPosts(editor_, WM_VSCROLL) - linesBefore;
      wheels += scene::CountPosts(editor_, WM_MOUSEWHEEL) - wheelsBefore;
    });
    sim::AtTime(ok + 6000, [] {
      sim::SetDiskCallDuration(0);
      CloseTavix();
    });
    EXPECT_TRUE(sim::Click(sim::CurrentDialog(), IDOK));
  });
  EXPECT_EQ(RunTavix(), 0);
  EXPECT_EQ(flow.Longest(), 0u);
  EXPECT_EQ(wheels, 0) << "a turn saw the application without its definition";
  EXPECT_GE(lines, 100) << "every turn scrolled lines";
}

// What the main thread asks of the hook, sent while events flow, applies from the hook's next
// event on, in the order asked: the pause ends a hold at once, a resume lets the next press start
// one, and a renewal ends the hold of the old hook, the fresh one serving what follows.
TEST_F(HookThread, RequestsSentWhileEventsFlowTakeEffectInOrder) {
  WritePrivateProfileStringA("COMMON", "5BtnExX1", "1", INI_PATH);
  auto pause = [] { PostMessageA(MainWindow(), WM_SYSCOMMAND, IDM_PAUSE, 0); };
  auto press = [] { return sim::Inject(WM_XBUTTONDOWN, IN_EDITOR, HighWord(XBUTTON1)).swallowed; };
  auto move = [] { return sim::Inject(WM_MOUSEMOVE, {IN_EDITOR.x, IN_EDITOR.y + 3}).swallowed; };
  struct Moment {
    DWORD at;
    std::function<void()> asks;  // what the main thread is asked, just before the event
    std::function<bool()> event;
    bool swallowed;  // held moves are taken by the virtual wheel
    const char* what;
  };
  const Moment moments[] = {
      {100, nullptr, press, true, "the trigger starts a hold"},
      {110, nullptr, move, true, "held"},
      {120, pause, move, false, "paused: passed on, the hold ended"},
      {130, nullptr, press, false, "paused: the trigger passed on too"},
      {140, pause, move, false, "resumed: no hold to take the move"},
      {150, nullptr, press, true, "resumed: the trigger starts a hold again"},
      {160, [] { sim::ChangeSession(WTS_SESSION_UNLOCK); }, move, false, "renewed: the hold ended with the old hook"},
      {170, nullptr, press, true, "the fresh hook starts a hold"},
      {180, nullptr, move, true, "held by the fresh hook"},
  };
  std::vector<bool> outcomes;
  for (const Moment& m : moments) {
    if (m.asks) sim::AtTime(m.at - 1, m.asks);
    sim::AtTime(m.at, [&outcomes, &m] { outcomes.push_back(m.event()); });
  }
  int installs = 0;
  sim::AtTime(1000, [&] {
    installs = sim::Calls("SetWindowsHookExA");
    CloseTavix();
  });
  EXPECT_EQ(RunTavix(), 0);
  ASSERT_EQ(outcomes.size(), std::size(moments));
  for (std::size_t i = 0; i < outcomes.size(); ++i) EXPECT_EQ(outcomes[i], moments[i].swallowed) << moments[i].what;
  EXPECT_EQ(installs, 2);
}

// A pause in the middle of a smooth notch's glide: the hook's thread, asked by the menu's command,
// posts the glide's rest at once, so the application has the whole notch when the pause is taken.
TEST_F(HookThread, APauseMidGlidePostsTheRestAtOnce) {
  LONG beforePause = 0, atPause = 0;
  auto sum = [this] {
    LONG total = 0;
    for (const sim::WheelMessage& m : sim::WheelMessages(editor_)) total += m.delta;
    return total;
  };
  sim::AtTime(100, [this] {
    sim::ReadWheelAs(editor_, sim::WheelReading::AddsDeltas);
    // As another program may write the running section (the settings file has no key for it yet).
    g_shared->Defs[0].DefFlags |= DF_SMOOTH;
    sim::Inject(WM_MOUSEWHEEL, IN_EDITOR, HighWord(WHEEL_DELTA));
  });
  sim::AtTime(120, [&] {
    beforePause = sum();
    PostMessageA(MainWindow(), WM_SYSCOMMAND, IDM_PAUSE, 0);
  });
  sim::AtTime(121, [&] {
    atPause = sum();
    CloseTavix();
  });
  EXPECT_EQ(RunTavix(), 0);
  EXPECT_LT(beforePause, WHEEL_DELTA) << "still gliding";
  EXPECT_EQ(atPause, WHEEL_DELTA);
}

// Closing Tavix while the virtual wheel is held: the hook goes first and the hold with it, both
// threads end and are joined, and only then does the section close; nothing is left behind, and
// the trigger's release reaches the system like any event without a hook.
TEST_F(HookThread, ExitDuringAHoldRemovesTheHookThenJoinsThenClosesTheSection) {
  WritePrivateProfileStringA("COMMON", "5BtnExX1", "1", INI_PATH);
  std::size_t closing = 0;
  std::vector<DWORD> threadsWhileRunning;
  sim::AtTime(100, [&] {
    EXPECT_TRUE(sim::Inject(WM_XBUTTONDOWN, IN_EDITOR, HighWord(XBUTTON1)).swallowed);
    threadsWhileRunning = sim::OwnThreads();
    closing = sim::CallTrace().size();
    CloseTavix();
  });
  EXPECT_EQ(RunTavix(), 0);
  EXPECT_EQ(threadsWhileRunning.size(), 3u) << "the main thread, the hook's and the hand-over thread";
  EXPECT_EQ(sim::OwnThreads(), std::vector<DWORD>{GetCurrentThreadId()});
  std::vector<std::string> order;
  for (std::size_t i = closing; i < sim::CallTrace().size(); ++i) {
    const sim::CallRecord& r = sim::CallTrace()[i];
    if (r.api == "UnhookWindowsHookEx" || r.api == "WaitForSingleObject" || r.api == "UnmapViewOfFile")
      if (order.empty() || order.back() != r.api) order.push_back(r.api);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"WaitForSingleObject", "UnhookWindowsHookEx", "UnmapViewOfFile",
                                             "WaitForSingleObject", "UnmapViewOfFile"}))
      << "the hook thread asked to stop and waited for: the hook and its view go; the hand-over thread "
         "waited for; then the shell's view";
  EXPECT_EQ(sim::InstalledHookCount(), 0);
  EXPECT_EQ(sim::OpenHandleCount(), 0);
  EXPECT_EQ(sim::MappedViewCount(), 0);
  EXPECT_FALSE(sim::Inject(WM_XBUTTONUP, IN_EDITOR, HighWord(XBUTTON1)).swallowed);
}

// The hook thread runs above normal priority; the thread that waits for applications does not.
TEST_F(HookThread, OnlyTheHookThreadRunsAboveNormal) {
  std::vector<int> priorities;
  sim::AtTime(100, [&] {
    for (DWORD tid : sim::OwnThreads()) priorities.push_back(sim::ThreadPriorityOf(tid));
    CloseTavix();
  });
  EXPECT_EQ(RunTavix(), 0);
  EXPECT_EQ(priorities, (std::vector<int>{THREAD_PRIORITY_NORMAL, THREAD_PRIORITY_NORMAL, THREAD_PRIORITY_HIGHEST}));
}

}  // namespace
