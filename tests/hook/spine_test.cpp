// The hook's frame: entry conditions, the per-event section, the X button swap and the lookup.
#include <cstring>

#include "hook/mouse_hook.h"
#include "hook/routing.h"
#include "scene.h"

namespace {

using scene::HighWord;

constexpr DWORD kEditor = 10, kOther = 20, kLocked = 30;

class Spine : public scene::SimTest {};

scene::Scene EditorScene() {
  return scene::Scene(
      {{kEditor, "Editor.exe"}, {kOther, "other.EXE"}, {kLocked, "secret.exe", false}},
      {{"editor", "EditorFrame", WS_VISIBLE, {0, 0, 400, 300}, nullptr, kEditor},
       {"pane", "Pane", WS_VISIBLE | WS_CHILD, {10, 10, 200, 200}, "editor", kOther},
       {"locked", "Locked", WS_VISIBLE, {500, 0, 700, 200}, nullptr, kLocked}});
}

TEST_F(Spine, MalformedCallsPassOnWithoutOpeningTheSection) {
  scene::Running running;
  EditorScene();
  MSLLHOOKSTRUCT rec{{50, 50}, HighWord(XBUTTON1), 0, 0, 0};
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
  InstallMouseHook(nullptr);
  EditorScene();
  for (UINT msg : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_MOUSEWHEEL, WM_MOUSEHWHEEL, WM_XBUTTONDOWN, WM_XBUTTONUP}) {
    const sim::InjectResult r = sim::Inject(msg, {50, 50}, HighWord(XBUTTON1) | 0x12);
    EXPECT_FALSE(r.swallowed);
    EXPECT_EQ(r.msg, msg);
    EXPECT_EQ(r.rec.mouseData, HighWord(XBUTTON1) | 0x12);
  }
  EXPECT_TRUE(sim::Log().empty());
  RemoveMouseHook();
}

TEST_F(Spine, AFailedMapClosesTheSectionHandle) {
  scene::Running running;
  EditorScene();
  running.settings().CommonFlags = CF_XSWAP;
  const int handles = sim::OpenHandleCount();
  sim::FailNext("MapViewOfFile");
  const sim::InjectResult r = sim::Inject(WM_XBUTTONDOWN, {50, 50}, HighWord(XBUTTON1));
  EXPECT_FALSE(r.swallowed);
  EXPECT_EQ(r.rec.mouseData, HighWord(XBUTTON1));
  EXPECT_EQ(sim::OpenHandleCount(), handles);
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
      {CF_XSWAP, WM_XBUTTONUP, HighWord(2) | 0x0001, HighWord(1) | 0x0001},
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
    const sim::InjectResult r = sim::Inject(c.msg, {600, 100}, c.in);
    EXPECT_FALSE(r.swallowed);
    EXPECT_EQ(r.msg, c.msg);
    EXPECT_EQ(r.rec.mouseData, c.out) << std::hex << "msg " << c.msg << " in " << c.in;
  }
}

TEST_F(Spine, WindowModuleName) {
  scene::Scene s(
      {{1, "notepad.exe"}, {2, "Locked.exe", false}, {3, "nomods.exe", true, false},
       {4, "noname.exe", true, true, false}, {5, "\x83\x61\x83\x62z.exe"}, {6, "VeryLongName.exe"}},
      {{"notepad", "N", WS_VISIBLE, {0, 0, 10, 10}, nullptr, 1},
       {"child", "C", WS_VISIBLE | WS_CHILD, {0, 0, 5, 5}, "notepad", 6},
       {"grandchild", "G", WS_VISIBLE | WS_CHILD, {0, 0, 2, 2}, "child", 6},
       {"locked", "L", WS_VISIBLE, {0, 0, 10, 10}, nullptr, 2},
       {"nomods", "M", WS_VISIBLE, {0, 0, 10, 10}, nullptr, 3},
       {"noname", "B", WS_VISIBLE, {0, 0, 10, 10}, nullptr, 4},
       {"kana", "K", WS_VISIBLE, {0, 0, 10, 10}, nullptr, 5},
       {"long", "X", WS_VISIBLE, {0, 0, 10, 10}, nullptr, 6}});
  struct Case {
    const char* window;
    int size;
    int result;
    const char* name;
  } cases[] = {
      {"notepad", 256, 1, "NOTEPAD.EXE"},
      {"child", 256, 1, "NOTEPAD.EXE"},          // judged by the parent's process
      {"grandchild", 256, 1, "VERYLONGNAME.EXE"},  // only one step up
      {"locked", 256, 0, "untouched"},
      {"nomods", 256, 1, "untouched"},
      {"noname", 256, 1, "UNTOUCHED"},  // the failed read leaves the text, still upper-cased
      {"kana", 256, 1, "\x83\x61\x83\x62Z.EXE"},  // trail bytes are not letters
      {"long", 8, 1, "VERYLON"},
  };
  for (const Case& c : cases) {
    char name[256] = "untouched";
    EXPECT_EQ(GetWindowModuleName(s[c.window], name, c.size), c.result) << c.window;
    EXPECT_STREQ(name, c.name) << c.window;
  }
  char name[16] = "untouched";
  EXPECT_EQ(GetWindowModuleName(nullptr, name, 16), 0);
  EXPECT_EQ(sim::OpenHandleCount(), 0);
}

TEST_F(Spine, LookupUsesTheWindowUnderThePointOrTheAnchorWhileActive) {
  scene::Running running;
  scene::Scene s = EditorScene();
  sim::Inject(WM_MOUSEMOVE, {300, 250});
  EXPECT_EQ(g_lastWindow, s["editor"]);
  sim::Inject(WM_MOUSEMOVE, {50, 50});
  EXPECT_EQ(g_lastWindow, s["pane"]);
  sim::Inject(WM_MOUSEMOVE, {1500, 900});
  EXPECT_EQ(g_lastWindow, nullptr);

  g_virtualWheel.active = TRUE;
  g_virtualWheel.anchor = {600, 100};
  sim::Inject(WM_MOUSEMOVE, {50, 50});
  EXPECT_EQ(g_lastWindow, s["locked"]);
}

TEST_F(Spine, EveryCallLeavesNoHandleOrViewBehind) {
  scene::Running running;
  EditorScene();
  running.settings().CommonFlags = CF_XSWAP | CF_5BTNEXX1;
  const int handles = sim::OpenHandleCount(), views = sim::MappedViewCount();
  for (POINT pt : {POINT{50, 50}, POINT{300, 250}, POINT{600, 100}, POINT{1500, 900}})
    for (UINT msg : {WM_MOUSEMOVE, WM_MOUSEWHEEL, WM_XBUTTONUP, WM_LBUTTONDOWN}) sim::Inject(msg, pt, HighWord(1));
  EXPECT_EQ(sim::OpenHandleCount(), handles);
  EXPECT_EQ(sim::MappedViewCount(), views);
}

TEST_F(Spine, ASectionSmallerThanTheRecordIsLeftAlone) {
  // Another program got the name first, with a section of one page.
  HANDLE foreign = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, SHARED_SECTION_NAME);
  auto* bytes = static_cast<SharedSettings*>(MapViewOfFile(foreign, FILE_MAP_WRITE, 0, 0, 0));
  bytes->CommonFlags = CF_XSWAP;
  InstallMouseHook(nullptr);
  EditorScene();
  const sim::InjectResult r = sim::Inject(WM_XBUTTONDOWN, {600, 100}, HighWord(1));
  EXPECT_FALSE(r.swallowed);
  EXPECT_EQ(r.rec.mouseData, HighWord(1));
  EXPECT_EQ(g_lastWindow, nullptr);
  RemoveMouseHook();
  UnmapViewOfFile(bytes);
  CloseHandle(foreign);
}

TEST_F(Spine, InstallAndRemove) {
  sim::FailNext("SetWindowsHookExA");
  InstallMouseHook(nullptr);
  EXPECT_EQ(g_hHook, nullptr);
  InstallMouseHook(nullptr);
  EXPECT_NE(g_hHook, nullptr);
  EXPECT_EQ(sim::InstalledHookCount(), 1);
  EXPECT_TRUE(RemoveMouseHook());
  EXPECT_EQ(sim::InstalledHookCount(), 0);
}

}  // namespace
