// The hook's frame: entry conditions, the per-event section, the X button swap and the lookup.
#include <cstdio>
#include <cstring>
#include <string>

#include "hook/module_name.h"
#include "hook/mouse_hook.h"
#include "hook_steps.h"
#include "open_resources.h"
#include "scene.h"

namespace {

using scene::HighWord;
using scene::PassedOnUnchanged;

constexpr DWORD EDITOR_PID = 10, OTHER_PID = 20, LOCKED_PID = 30;
constexpr POINT IN_PANE{50, 50};
constexpr POINT IN_LOCKED{600, 100};

class Spine : public scene::SimTest {};

scene::Scene EditorScene() {
  return scene::Scene(
      {{EDITOR_PID, "Editor.exe"}, {OTHER_PID, "other.EXE"}, {LOCKED_PID, "secret.exe", false}},
      {{"editor", "EditorFrame", WS_VISIBLE, {0, 0, 400, 300}, nullptr, EDITOR_PID},
       {"pane", "Pane", WS_VISIBLE | WS_CHILD, {10, 10, 200, 200}, "editor", OTHER_PID},
       {"locked", "Locked", WS_VISIBLE, {500, 0, 700, 200}, nullptr, LOCKED_PID}});
}

TEST_F(Spine, MalformedCallsPassOnWithoutOpeningTheSection) {
  scene::Running running;
  EditorScene();
  MSLLHOOKSTRUCT rec{IN_PANE, HighWord(XBUTTON1), 0, 0, 0};
  running.settings().CommonFlags = CF_XSWAP;
  const int opensBefore = sim::Calls("OpenFileMappingA");
  for (int code : {-1, -100, 1, 3}) {
    sim::CallFirstHook(code, WM_XBUTTONDOWN, reinterpret_cast<LPARAM>(&rec));
    EXPECT_EQ(rec.mouseData, HighWord(XBUTTON1)) << "code " << code;
  }
  sim::CallFirstHook(HC_ACTION, WM_XBUTTONDOWN, 0);
  EXPECT_EQ(sim::Calls("OpenFileMappingA"), opensBefore);
}

TEST_F(Spine, WithoutTheSectionEveryEventPassesOnUnchanged) {
  ASSERT_TRUE(InstallMouseHook(nullptr));
  EditorScene();
  for (UINT msg : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_MOUSEWHEEL, WM_MOUSEHWHEEL, WM_XBUTTONDOWN, WM_XBUTTONUP}) {
    const DWORD data = HighWord(XBUTTON1) | 0x12;
    EXPECT_TRUE(PassedOnUnchanged(sim::Inject(msg, IN_PANE, data), msg, IN_PANE, data)) << msg;
  }
  EXPECT_TRUE(sim::Log().empty());
  EXPECT_TRUE(RemoveMouseHook());
}

// The hook maps its view once, as it is installed: a failed map (of the record, and then of its
// first layout) leaves it without one, and nothing open.
TEST_F(Spine, AFailedMapClosesTheSectionHandle) {
  scene::Running running;
  EditorScene();
  running.settings().CommonFlags = CF_XSWAP;
  ASSERT_TRUE(RemoveMouseHook());
  const scene::OpenResources before = scene::OpenResources::Now();
  sim::FailNext("MapViewOfFile", 2);
  ASSERT_TRUE(InstallMouseHook(nullptr));
  const sim::InjectResult r = sim::Inject(WM_XBUTTONDOWN, IN_PANE, HighWord(XBUTTON1));
  EXPECT_TRUE(PassedOnUnchanged(r, WM_XBUTTONDOWN, IN_PANE, HighWord(XBUTTON1)));
  EXPECT_EQ(scene::OpenResources::Now(), before);
}

// The view is the hook's for its life: one view while it is installed, kept over a reinstall,
// none once it is removed; and events read the record as it is now.
TEST_F(Spine, TheViewIsMappedOnceForTheHooksLife) {
  scene::Running running;
  scene::Scene s = EditorScene();
  const int views = sim::MappedViewCount();
  const int opens = sim::Calls("OpenFileMappingA");
  for (int k = 0; k < 5; ++k) sim::Inject(WM_MOUSEWHEEL, IN_PANE, HighWord(120));
  EXPECT_EQ(sim::Calls("OpenFileMappingA"), opens);
  EXPECT_EQ(sim::Calls("MapViewOfFile"), 2) << "the test's own view and the hook's";
  running.settings().CommonFlags = CF_XSWAP;
  sim::ClearLog();
  sim::Inject(WM_XBUTTONDOWN, IN_PANE, HighWord(XBUTTON1));
  EXPECT_TRUE(s.Matches({{sim::Effect::Post, "pane", WM_XBUTTONDOWN, HighWord(XBUTTON2) | MK_XBUTTON2, scene::PointParam(40, 40)},
                         {sim::Effect::Foreground, "editor", 0, 0, 0}}))
      << "the swap set after the hook was installed applies from the next event";
  ASSERT_TRUE(RenewMouseHook(nullptr));
  EXPECT_EQ(sim::MappedViewCount(), views);
  ASSERT_TRUE(RemoveMouseHook());
  EXPECT_EQ(sim::MappedViewCount(), views - 1);
  ASSERT_TRUE(InstallMouseHook(nullptr));
}

// Over a window whose process can't be opened the event passes on carrying only the swap, so
// the next hook shows exactly what the swap did.
TEST_F(Spine, XButtonSwap) {
  scene::Running running;
  EditorScene();
  struct Case {
    DWORD flags;
    UINT msg;
    DWORD in, out;
  } cases[] = {
      {CF_XSWAP, WM_XBUTTONDOWN, HighWord(1) | 0xBEEF, HighWord(2) | 0xBEEF},
      // Its release goes on as the press went, though the swap was turned off meanwhile.
      {0, WM_XBUTTONUP, HighWord(1) | 0x0001, HighWord(2) | 0x0001},
      // A release whose press the hook never saw reaches the next hook as it came.
      {CF_XSWAP, WM_XBUTTONUP, HighWord(2) | 0x0001, HighWord(2) | 0x0001},
      {CF_XSWAP, WM_XBUTTONDBLCLK, HighWord(1), HighWord(2)},
      {CF_XSWAP, WM_XBUTTONDOWN, HighWord(3) | 0x55, HighWord(3) | 0x55},
      {CF_XSWAP, WM_XBUTTONDOWN, HighWord(0), HighWord(0)},
      {CF_XSWAP, WM_XBUTTONDOWN, HighWord(0x8001), HighWord(0x8001)},
      {CF_XSWAP, WM_MOUSEWHEEL, HighWord(1), HighWord(1)},
      {CF_XSWAP, WM_LBUTTONDOWN, HighWord(2), HighWord(2)},
      {0, WM_XBUTTONDOWN, HighWord(1), HighWord(1)},
  };
  for (const Case& c : cases) {
    running.settings().CommonFlags = c.flags;
    const sim::InjectResult r = sim::Inject(c.msg, IN_LOCKED, c.in);
    EXPECT_TRUE(PassedOnUnchanged(r, c.msg, IN_LOCKED, c.out)) << std::hex << "msg " << c.msg << " in " << c.in;
    ASSERT_TRUE(r.received);
    EXPECT_EQ(r.received->rec.mouseData, c.in) << std::hex << "the application gets the button pressed, msg " << c.msg;
  }
}

// 148 double-byte characters and ".exe": 300 bytes, more than the hook's buffer. Every trail
// byte is 0x61, a lower-case 'a' if it were read alone.
std::string LongKanaName() {
  std::string name;
  for (int k = 0; k < 148; ++k) name += "ヂ";
  return name + ".exe";
}

// What the hook's 256-byte buffer holds of it: 127 whole characters and the next one's first byte.
std::string CutKanaName() {
  std::string name;
  for (int k = 0; k < 127; ++k) name += "ヂ";
  return name + '\x83';
}

// The desktop window belongs to the system's own process, which can't be opened, like the
// locked application's: there the hook leaves every event alone, the virtual wheel's trigger too.
TEST_F(Spine, OverTheDesktopAndAWindowOfALockedProcessEventsPassOn) {
  scene::Running running;
  EditorScene();
  running.settings().CommonFlags = CF_5BTNEXX1 | CF_WHEELEXT;
  sim::SetMiddleButtonDown(true);
  const POINT overDesktop{1500, 900};
  ASSERT_EQ(WindowFromPoint(overDesktop), GetDesktopWindow());
  for (POINT pt : {overDesktop, IN_LOCKED})
    for (UINT msg : {WM_MOUSEWHEEL, WM_MOUSEHWHEEL, WM_XBUTTONDOWN, WM_MOUSEMOVE, WM_XBUTTONUP, WM_LBUTTONDOWN}) {
      const DWORD data = HighWord(XBUTTON1) | 0x3;
      const sim::InjectResult r = sim::Inject(msg, pt, data);
      EXPECT_TRUE(PassedOnUnchanged(r, msg, pt, data)) << std::hex << "msg " << msg << " at " << std::dec << pt.x;
    }
  EXPECT_TRUE(sim::Log().empty()) << "nothing posted, no tray state, no cursor pinned";
}

TEST_F(Spine, WindowModuleName) {
  const std::string longName = LongKanaName();
  scene::Scene s(
      {{1, "notepad.exe"}, {2, "Locked.exe", false}, {3, "nomods.exe", true, false},
       {4, "noname.exe", true, true, false}, {5, "\x83\x61\x83\x62z.exe"}, {6, "VeryLongName.exe"},
       {7, "explorer.exe", true, true, true, 64}, {8, "Admin64.exe", false, true, true, 64},
       {9, longName.c_str()}, {10, longName.c_str(), true, true, true, 64}},
      {{"notepad", "N", WS_VISIBLE, {0, 0, 10, 10}, nullptr, 1},
       {"child", "C", WS_VISIBLE | WS_CHILD, {0, 0, 5, 5}, "notepad", 6},
       {"grandchild", "G", WS_VISIBLE | WS_CHILD, {0, 0, 2, 2}, "child", 6},
       {"locked", "L", WS_VISIBLE, {0, 0, 10, 10}, nullptr, 2},
       {"nomods", "M", WS_VISIBLE, {0, 0, 10, 10}, nullptr, 3},
       {"noname", "B", WS_VISIBLE, {0, 0, 10, 10}, nullptr, 4},
       {"kana", "K", WS_VISIBLE, {0, 0, 10, 10}, nullptr, 5},
       {"x64", "E", WS_VISIBLE, {0, 0, 10, 10}, nullptr, 7},
       {"admin64", "A", WS_VISIBLE, {0, 0, 10, 10}, nullptr, 8},
       {"kanalong", "KL", WS_VISIBLE, {0, 0, 10, 10}, nullptr, 9},
       {"kanalong64", "KL", WS_VISIBLE, {0, 0, 10, 10}, nullptr, 10}});
  const std::string cutName = CutKanaName();
  struct Case {
    const char* window;
    const char* name;  // null: the hook passes the window's events on
  } cases[] = {
      {"notepad", "NOTEPAD.EXE"},
      {"child", "NOTEPAD.EXE"},          // judged by the parent's process
      {"grandchild", "VERYLONGNAME.EXE"},  // only one step up
      {"locked", nullptr},
      {"nomods", "NOMODS.EXE"},  // from the image's path
      {"noname", ""},
      {"kana", "\x83\x61\x83\x62Z.EXE"},  // trail bytes are not letters
      {"x64", "EXPLORER.EXE"},  // a 64-bit process: its module list is out of our reach
      {"admin64", nullptr},
      {"kanalong", cutName.c_str()},  // the cut name comes back unterminated
      {"kanalong64", cutName.c_str()},
  };
  RememberedNames names;
  for (const Case& c : cases) {
    const char* name = GetWindowModuleName(names, s[c.window]);
    if (c.name == nullptr) {
      EXPECT_EQ(name, nullptr) << c.window;
      continue;
    }
    ASSERT_NE(name, nullptr) << c.window;
    EXPECT_EQ(std::string(name), c.name) << c.window;
  }
  EXPECT_EQ(GetWindowModuleName(names, nullptr), nullptr);
  EXPECT_EQ(scene::OpenResources::Now(), (scene::OpenResources{0, 0}));
}

// The table's definition reaches the windows of a 64-bit application from either build, and
// those of one whose name fills the table's whole field.
TEST_F(Spine, DefinitionsOfApplicationsOfEitherBitness) {
  const std::string longName = LongKanaName();
  const std::string cutName = CutKanaName();
  struct Case {
    const char* what;
    int ownBits;
    int processBits;
    const char* exe;
    const char* entry;  // the table's spelling
  } cases[] = {
      {"32-bit application, 32-bit build", 32, 32, "app.exe", "APP.EXE"},
      {"64-bit application, 32-bit build", 32, 64, "app.exe", "APP.EXE"},
      {"64-bit application, 64-bit build", 64, 64, "app.exe", "APP.EXE"},
      {"32-bit application, 64-bit build", 64, 32, "app.exe", "APP.EXE"},
      {"a 300-byte name", 32, 32, longName.c_str(), cutName.c_str()},
      {"a 300-byte name, 64-bit application", 32, 64, longName.c_str(), cutName.c_str()},
  };
  for (const Case& c : cases) {
    sim::Reset();
    sim::SetOwnBits(c.ownBits);
    scene::Running running;
    scene::FillDefaults(running.settings());
    scene::Scene s({{1, c.exe, true, true, true, c.processBits}},
                   {{"app", "App", WS_VISIBLE, {0, 0, 400, 300}, nullptr, 1}});
    SharedSettings& record = running.settings();
    record.AppCount = 1;
    record.Apps[0].DefIndex = 3;
    std::snprintf(record.Apps[0].Module, sizeof record.Apps[0].Module, "%s", c.entry);
    record.Defs[3].DefFlags = DF_REVERSEV;
    sim::Inject(WM_MOUSEWHEEL, {100, 100}, HighWord(120));
    EXPECT_TRUE(s.Matches({{sim::Effect::Post, "app", WM_MOUSEWHEEL, HighWord(-120), scene::PointParam(100, 100)}}))
        << c.what;
  }
}

TEST_F(Spine, LookupUsesTheWindowUnderThePointOrTheAnchorWhileHeld) {
  scene::Running running;
  scene::Scene s = EditorScene();
  running.settings().CommonFlags = CF_5BTNEXX1;
  const VirtualWheelState idle{};
  const VirtualWheelState held{.phase = WheelPhase::Held, .trigger = XBUTTON1, .anchor = IN_LOCKED};
  struct Case {
    POINT pt;
    const VirtualWheelState& wheel;
    bool noWindowThere;  // the window system finds none at the point
    HWND found;
  } cases[] = {
      {{300, 250}, idle, false, s["editor"]},
      {IN_PANE, idle, false, s["pane"]},
      {{1500, 900}, idle, false, GetDesktopWindow()},
      {IN_PANE, idle, true, nullptr},
      {IN_PANE, held, false, s["locked"]},
  };
  for (const Case& c : cases) {
    HookState state{.lastWindow = s["editor"], .virtualWheel = c.wheel};
    if (c.noWindowThere) sim::FailNext("WindowFromPoint");
    scene::RunSteps(state, running.settings(), WM_MOUSEMOVE, c.pt);
    EXPECT_EQ(s.NameOf(state.lastWindow), s.NameOf(c.found)) << c.pt.x << "," << c.pt.y;
  }
}

TEST_F(Spine, EveryCallLeavesNoHandleOrViewBehind) {
  scene::Running running;
  EditorScene();
  running.settings().CommonFlags = CF_XSWAP | CF_5BTNEXX1;
  const scene::OpenResources before = scene::OpenResources::Now();
  for (POINT pt : {IN_PANE, POINT{300, 250}, IN_LOCKED, POINT{1500, 900}})
    for (UINT msg : {WM_MOUSEMOVE, WM_MOUSEWHEEL, WM_XBUTTONUP, WM_LBUTTONDOWN}) sim::Inject(msg, pt, HighWord(1));
  EXPECT_EQ(scene::OpenResources::Now(), before);
}

TEST_F(Spine, ASectionSmallerThanTheRecordIsLeftAlone) {
  // Another program got the name first, with a section of one page.
  HANDLE foreign = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, SHARED_SECTION_NAME);
  auto* bytes = static_cast<SharedSettings*>(MapViewOfFile(foreign, FILE_MAP_WRITE, 0, 0, 0));
  bytes->CommonFlags = CF_XSWAP;
  ASSERT_TRUE(InstallMouseHook(nullptr));
  EditorScene();
  // The swap would have run had the record been read.
  const sim::InjectResult r = sim::Inject(WM_XBUTTONDOWN, IN_LOCKED, HighWord(1));
  EXPECT_TRUE(PassedOnUnchanged(r, WM_XBUTTONDOWN, IN_LOCKED, HighWord(1)));
  EXPECT_TRUE(RemoveMouseHook());
  UnmapViewOfFile(bytes);
  CloseHandle(foreign);
}

TEST_F(Spine, InstallAndRemove) {
  sim::FailNext("SetWindowsHookExA");
  EXPECT_FALSE(InstallMouseHook(nullptr));
  EXPECT_EQ(sim::InstalledHookCount(), 0);
  EXPECT_TRUE(InstallMouseHook(nullptr));
  EXPECT_EQ(sim::InstalledHookCount(), 1);
  EXPECT_TRUE(RemoveMouseHook());
  EXPECT_EQ(sim::InstalledHookCount(), 0);
}

// A virtual wheel held when the hook went is not held when it comes back.
TEST_F(Spine, InstallingStartsFromAFreshState) {
  scene::Running running;
  EditorScene();
  scene::FillDefaults(running.settings());
  running.settings().CommonFlags = CF_5BTNEXX1;
  EXPECT_TRUE(sim::Inject(WM_XBUTTONDOWN, {300, 250}, HighWord(XBUTTON1)).swallowed);
  ASSERT_TRUE(RemoveMouseHook());
  ASSERT_TRUE(InstallMouseHook(nullptr));
  const POINT away{310, 250};
  EXPECT_TRUE(PassedOnUnchanged(sim::Inject(WM_MOUSEMOVE, away), WM_MOUSEMOVE, away, 0));
}

}  // namespace
