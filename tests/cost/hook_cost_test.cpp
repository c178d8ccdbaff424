// What each kind of event costs inside the installed hook, over many rounds: the heap allocations
// made by product code (none, for every kind: the hook runs on every mouse event of the desktop
// and must never fail or stall on memory) and the platform calls it makes, printed as a table
// and compared with the calls the event needs; and how often it asks a process for its name.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "counted_allocators.h"
#include "hook/mouse_hook.h"
#include "settings/shared_settings.h"
#include "sim.h"

namespace {

constexpr int ROUNDS = 1000;
constexpr DWORD APP_PID = 10;
constexpr POINT IN_PANE{150, 150};   // no scroll bar
constexpr POINT IN_LIST{450, 150};   // both scroll styles
constexpr POINT IN_MDI{150, 450};    // an MDI client
constexpr DWORD X1 = XBUTTON1 << 16;

struct Kind {
  const char* what;
  DWORD commonFlags;
  bool held;  // the virtual wheel held at the anchor before the event
  UINT msg;
  POINT pt;
  DWORD mouseData;
  // The platform calls of one event once the window's name and whether it is XAML content are
  // known, by name in alphabetical order. Every event the hook handles asks for the window under
  // its point once, and for its parent and process id, which the remembered name is kept for.
  const char* calls;
  // Held, the anchor; and whether the event is measured the second time it comes in the hold,
  // once the hold knows its window.
  POINT anchor = IN_LIST;
  bool again = false;
  // Smooth (DF_SMOOTH) in every definition; and whether a notch before the measured one left a
  // glide going, which the measured one adds to.
  bool smooth = false;
  bool gliding = false;
};

const Kind KINDS[] = {
    {"idle move", 0, false, WM_MOUSEMOVE, IN_PANE, 0, "CallNextHookEx"},
    {"idle left button down", 0, false, WM_LBUTTONDOWN, IN_PANE, 0, "CallNextHookEx"},
    // The style for a scroll bar, the point in the target's DPI space, Ctrl and Shift, the post.
    {"wheel, reposted", 0, false, WM_MOUSEWHEEL, IN_PANE, 120u << 16,
     "GetAsyncKeyState x2 GetParent GetWindowLongA GetWindowThreadProcessId PhysicalToLogicalPointForPerMonitorDPI PostMessageA "
     "WindowFromPoint"},
    // Two notches, two lines.
    {"wheel, line scrolls", 0, false, WM_MOUSEWHEEL, IN_LIST, 240u << 16,
     "GetParent GetWindowLongA GetWindowThreadProcessId PostMessageA x2 WindowFromPoint"},
    {"horizontal wheel, line scrolls", 0, false, WM_MOUSEHWHEEL, IN_LIST, 120u << 16,
     "GetParent GetWindowLongA GetWindowThreadProcessId PostMessageA WindowFromPoint"},
    // The client's class, then the hand-over to the main window.
    {"X button down over an MDI client", 0, false, WM_XBUTTONDOWN, IN_MDI, X1,
     "CharUpperA GetClassNameA GetParent GetWindowThreadProcessId IsWindow PostMessageA WindowFromPoint"},
    // No MDI client in the pane and its frame; the client point in the pane's DPI space; the
    // frame, the top-level window, brought forward; Ctrl and Shift; the post.
    {"X button down, to the window", 0, false, WM_XBUTTONDOWN, IN_PANE, X1,
     "CharUpperA x2 GetAsyncKeyState x2 GetClassNameA x2 GetParent x5 GetWindowThreadProcessId PhysicalToLogicalPointForPerMonitorDPI x2 "
     "PostMessageA ScreenToClient SetForegroundWindow WindowFromPoint"},
    // With no press of its own before it, it goes on as it came.
    {"X button up, to the window", 0, false, WM_XBUTTONUP, IN_PANE, X1, "CallNextHookEx"},
    // The tray told; the list's own scroll styles make it both scroll targets.
    {"trigger down: the virtual wheel starts", CF_5BTNEXX1, false, WM_XBUTTONDOWN, IN_LIST, X1,
     "GetParent GetWindowLongA GetWindowThreadProcessId IsWindow PostMessageA WindowFromPoint"},
    // The cursor put back and read back; the scroll target asked whether it is still a window
    // before its lines, three at most.
    {"held move: notches", CF_5BTNEXX1, true, WM_MOUSEMOVE, {IN_LIST.x, IN_LIST.y - 40}, 0,
     "GetCursorPos GetParent GetWindowThreadProcessId IsWindow PostMessageA x3 SetCursorPos WindowFromPoint"},
    // The cursor put back, then X button 1 down at the anchor, as over the pane.
    {"held left button", CF_5BTNEXX1, true, WM_LBUTTONDOWN, IN_PANE, 0,
     "CharUpperA x2 GetAsyncKeyState x2 GetClassNameA x2 GetCursorPos GetParent x5 GetWindowThreadProcessId "
     "PhysicalToLogicalPointForPerMonitorDPI x2 PostMessageA ScreenToClient SetCursorPos SetForegroundWindow "
     "WindowFromPoint"},
    // The window under the anchor is the one the hold found: its name and the anchor in its
    // coordinates are known.
    {"later held move: lines", CF_5BTNEXX1, true, WM_MOUSEMOVE, {IN_LIST.x, IN_LIST.y - 40}, 0,
     "GetCursorPos IsWindow PostMessageA x3 SetCursorPos WindowFromPoint", IN_LIST, true},
    // Over the pane, its frame's scroll bar found near it takes the line.
    {"later held move over the pane: a line", CF_5BTNEXX1, true, WM_MOUSEMOVE, {IN_PANE.x, IN_PANE.y - 4}, 0,
     "GetCursorPos IsWindow PostMessageA SetCursorPos WindowFromPoint", IN_PANE, true},
    {"trigger up: the virtual wheel stops", CF_5BTNEXX1, true, WM_XBUTTONUP, IN_LIST, X1, "IsWindow PostMessageA"},
    // The reposted wheel's calls, Ctrl among the keys it reads anyway; the first part posted in
    // place of the notch, and the timer of the glide's parts set.
    {"smooth wheel: a glide starts", 0, false, WM_MOUSEWHEEL, IN_PANE, 120u << 16,
     "GetAsyncKeyState x2 GetParent GetWindowLongA GetWindowThreadProcessId PhysicalToLogicalPointForPerMonitorDPI "
     "PostMessageA SetTimer WindowFromPoint",
     IN_LIST, false, true, false},
    {"smooth wheel: a notch added to the glide", 0, false, WM_MOUSEWHEEL, IN_PANE, 120u << 16,
     "GetAsyncKeyState x2 GetParent GetWindowLongA GetWindowThreadProcessId PhysicalToLogicalPointForPerMonitorDPI "
     "PostMessageA WindowFromPoint",
     IN_LIST, false, true, true},
};

HWND Window(const char* cls, DWORD style, RECT rect, HWND parent, DWORD pid) {
  sim::WindowSpec spec;
  spec.cls = cls;
  spec.style = style;
  spec.rect = rect;
  spec.parent = parent;
  spec.pid = pid;
  return sim::CreateSceneWindow(spec);
}

class HookCost : public ::testing::Test {
 protected:
  void SetUp() override {
    sim::Reset();
    sim::AddProcess({APP_PID, "App.exe"});
    const HWND main = Window("Tavix", 0, {0, 0, 0, 0}, nullptr, 0);
    const HWND frame = Window("AppFrame", WS_VISIBLE, {0, 0, 800, 600}, nullptr, APP_PID);
    Window("Pane", WS_VISIBLE | WS_CHILD, {100, 100, 300, 300}, frame, 0);
    Window("ListBox", WS_VISIBLE | WS_CHILD | WS_VSCROLL | WS_HSCROLL, {400, 100, 600, 300}, frame, 0);
    Window("SCROLLBAR", WS_VISIBLE | WS_CHILD | SBS_VERT, {580, 100, 600, 300}, frame, 0);
    const HWND client = Window("MDIClient", WS_VISIBLE | WS_CHILD, {0, 400, 800, 600}, frame, 0);
    Window("Document", WS_VISIBLE | WS_CHILD, {600, 400, 800, 600}, client, 0);
    section_ = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, SHARED_SECTION_SIZE,
                                  SHARED_SECTION_NAME);
    settings_ = static_cast<SharedSettings*>(MapViewOfFile(section_, FILE_MAP_WRITE, 0, 0, 0));
    StoreMainWnd(*settings_, main);
    for (KeyDefinition& d : settings_->Defs) d = {"", DF_VSCROLL | DF_HSCROLL | DF_HWHEEL, 4, 120, 6};
    ASSERT_TRUE(InstallMouseHook(nullptr));
  }
  void TearDown() override {
    RemoveMouseHook();
    UnmapViewOfFile(settings_);
    CloseHandle(section_);
    sim::Reset();
  }

  HANDLE section_ = nullptr;
  SharedSettings* settings_ = nullptr;
};

TEST_F(HookCost, NoKindOfEventAllocatesAndEachMakesItsPlatformCalls) {
  std::printf("%-40s %12s %6s  %s\n", "event", "allocations", "calls", "platform calls of one event");
  for (const Kind& kind : KINDS) {
    settings_->CommonFlags = kind.commonFlags;
    for (KeyDefinition& d : settings_->Defs) d.DefFlags = DF_VSCROLL | DF_HSCROLL | DF_HWHEEL | (kind.smooth ? DF_SMOOTH : 0);
    long allocations = 0;
    std::map<std::string, int> calls;
    std::size_t callCount = 0;
    for (int round = 0; round < ROUNDS; ++round) {
      if (kind.held) sim::Inject(WM_XBUTTONDOWN, kind.anchor, X1);
      if (kind.again) sim::Inject(kind.msg, kind.pt, kind.mouseData);
      // A pause ends what a round before left gliding.
      if (kind.smooth) {
        StoreHookPaused(true);
        EndHoldAndGlides();
        StoreHookPaused(false);
      }
      if (kind.gliding) sim::Inject(kind.msg, kind.pt, kind.mouseData);
      sim::ClearLog();
      const std::size_t traced = sim::CallTrace().size();
      const long before = cost::ProductAllocations();
      sim::Inject(kind.msg, kind.pt, kind.mouseData);
      allocations += cost::ProductAllocations() - before;
      calls.clear();
      callCount = sim::CallTrace().size() - traced;
      for (std::size_t i = traced; i < sim::CallTrace().size(); ++i) ++calls[sim::CallTrace()[i].api];
    }
    if (kind.held) sim::Inject(WM_XBUTTONUP, kind.anchor, X1);
    std::string list;
    for (const auto& [api, count] : calls)
      list += (list.empty() ? "" : " ") + api + (count > 1 ? " x" + std::to_string(count) : "");
    std::printf("%-40s %12ld %6zu  %s\n", kind.what, allocations, callCount, list.c_str());
    EXPECT_EQ(allocations, 0) << kind.what;
    EXPECT_EQ(list, kind.calls) << kind.what;
  }
}

// The glide's timer posts its parts from our thread's loop: a tick allocates nothing either, and
// asks whether the target is still there and which keys are held before it posts.
TEST_F(HookCost, AGlidesTickAllocatesNothing) {
  for (KeyDefinition& d : settings_->Defs) d.DefFlags = DF_SMOOTH;
  long allocations = 0;
  for (int round = 0; round < ROUNDS; ++round) {
    sim::Inject(WM_MOUSEWHEEL, IN_PANE, 120u << 16);
    sim::AdvanceClock(10);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
    const std::size_t traced = sim::CallTrace().size();
    const long before = cost::ProductAllocations();
    DispatchMessageA(&msg);
    allocations += cost::ProductAllocations() - before;
    std::string calls;
    for (std::size_t i = traced; i < sim::CallTrace().size(); ++i) calls += sim::CallTrace()[i].api + " ";
    EXPECT_EQ(calls, "IsWindow GetAsyncKeyState GetAsyncKeyState PostMessageA ");
    StoreHookPaused(true);
    EndHoldAndGlides();
    StoreHookPaused(false);
  }
  EXPECT_EQ(allocations, 0);
}

// A process's name is read once for a window and its process id: every event after that over
// the same window, or another child of it, asks no process, held moves included; a new window
// asks its own process once.
TEST_F(HookCost, AProcessIsAskedOncePerWindow) {
  sim::AddProcess({APP_PID + 1, "Other.exe"});
  Window("OtherFrame", WS_VISIBLE, {900, 0, 1200, 300}, nullptr, APP_PID + 1);
  constexpr POINT IN_OTHER{1000, 100};
  struct Step {
    const char* what;
    UINT msg;
    POINT pt;
    DWORD mouseData;
    int times;
    int reads;  // OpenProcess calls of all the times together
  } steps[] = {
      {"a wheel over a new window", WM_MOUSEWHEEL, IN_PANE, 120u << 16, 1, 1},
      {"the same window again", WM_MOUSEWHEEL, IN_PANE, 120u << 16, 10, 0},
      {"another child of the same window", WM_MOUSEWHEEL, IN_LIST, 120u << 16, 10, 0},
      {"the trigger down", WM_XBUTTONDOWN, IN_LIST, X1, 1, 0},
      {"held moves", WM_MOUSEMOVE, {IN_LIST.x, IN_LIST.y - 40}, 0, 100, 0},
      {"the trigger up", WM_XBUTTONUP, IN_LIST, X1, 1, 0},
      {"a wheel over another application's window", WM_MOUSEWHEEL, IN_OTHER, 120u << 16, 1, 1},
      {"that window again", WM_MOUSEWHEEL, IN_OTHER, 120u << 16, 10, 0},
      {"back to the first window", WM_MOUSEWHEEL, IN_PANE, 120u << 16, 1, 0},
  };
  settings_->CommonFlags = CF_5BTNEXX1;
  for (const Step& step : steps) {
    const int before = sim::Calls("OpenProcess");
    for (int k = 0; k < step.times; ++k) sim::Inject(step.msg, step.pt, step.mouseData);
    EXPECT_EQ(sim::Calls("OpenProcess") - before, step.reads) << step.what;
  }
}

}  // namespace
