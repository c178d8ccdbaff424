// Delivery of wheel and X button events to the window under the cursor, through the hook's steps.
#include <cstring>
#include <optional>

#include "hook/delivery.h"
#include "hook/hook_state.h"
#include "hook_steps.h"
#include "scene.h"
#include "settings/setting_table.h"

namespace {

using scene::Expect;
using scene::HighWord;
using scene::PassedOnUnchanged;
using scene::PointParam;
using scene::XClick;
using sim::Effect;

// Over an MDI client the hook hands the client and the button to our main window, which steps
// the children on its own time.
Expect HandOver(HWND client, WORD button) {
  return {Effect::Post, "tavix", WM_MDI_STEP, reinterpret_cast<WPARAM>(client), button};
}

constexpr DWORD APP_PID = 10;
// The application's definition; definition 0 has every flag set, so using it instead shows.
constexpr int APP_DEF = 3;
constexpr DWORD ALL_DEF_FLAGS = FlagBits(DEFINITION_FLAG_SETTINGS);

// Points and the client points they give in the window under them.
constexpr POINT IN_PANE{150, 120};       // pane: client 50,20
constexpr POINT IN_LIST{450, 150};       // list: client 50,50
constexpr POINT IN_GRID{450, 400};       // grid: client 50,50
constexpr POINT ON_BUTTON{160, 760};     // a dialog's button: client 10,10
constexpr POINT IN_MDI_CLIENT{1050, 600}; // the MDI client's own area: client 50,550
constexpr POINT IN_DOC_VIEW{1200, 200};   // inside an MDI child: client 50,50
constexpr POINT IN_PALETTE{1050, 900};   // an owned overlapped window: client 50,50
constexpr POINT LEFT_OF_SCREEN{-5, -10};        // a window left of and above the primary screen
constexpr POINT OVER_DESKTOP{1900, 1050};  // no application window: the desktop window

std::vector<scene::Win> AppWindows() {
  return {
      {"frame", "AppFrame", WS_VISIBLE | WS_OVERLAPPEDWINDOW, {0, 0, 800, 600}, nullptr, APP_PID},
      {"pane", "Pane", WS_VISIBLE | WS_CHILD, {100, 100, 300, 300}, "frame"},
      {"list", "ListBox", WS_VISIBLE | WS_CHILD | WS_VSCROLL | WS_HSCROLL, {400, 100, 600, 300}, "frame"},
      {"grid", "Grid", WS_VISIBLE | WS_CHILD | WS_VSCROLL | WS_HSCROLL, {400, 350, 600, 550}, "frame"},
      {"bar", "ScrollBar", WS_VISIBLE | WS_CHILD, {600, 100, 620, 300}, "frame"},
      {"dialog", "#32770", WS_VISIBLE | WS_POPUP, {100, 700, 500, 1000}, nullptr, APP_PID, "frame"},
      {"button", "Button", WS_VISIBLE | WS_CHILD, {150, 750, 250, 800}, "dialog"},
      {"mdiframe", "MdiFrame", WS_VISIBLE | WS_OVERLAPPEDWINDOW, {1000, 0, 1800, 800}, nullptr, APP_PID},
      {"mdiclient", "MDIClient", WS_VISIBLE | WS_CHILD, {1000, 50, 1800, 800}, "mdiframe"},
      {"doc", "DocWindow", WS_VISIBLE | WS_CHILD, {1100, 100, 1500, 500}, "mdiclient"},
      {"docview", "DocView", WS_VISIBLE | WS_CHILD, {1150, 150, 1450, 450}, "doc"},
      {"palette", "Palette", WS_VISIBLE, {1000, 850, 1200, 1000}, nullptr, APP_PID, "mdiframe"},
      {"left", "Pane", WS_VISIBLE, {-400, -300, 0, 0}, nullptr, APP_PID},
      {"tavix", "Tavix", 0, {0, 0, 0, 0}},
  };
}

// While the virtual wheel is held its anchor is the event's point, as it hands events over; X
// button 1 holds it, its trigger flag set.
struct VirtualWheel {
  bool held = false;
  const char* vScrollTarget = nullptr;
  const char* vScrollBar = nullptr;
};

// The settings and the mouse an event meets.
struct Conditions {
  DWORD common;
  DWORD def;
  bool middle;
  VirtualWheel vw;
};

// An event as it comes.
struct Event {
  UINT msg;
  POINT pt;
  DWORD mouseData;
};

class Delivery : public scene::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    running.emplace();
    s.emplace(std::vector<scene::Proc>{{APP_PID, "App.exe"}}, AppWindows());
    SharedSettings& settings = running->settings();
    settings.AppCount = 1;
    settings.Apps[0].DefIndex = APP_DEF;
    std::strcpy(settings.Apps[0].Module, "APP.EXE");
    settings.Defs[0].DefFlags = ALL_DEF_FLAGS;
    StoreMainWnd(settings, W("tavix"));
  }
  void TearDown() override {
    s.reset();
    running.reset();
    SimTest::TearDown();
  }

  HWND W(const char* name) const { return (*s)[name]; }
  WPARAM Handle(const char* name) const { return reinterpret_cast<WPARAM>(W(name)); }

  void Configure(DWORD commonFlags, DWORD defFlags, bool middleDown = false, const VirtualWheel& vw = {},
                 POINT anchor = {}) {
    running->settings().CommonFlags = commonFlags | (vw.held ? CF_5BTNEXX1 : 0);
    running->settings().Defs[APP_DEF].DefFlags = defFlags;
    sim::SetMiddleButtonDown(middleDown);
    hook = {};
    hook.virtualWheel = {.phase = vw.held ? WheelPhase::Held : WheelPhase::Idle,
                         .trigger = XBUTTON1,
                         .anchor = anchor,
                         .vScrollTarget = vw.vScrollTarget ? W(vw.vScrollTarget) : nullptr,
                         .vScrollBar = vw.vScrollBar ? W(vw.vScrollBar) : nullptr};
  }
  void Configure(const Conditions& given, POINT anchor = {}) {
    Configure(given.common, given.def, given.middle, given.vw, anchor);
  }
  sim::InjectResult Run(UINT msg, POINT pt, DWORD mouseData) {
    return scene::RunSteps(hook, running->settings(), msg, pt, mouseData);
  }

  std::optional<scene::Running> running;
  std::optional<scene::Scene> s;
  HookState hook;
};

// Each row asserts the exact effects in order and whether the event ends swallowed; a passed-on
// event must reach the next hook as it came.
TEST_F(Delivery, OutcomeOfEachKindOfEvent) {
  const HWND mdiClient = W("mdiclient");
  const LPARAM bar = static_cast<LPARAM>(Handle("bar"));
  struct Row {
    const char* what;
    Conditions given;
    Event event;
    bool swallowed;
    std::vector<Expect> effects;
  } rows[] = {
      {"wheel with the wheel button held: an X button click",
       {CF_WHEELEXT, 0, true, {}}, {WM_MOUSEWHEEL, IN_PANE, HighWord(120)}, true,
       XClick("pane", XBUTTON1, PointParam(50, 20))},
      {"line scrolls to the virtual wheel's target, W's style not looked at",
       {0, DF_VSCROLL, false, {true, "list", "bar"}}, {WM_MOUSEWHEEL, IN_PANE, HighWord(240)}, true,
       {{Effect::Post, "list", WM_VSCROLL, SB_LINEUP, bar}, {Effect::Post, "list", WM_VSCROLL, SB_LINEUP, bar}}},
      {"line scrolls to W with WS_VSCROLL",
       {0, DF_VSCROLL, false, {}}, {WM_MOUSEWHEEL, IN_LIST, HighWord(-120)}, true,
       {{Effect::Post, "list", WM_VSCROLL, SB_LINEDOWN, 0}}},
      {"wheel otherwise: reposted to W",
       {0, 0, false, {}}, {WM_MOUSEWHEEL, IN_PANE, HighWord(120) | MK_MBUTTON}, true,
       {{Effect::Post, "pane", WM_MOUSEWHEEL, HighWord(120), PointParam(150, 120)}}},
      {"a tilt right: a line right to W with WS_HSCROLL",
       {0, DF_HSCROLL, false, {}}, {WM_MOUSEHWHEEL, IN_LIST, HighWord(120)}, true,
       {{Effect::Post, "list", WM_HSCROLL, SB_LINERIGHT, 0}}},
      {"horizontal wheel otherwise: reposted",
       {0, DF_HSCROLL, false, {}}, {WM_MOUSEHWHEEL, IN_PANE, HighWord(-120) | 0x0004}, true,
       {{Effect::Post, "pane", WM_MOUSEHWHEEL, HighWord(-120), PointParam(150, 120)}}},
      {"X button 1 down over an MDI child: handed over",
       {0, 0, false, {}}, {WM_XBUTTONDOWN, IN_DOC_VIEW, HighWord(XBUTTON1)}, true, {HandOver(mdiClient, XBUTTON1)}},
      {"X button 2 down over the MDI client: handed over",
       {0, 0, false, {}}, {WM_XBUTTONDOWN, IN_MDI_CLIENT, HighWord(XBUTTON2) | 0x0001}, true,
       {HandOver(mdiClient, XBUTTON2)}},
      {"the swapped number is handed over",
       {CF_XSWAP, 0, false, {}}, {WM_XBUTTONDOWN, IN_DOC_VIEW, HighWord(XBUTTON1)}, true,
       {HandOver(mdiClient, XBUTTON2)}},
      {"X button 3 down over an MDI client: handed over, the main window posts nothing for it",
       {0, 0, false, {}}, {WM_XBUTTONDOWN, IN_DOC_VIEW, HighWord(3)}, true, {HandOver(mdiClient, 3)}},
      {"X button down without an MDI client: the dialog's owner comes to the foreground",
       {0, 0, false, {}}, {WM_XBUTTONDOWN, ON_BUTTON, HighWord(XBUTTON1) | 0x0020}, true,
       {{Effect::Post, "button", WM_XBUTTONDOWN, HighWord(XBUTTON1) | 0x0020, PointParam(10, 10)}, {Effect::Foreground, "frame", 0, 0, 0}}},
      {"X button 3 down over a plain window is posted unchanged",
       {0, 0, false, {}}, {WM_XBUTTONDOWN, IN_PANE, HighWord(3)}, true,
       {{Effect::Post, "pane", WM_XBUTTONDOWN, HighWord(3), PointParam(50, 20)}, {Effect::Foreground, "frame", 0, 0, 0}}},
      // Releases go as their presses went (the sequences in button_ending_test.cpp); one whose
      // press the hook never saw, pressed before the hook came, goes to the system that has it down.
      {"an X button up whose press was not seen, over an MDI client: passed on",
       {0, 0, false, {}}, {WM_XBUTTONUP, IN_MDI_CLIENT, HighWord(XBUTTON1)}, false, {}},
      {"an X button up whose press was not seen, inside an MDI child: passed on",
       {0, 0, false, {}}, {WM_XBUTTONUP, IN_DOC_VIEW, HighWord(XBUTTON2)}, false, {}},
      {"X button 3 up, of no device: posted like its down",
       {0, 0, false, {}}, {WM_XBUTTONUP, IN_DOC_VIEW, HighWord(3)}, true,
       {{Effect::Post, "docview", WM_XBUTTONUP, HighWord(3), PointParam(50, 50)}, {Effect::Foreground, "mdiframe", 0, 0, 0}}},
      {"an owned overlapped window is its own top-level window",
       {0, 0, false, {}}, {WM_XBUTTONDBLCLK, IN_PALETTE, HighWord(XBUTTON2)}, true,
       {{Effect::Post, "palette", WM_XBUTTONDBLCLK, HighWord(XBUTTON2) | MK_XBUTTON2, PointParam(50, 50)}, {Effect::Foreground, "palette", 0, 0, 0}}},
      {"a move", {CF_WHEELEXT, ALL_DEF_FLAGS, true, {}}, {WM_MOUSEMOVE, IN_LIST, 0x00010002}, false, {}},
      {"a left button", {CF_WHEELEXT, ALL_DEF_FLAGS, true, {}}, {WM_LBUTTONDOWN, IN_LIST, HighWord(1)}, false, {}},
      {"a middle button", {CF_WHEELEXT, ALL_DEF_FLAGS, true, {}}, {WM_MBUTTONUP, IN_PANE, HighWord(2)}, false, {}},
      {"a right double-click", {0, ALL_DEF_FLAGS, false, {}}, {WM_RBUTTONDBLCLK, IN_DOC_VIEW, HighWord(1)}, false, {}},
  };
  for (const Row& row : rows) {
    const Event& e = row.event;
    Configure(row.given, e.pt);
    const sim::InjectResult r = Run(e.msg, e.pt, e.mouseData);
    EXPECT_EQ(r.swallowed, row.swallowed) << row.what;
    if (!r.swallowed) {
      EXPECT_TRUE(PassedOnUnchanged(r, e.msg, e.pt, e.mouseData)) << row.what;
    }
    EXPECT_TRUE(s->Matches(row.effects)) << row.what;
  }
}

// One event from a fresh start: a line for each whole notch of the reversed delta, at most three,
// positive up and right; an event that completes no line is swallowed all the same.
TEST_F(Delivery, LineScrollsOneForEachWholeNotchAtMostThree) {
  struct Case {
    UINT msg;
    DWORD def;
    int delta;
    int lines;
    WPARAM code;
  } cases[] = {
      {WM_MOUSEWHEEL, DF_VSCROLL, 0, 0, 0},
      {WM_MOUSEWHEEL, DF_VSCROLL, 1, 0, 0},
      {WM_MOUSEWHEEL, DF_VSCROLL, 119, 0, 0},
      {WM_MOUSEWHEEL, DF_VSCROLL, 120, 1, SB_LINEUP},
      {WM_MOUSEWHEEL, DF_VSCROLL, 121, 1, SB_LINEUP},
      {WM_MOUSEWHEEL, DF_VSCROLL, 240, 2, SB_LINEUP},
      {WM_MOUSEWHEEL, DF_VSCROLL, 1000, 3, SB_LINEUP},
      {WM_MOUSEWHEEL, DF_VSCROLL, -121, 1, SB_LINEDOWN},
      {WM_MOUSEWHEEL, DF_VSCROLL, -360, 3, SB_LINEDOWN},
      {WM_MOUSEWHEEL, DF_VSCROLL | DF_REVERSEV, 120, 1, SB_LINEDOWN},
      {WM_MOUSEWHEEL, DF_VSCROLL | DF_REVERSEV, -32768, 3, SB_LINEUP},
      {WM_MOUSEWHEEL, DF_VSCROLL | DF_REVERSEH, 120, 1, SB_LINEUP},
      {WM_MOUSEHWHEEL, DF_HSCROLL, 0, 0, 0},
      {WM_MOUSEHWHEEL, DF_HSCROLL, 60, 0, 0},
      {WM_MOUSEHWHEEL, DF_HSCROLL, 241, 2, SB_LINERIGHT},
      {WM_MOUSEHWHEEL, DF_HSCROLL, -1000, 3, SB_LINELEFT},
      {WM_MOUSEHWHEEL, DF_HSCROLL | DF_REVERSEH, 120, 1, SB_LINELEFT},
      {WM_MOUSEHWHEEL, DF_HSCROLL | DF_REVERSEH, -32768, 3, SB_LINERIGHT},
      {WM_MOUSEHWHEEL, DF_HSCROLL | DF_REVERSEV, 120, 1, SB_LINERIGHT},
  };
  for (const Case& c : cases) {
    Configure(0, c.def);
    const UINT line = c.msg == WM_MOUSEWHEEL ? WM_VSCROLL : WM_HSCROLL;
    const sim::InjectResult r = Run(c.msg, IN_LIST, HighWord(c.delta) | 0x0008);
    EXPECT_TRUE(r.swallowed) << c.delta;
    EXPECT_TRUE(s->Matches(std::vector<Expect>(c.lines, {Effect::Post, "list", line, c.code, 0})))
        << std::hex << "msg " << c.msg << " flags " << c.def << std::dec << " delta " << c.delta;
  }
}

// A positive WM_MOUSEHWHEEL delta is a tilt or turn to the right, as documented with the message:
// a tilt scrolls its own way in lines and in the reposted message, and DF_REVERSEH turns both.
TEST_F(Delivery, HorizontalDirection) {
  const LPARAM atList = PointParam(IN_LIST.x, IN_LIST.y), atPane = PointParam(IN_PANE.x, IN_PANE.y);
  const Expect lineRight{Effect::Post, "list", WM_HSCROLL, SB_LINERIGHT, 0};
  const Expect lineLeft{Effect::Post, "list", WM_HSCROLL, SB_LINELEFT, 0};
  struct Case {
    int delta;  // +120 a tilt right, -120 left
    DWORD def;
    POINT pt;  // over the list (WS_HSCROLL) or the pane (none)
    Expect posted;
  } cases[] = {
      {120, DF_HSCROLL, IN_LIST, lineRight},
      {-120, DF_HSCROLL, IN_LIST, lineLeft},
      {120, DF_HSCROLL | DF_REVERSEH, IN_LIST, lineLeft},
      {-120, DF_HSCROLL | DF_REVERSEH, IN_LIST, lineRight},
      {120, 0, IN_LIST, {Effect::Post, "list", WM_MOUSEHWHEEL, HighWord(120), atList}},
      {-120, 0, IN_LIST, {Effect::Post, "list", WM_MOUSEHWHEEL, HighWord(-120), atList}},
      {120, DF_REVERSEH, IN_LIST, {Effect::Post, "list", WM_MOUSEHWHEEL, HighWord(-120), atList}},
      {-120, DF_REVERSEH, IN_LIST, {Effect::Post, "list", WM_MOUSEHWHEEL, HighWord(120), atList}},
      {120, DF_HSCROLL, IN_PANE, {Effect::Post, "pane", WM_MOUSEHWHEEL, HighWord(120), atPane}},
      {-120, DF_HSCROLL, IN_PANE, {Effect::Post, "pane", WM_MOUSEHWHEEL, HighWord(-120), atPane}},
      {120, DF_HSCROLL | DF_REVERSEH, IN_PANE, {Effect::Post, "pane", WM_MOUSEHWHEEL, HighWord(-120), atPane}},
      {-120, DF_HSCROLL | DF_REVERSEH, IN_PANE, {Effect::Post, "pane", WM_MOUSEHWHEEL, HighWord(120), atPane}},
      {120, 0, IN_PANE, {Effect::Post, "pane", WM_MOUSEHWHEEL, HighWord(120), atPane}},
      {-120, 0, IN_PANE, {Effect::Post, "pane", WM_MOUSEHWHEEL, HighWord(-120), atPane}},
      {120, DF_REVERSEH, IN_PANE, {Effect::Post, "pane", WM_MOUSEHWHEEL, HighWord(-120), atPane}},
      {-120, DF_REVERSEH, IN_PANE, {Effect::Post, "pane", WM_MOUSEHWHEEL, HighWord(120), atPane}},
  };
  for (const Case& c : cases) {
    Configure(0, c.def);
    EXPECT_TRUE(Run(WM_MOUSEHWHEEL, c.pt, HighWord(c.delta)).swallowed);
    EXPECT_TRUE(s->Matches({c.posted})) << std::hex << "flags " << c.def << std::dec << " delta " << c.delta
                                        << " at " << c.pt.x;
  }
}

// Through the whole hook: what the application gets in all, Tavix's posts and the event itself
// when it is passed on. Passed on after a post, a wheel event would reach the window a second time.
TEST_F(Delivery, EachWheelEventReachesTheApplicationOnce) {
  constexpr DWORD LOCKED_PID = 30;
  sim::AddProcess({.pid = LOCKED_PID, .exe = "locked.exe", .openable = false});
  sim::WindowSpec locked;
  locked.cls = "Locked";
  locked.style = WS_VISIBLE | WS_HSCROLL | WS_VSCROLL;
  locked.rect = {1850, 200, 1900, 250};
  locked.pid = LOCKED_PID;
  sim::CreateSceneWindow(locked);
  struct Case {
    const char* what;
    UINT msg;
    POINT pt;
    int delta;
    std::vector<Expect> posted;
    bool passedOn;
  } cases[] = {
      {"a tilt over WS_HSCROLL: the line alone", WM_MOUSEHWHEEL, IN_LIST, 120,
       {{Effect::Post, "list", WM_HSCROLL, SB_LINERIGHT, 0}}, false},
      {"a tilt elsewhere: the reposted message alone", WM_MOUSEHWHEEL, IN_PANE, -120,
       {{Effect::Post, "pane", WM_MOUSEHWHEEL, HighWord(-120), PointParam(IN_PANE.x, IN_PANE.y)}}, false},
      {"a small tilt gathered towards a line: nothing yet", WM_MOUSEHWHEEL, IN_LIST, 30, {}, false},
      {"a vertical turn: the line alone", WM_MOUSEWHEEL, IN_LIST, -120,
       {{Effect::Post, "list", WM_VSCROLL, SB_LINEDOWN, 0}}, false},
      {"a tilt Tavix leaves alone: the event alone", WM_MOUSEHWHEEL, {1860, 210}, 120, {}, true},
  };
  Configure(0, DF_HSCROLL | DF_VSCROLL);
  for (const Case& c : cases) {
    const sim::InjectResult r = sim::Inject(c.msg, c.pt, HighWord(c.delta));
    EXPECT_EQ(r.received.has_value(), c.passedOn) << c.what;
    if (r.received) {
      EXPECT_EQ(r.received->msg, c.msg) << c.what;
      EXPECT_EQ(r.received->rec.mouseData, HighWord(c.delta)) << c.what;
    }
    EXPECT_TRUE(s->Matches(c.posted)) << c.what;
  }
}

// Deltas below a notch add up, per target window and axis, to the lines a notched wheel gives.
TEST_F(Delivery, SmallDeltasAddUpToLines) {
  const Expect up{Effect::Post, "list", WM_VSCROLL, SB_LINEUP, 0};
  const Expect down{Effect::Post, "list", WM_VSCROLL, SB_LINEDOWN, 0};
  const Expect right{Effect::Post, "list", WM_HSCROLL, SB_LINERIGHT, 0};
  const Expect gridUp{Effect::Post, "grid", WM_VSCROLL, SB_LINEUP, 0};
  struct Step {
    int delta;
    std::vector<Expect> posted;
    UINT msg = WM_MOUSEWHEEL;
    POINT pt = IN_LIST;
    DWORD pauseBefore = 0;  // ms on the clock since the step before
  };
  struct Sequence {
    const char* what;
    std::vector<Step> steps;
    UINT doubleClickTime = 500;
  };
  const std::vector<Sequence> sequences = {
      {"four deltas of 30: one line", {{30, {}}, {30, {}}, {30, {}}, {30, {up}}}},
      {"eight of -15: one line down", {{-15, {}}, {-15, {}}, {-15, {}}, {-15, {}}, {-15, {}}, {-15, {}}, {-15, {}}, {-15, {down}}}},
      {"30, then -30 turns back and starts afresh from -30",
       {{30, {}}, {-30, {}}, {-30, {}}, {-30, {}}, {-30, {down}}}},
      {"another target starts afresh, and the first one's deltas are gone",
       {{90, {}}, {90, {}, WM_MOUSEWHEEL, IN_GRID}, {30, {gridUp}, WM_MOUSEWHEEL, IN_GRID}, {30, {}}, {90, {up}}}},
      {"the axes add up apart",
       {{60, {}}, {60, {}, WM_MOUSEHWHEEL}, {60, {up}}, {60, {right}, WM_MOUSEHWHEEL}}},
      {"a pause of twice the double-click time goes on", {{90, {}}, {30, {up}, WM_MOUSEWHEEL, IN_LIST, 1000}}},
      {"a longer pause starts afresh", {{90, {}}, {30, {}, WM_MOUSEWHEEL, IN_LIST, 1001}, {90, {up}}}},
      {"the pause follows the double-click time", {{90, {}}, {30, {}, WM_MOUSEWHEEL, IN_LIST, 401}}, 200},
      {"whole notches as they come", {{120, {up}}, {240, {up, up}}, {-120, {down}}, {-360, {down, down, down}}}},
      {"lines past three are dropped, the rest is kept", {{1000, {up, up, up}}, {80, {up}}}},
  };
  for (const Sequence& seq : sequences) {
    Configure(0, DF_VSCROLL | DF_HSCROLL);
    SetDoubleClickTime(seq.doubleClickTime);
    int n = 0;
    for (const Step& step : seq.steps) {
      sim::AdvanceClock(step.pauseBefore);
      EXPECT_TRUE(Run(step.msg, step.pt, HighWord(step.delta)).swallowed);
      EXPECT_TRUE(s->Matches(step.posted)) << seq.what << ", event " << ++n;
    }
  }
}

// Event times wrap after 49.7 days, which a resident program sees: a turn across the wrap goes on.
TEST_F(Delivery, SmallDeltasAddUpAcrossTheWrapOfTheEventTime) {
  Configure(0, DF_VSCROLL);
  sim::AdvanceClock(0xFFFFFFF0u - sim::Now());
  EXPECT_TRUE(Run(WM_MOUSEWHEEL, IN_LIST, HighWord(90)).swallowed);
  sim::AdvanceClock(0x20);
  EXPECT_TRUE(Run(WM_MOUSEWHEEL, IN_LIST, HighWord(30)).swallowed);
  EXPECT_TRUE(s->Matches({{Effect::Post, "list", WM_VSCROLL, SB_LINEUP, 0}}));
}

// The virtual wheel's scroll target gathers its lines as a window under the cursor does.
TEST_F(Delivery, SmallDeltasAddUpForTheVirtualWheelsTarget) {
  const LPARAM bar = static_cast<LPARAM>(Handle("bar"));
  Configure(0, DF_VSCROLL, false, {true, "list", "bar"}, IN_PANE);
  for (int event = 1; event <= 8; ++event) {
    EXPECT_TRUE(Run(WM_MOUSEWHEEL, IN_PANE, HighWord(-30)).swallowed);
    EXPECT_TRUE(s->Matches(event % 4 == 0 ? std::vector<Expect>{{Effect::Post, "list", WM_VSCROLL, SB_LINEDOWN, bar}}
                                          : std::vector<Expect>{}))
        << "event " << event;
  }
}

// A repost carries the delta as reversed, the keys held (none here; the event's own low word is
// not passed on) and the screen point.
TEST_F(Delivery, RepostForm) {
  // The window the repost goes to and its wParam.
  struct Repost {
    const char* window;
    WPARAM wParam;
  };
  struct Case {
    const char* what;
    DWORD def;
    Event event;
    bool styleUnreadable;
    Repost repost;
  } cases[] = {
      {"reversed",
       DF_REVERSEV, {WM_MOUSEWHEEL, IN_PANE, HighWord(120) | 0x1234}, false, {"pane", HighWord(-120)}},
      {"-32768 reversed is the largest delta forward",
       DF_REVERSEV, {WM_MOUSEWHEEL, IN_PANE, HighWord(-32768) | 0x0001}, false, {"pane", HighWord(32767)}},
      {"no WS_VSCROLL", DF_VSCROLL, {WM_MOUSEWHEEL, IN_PANE, HighWord(360)}, false, {"pane", HighWord(360)}},
      {"no DF_VSCROLL", DF_HSCROLL, {WM_MOUSEWHEEL, IN_LIST, HighWord(-240)}, false, {"list", HighWord(-240)}},
      {"style unreadable", DF_VSCROLL, {WM_MOUSEWHEEL, IN_LIST, HighWord(120)}, true, {"list", HighWord(120)}},
      {"screen point cut to 16 bits",
       0, {WM_MOUSEWHEEL, LEFT_OF_SCREEN, HighWord(120) | 0xFFFF}, false, {"left", HighWord(120)}},
      {"horizontal reversed",
       DF_REVERSEH, {WM_MOUSEHWHEEL, IN_LIST, HighWord(120) | 0x0010}, false, {"list", HighWord(-120)}},
      {"horizontal -32768 reversed is the largest delta to the right",
       DF_REVERSEH, {WM_MOUSEHWHEEL, IN_PANE, HighWord(-32768)}, false, {"pane", HighWord(32767)}},
      {"horizontal, no WS_HSCROLL",
       DF_HSCROLL, {WM_MOUSEHWHEEL, LEFT_OF_SCREEN, HighWord(7)}, false, {"left", HighWord(7)}},
      {"horizontal style unreadable",
       DF_HSCROLL, {WM_MOUSEHWHEEL, IN_LIST, HighWord(-1)}, true, {"list", HighWord(-1)}},
  };
  for (const Case& c : cases) {
    const Event& e = c.event;
    Configure(0, c.def);
    if (c.styleUnreadable) sim::FailNext("GetWindowLongA");
    Run(e.msg, e.pt, e.mouseData);
    EXPECT_TRUE(s->Matches({{Effect::Post, c.repost.window, e.msg, c.repost.wParam, PointParam(e.pt.x, e.pt.y)}}))
        << c.what;
  }
  EXPECT_EQ(PointParam(LEFT_OF_SCREEN.x, LEFT_OF_SCREEN.y), static_cast<LPARAM>(0xFFF6FFFBu));
}

// The direction comes from the reversed delta and is no X button number, so the swap leaves it.
TEST_F(Delivery, WheelButtonClicks) {
  struct Case {
    const char* what;
    UINT msg;
    Conditions given;
    int delta;
    std::vector<Expect> effects;
  } cases[] = {
      {"delta 0 gives button 0",
       WM_MOUSEWHEEL, {CF_WHEELEXT, 0, true, {}}, 0, XClick("list", 0, PointParam(50, 50))},
      {"towards the user: X button 2",
       WM_MOUSEWHEEL, {CF_WHEELEXT, DF_VSCROLL, true, {}}, -1,
       XClick("list", XBUTTON2, PointParam(50, 50))},
      {"reversed: X button 2",
       WM_MOUSEWHEEL, {CF_WHEELEXT, DF_REVERSEV, true, {}}, 120,
       XClick("list", XBUTTON2, PointParam(50, 50))},
      {"reversed -32768 turns positive: X button 1",
       WM_MOUSEWHEEL, {CF_WHEELEXT, DF_REVERSEV, true, {}}, -32768,
       XClick("list", XBUTTON1, PointParam(50, 50))},
      {"not swapped",
       WM_MOUSEWHEEL, {CF_WHEELEXT | CF_XSWAP, 0, true, {}}, 120,
       XClick("list", XBUTTON1, PointParam(50, 50))},
      // The middle button went down before the hook saw any press: the key state knows only the
      // presses the hook saw.
      {"CF_WHEELEXT clear: an ordinary turn",
       WM_MOUSEWHEEL, {0, 0, true, {}}, 120,
       {{Effect::Post, "list", WM_MOUSEWHEEL, HighWord(120), PointParam(450, 150)}}},
      {"wheel button up: an ordinary turn",
       WM_MOUSEWHEEL, {CF_WHEELEXT, DF_VSCROLL, false, {}}, 120, {{Effect::Post, "list", WM_VSCROLL, SB_LINEUP, 0}}},
      {"the horizontal wheel has no clicks",
       WM_MOUSEHWHEEL, {CF_WHEELEXT, 0, true, {}}, 120,
       {{Effect::Post, "list", WM_MOUSEHWHEEL, HighWord(120), PointParam(450, 150)}}},
  };
  for (const Case& c : cases) {
    Configure(c.given);
    const sim::InjectResult r = Run(c.msg, IN_LIST, HighWord(c.delta) | 0x0040);
    EXPECT_TRUE(r.swallowed) << c.what;
    EXPECT_TRUE(s->Matches(c.effects)) << c.what;
  }
}

TEST_F(Delivery, VirtualWheelScrollTarget) {
  const LPARAM bar = static_cast<LPARAM>(Handle("bar"));
  struct Case {
    const char* what;
    DWORD def;
    VirtualWheel vw;
    POINT pt;
    std::vector<Expect> effects;
  } cases[] = {
      {"the target gets the lines, W has WS_VSCROLL",
       DF_VSCROLL,
       {true, "pane", "bar"},
       IN_LIST,
       {{Effect::Post, "pane", WM_VSCROLL, SB_LINEDOWN, bar}}},
      {"a target without a bar",
       DF_VSCROLL,
       {true, "list", nullptr},
       IN_PANE,
       {{Effect::Post, "list", WM_VSCROLL, SB_LINEDOWN, 0}}},
      {"no target: W's WS_VSCROLL decides",
       DF_VSCROLL,
       {true, nullptr, nullptr},
       IN_LIST,
       {{Effect::Post, "list", WM_VSCROLL, SB_LINEDOWN, 0}}},
      {"no target, W without WS_VSCROLL: reposted",
       DF_VSCROLL,
       {true, nullptr, nullptr},
       IN_PANE,
       {{Effect::Post, "pane", WM_MOUSEWHEEL, HighWord(-120), PointParam(150, 120)}}},
      {"DF_VSCROLL clear: reposted",
       0,
       {true, "list", "bar"},
       IN_PANE,
       {{Effect::Post, "pane", WM_MOUSEWHEEL, HighWord(-120), PointParam(150, 120)}}},
  };
  for (const Case& c : cases) {
    Configure(0, c.def, false, c.vw, c.pt);
    EXPECT_TRUE(Run(WM_MOUSEWHEEL, c.pt, HighWord(-120)).swallowed) << c.what;
    EXPECT_TRUE(s->Matches(c.effects)) << c.what;
  }
}

// The trigger flags cleared while the virtual wheel is held (the settings dialog's OK, from the
// keyboard): the hold ends at the next event, the tray is told, and the event is handled at its
// own point as when the wheel is idle; no line goes to the old scroll target.
TEST_F(Delivery, AHoldEndsWhenTheTriggerFlagsAreCleared) {
  const Expect released{Effect::Post, "tavix", WM_TRAY_STATE, 0, 0};
  struct Case {
    const char* what;
    DWORD def;
    Event event;
    bool swallowed;
    std::vector<Expect> effects;
  } cases[] = {
      {"a wheel over the desktop passes on", DF_VSCROLL, {WM_MOUSEWHEEL, OVER_DESKTOP, HighWord(120)}, false, {released}},
      {"a wheel over the pane goes to the pane",
       DF_VSCROLL, {WM_MOUSEWHEEL, IN_PANE, HighWord(120)}, true,
       {released, {Effect::Post, "pane", WM_MOUSEWHEEL, HighWord(120), PointParam(150, 120)}}},
      {"an X button goes to the window under its own point",
       0, {WM_XBUTTONDOWN, ON_BUTTON, HighWord(XBUTTON1)}, true,
       {released, {Effect::Post, "button", WM_XBUTTONDOWN, HighWord(XBUTTON1) | MK_XBUTTON1, PointParam(10, 10)},
        {Effect::Foreground, "frame", 0, 0, 0}}},
      {"a left button is no X button", 0, {WM_LBUTTONDOWN, IN_LIST, 0x0001}, false, {released}},
      {"a move is not pinned", DF_VSCROLL, {WM_MOUSEMOVE, IN_LIST, 0}, false, {released}},
  };
  for (const Case& c : cases) {
    const Event& e = c.event;
    Configure(0, c.def, false, {true, "list", "bar"}, IN_PANE);
    running->settings().CommonFlags = 0;
    const sim::InjectResult r = Run(e.msg, e.pt, e.mouseData);
    EXPECT_EQ(r.swallowed, c.swallowed) << c.what;
    if (!r.swallowed) {
      EXPECT_TRUE(PassedOnUnchanged(r, e.msg, e.pt, e.mouseData)) << c.what;
    }
    EXPECT_TRUE(s->Matches(c.effects)) << c.what;
    EXPECT_EQ(hook.virtualWheel.phase, WheelPhase::Idle) << c.what;
  }
}

// A chain top > client > d1 > ... > d6, each window inside the one above it, and one more
// client under its own lower-case class name.
TEST_F(Delivery, MdiClientAmongTheWindowAndItsFirstFiveAncestors) {
  scene::Scene chain({}, {
                             {"top", "Top", WS_VISIBLE, {2000, 0, 2600, 600}, nullptr, APP_PID},
                             {"client", "MDICLIENT", WS_VISIBLE | WS_CHILD, {2000, 0, 2600, 600}, "top"},
                             {"d1", "D", WS_VISIBLE | WS_CHILD, {2010, 10, 2590, 590}, "client"},
                             {"d2", "D", WS_VISIBLE | WS_CHILD, {2020, 20, 2580, 580}, "d1"},
                             {"d3", "D", WS_VISIBLE | WS_CHILD, {2030, 30, 2570, 570}, "d2"},
                             {"d4", "D", WS_VISIBLE | WS_CHILD, {2040, 40, 2560, 560}, "d3"},
                             {"d5", "D", WS_VISIBLE | WS_CHILD, {2050, 50, 2550, 550}, "d4"},
                             {"d6", "D", WS_VISIBLE | WS_CHILD, {2100, 100, 2500, 500}, "d5"},
                             {"lower", "mdiclient", WS_VISIBLE, {2000, 700, 2600, 1000}, nullptr, APP_PID},
                             {"tavix", "Tavix", 0, {0, 0, 0, 0}},
                         });
  StoreMainWnd(running->settings(), chain["tavix"]);
  const HWND client = chain["client"], lower = chain["lower"];

  // d5 under the point: the client is its fifth ancestor.
  EXPECT_TRUE(Run(WM_XBUTTONDOWN, {2060, 60}, HighWord(XBUTTON1)).swallowed);
  EXPECT_TRUE(chain.Matches({HandOver(client, XBUTTON1)}));
  // d6 under the point: the client is its sixth ancestor, so the button goes to d6.
  EXPECT_TRUE(Run(WM_XBUTTONDOWN, {2110, 120}, HighWord(XBUTTON1)).swallowed);
  EXPECT_TRUE(chain.Matches({{Effect::Post, "d6", WM_XBUTTONDOWN, HighWord(XBUTTON1) | MK_XBUTTON1, PointParam(10, 20)},
                             {Effect::Foreground, "top", 0, 0, 0}}));
  EXPECT_TRUE(Run(WM_XBUTTONDOWN, {2100, 800}, HighWord(XBUTTON2)).swallowed);
  EXPECT_TRUE(chain.Matches({HandOver(lower, XBUTTON2)}));

  // A class name that can't be read is no match, and the search goes on upwards.
  sim::FailNext("GetClassNameA");
  Run(WM_XBUTTONDOWN, {2011, 11}, HighWord(XBUTTON2));
  EXPECT_TRUE(chain.Matches({HandOver(client, XBUTTON2)}));
  sim::FailNext("GetClassNameA");
  Run(WM_XBUTTONDOWN, {2100, 800}, HighWord(XBUTTON2));
  // X button 1 is still down in d6's application, its release never came.
  EXPECT_TRUE(chain.Matches({{Effect::Post, "lower", WM_XBUTTONDOWN, HighWord(XBUTTON2) | MK_XBUTTON1 | MK_XBUTTON2,
                              PointParam(100, 100)},
                             {Effect::Foreground, "lower", 0, 0, 0}}));
}

// Over an MDI client a click steps the children: the press is handed over, the release brings
// the application forward, and neither reaches a window as a button, wherever the release is.
TEST_F(Delivery, AnMdiClickStepsTheChildrenAndPostsNoButton) {
  const HWND mdiClient = W("mdiclient");
  EXPECT_TRUE(Run(WM_XBUTTONDOWN, IN_DOC_VIEW, HighWord(XBUTTON2)).swallowed);
  EXPECT_TRUE(Run(WM_XBUTTONUP, IN_PANE, HighWord(XBUTTON2)).swallowed);
  EXPECT_TRUE(s->Matches({HandOver(mdiClient, XBUTTON2), {Effect::Foreground, "mdiframe", 0, 0, 0}}));
}

// The hand-over asks no other application: the hook neither sends nor waits, and with no main
// window in the section (another program's section, or ours not yet set up) it posts nothing.
TEST_F(Delivery, TheHandOverWaitsOnNothing) {
  sim::SetHung(W("mdiclient"), true);
  const DWORD before = sim::Now();
  EXPECT_TRUE(Run(WM_XBUTTONDOWN, IN_DOC_VIEW, HighWord(XBUTTON1)).swallowed);
  EXPECT_EQ(sim::Now(), before);
  EXPECT_TRUE(s->Matches({HandOver(W("mdiclient"), XBUTTON1)}));

  StoreMainWnd(running->settings(), nullptr);
  EXPECT_TRUE(Run(WM_XBUTTONDOWN, IN_DOC_VIEW, HighWord(XBUTTON1)).swallowed);
  EXPECT_TRUE(s->Matches({})) << "no main window";
  StoreMainWnd(running->settings(), W("tavix"));
  sim::DestroySceneWindow(W("tavix"));
  EXPECT_TRUE(Run(WM_XBUTTONDOWN, IN_DOC_VIEW, HighWord(XBUTTON1)).swallowed);
  EXPECT_TRUE(s->Matches({})) << "the main window gone";
  EXPECT_EQ(sim::StrayPosts(), 0);
}

// Client points come from the window system's 32-bit arithmetic, which wraps for a window more
// than INT_MAX wide; the message carries the low 16 bits of each.
TEST_F(Delivery, AWindowWiderThanIntMaxGetsWrappedClientPoints) {
  sim::WindowSpec spec;
  spec.cls = "Wide";
  spec.pid = APP_PID;
  spec.rect = {-2000000000, 1100, 2000000000, 1200};
  const HWND wide = sim::CreateSceneWindow(spec);
  Configure(0, 0);
  EXPECT_TRUE(Run(WM_XBUTTONDOWN, {1500000000, 1150}, HighWord(XBUTTON2)).swallowed);
  const LPARAM client = PointParam(static_cast<LONG>(3500000000LL - (1LL << 32)), 50);
  const std::vector<sim::LogEntry> want = {{Effect::Post, wide, WM_XBUTTONDOWN, HighWord(XBUTTON2) | MK_XBUTTON2, client},
                                           {Effect::Foreground, wide, 0, 0, 0}};
  EXPECT_EQ(sim::Log(), want);
}

// Any program can make two windows own each other; the walk to the top-level window then ends
// at its bound, and the event is swallowed with nothing posted and no foreground change.
TEST_F(Delivery, AnOwnerCycleHasNoTopLevelWindow) {
  sim::WindowSpec spec;
  spec.cls = "Popup";
  spec.style = WS_VISIBLE | WS_POPUP;
  spec.pid = APP_PID;
  spec.rect = {1850, 0, 1900, 50};
  const HWND a = sim::CreateSceneWindow(spec);
  spec.rect = {1850, 100, 1900, 150};
  spec.owner = a;
  const HWND b = sim::CreateSceneWindow(spec);
  sim::SetOwner(a, b);
  // The release of a press dropped so is dropped too.
  for (UINT msg : {WM_XBUTTONDOWN, WM_XBUTTONUP, WM_XBUTTONDBLCLK, WM_XBUTTONUP}) {
    if (msg != WM_XBUTTONUP) Configure(0, 0);
    const sim::InjectResult r = Run(msg, {1860, 10}, HighWord(XBUTTON1));
    EXPECT_TRUE(r.swallowed) << msg;
    EXPECT_TRUE(s->Matches({})) << msg;
    EXPECT_EQ(GetForegroundWindow(), nullptr) << msg;
  }
}

// The hook itself passes on events over no window; should the delivery be given none, nothing is
// posted, least of all into our own queue.
TEST_F(Delivery, NothingUnderThePoint) {
  for (UINT msg : {WM_MOUSEWHEEL, WM_MOUSEHWHEEL, WM_XBUTTONDOWN, WM_XBUTTONUP, WM_XBUTTONDBLCLK}) {
    Configure(CF_WHEELEXT, ALL_DEF_FLAGS, msg == WM_MOUSEWHEEL);
    MSLLHOOKSTRUCT rec{};
    rec.pt = IN_PANE;
    rec.mouseData = HighWord(XBUTTON1);
    Press press;
    const EventOutcome outcome = DeliverEvent(msg, rec, nullptr, running->settings(), APP_DEF, hook, press, msg);
    // A tilt Tavix has done nothing with goes on; the others are Tavix's to deliver or drop.
    EXPECT_EQ(outcome, msg == WM_MOUSEHWHEEL ? EventOutcome::PassOn : EventOutcome::Swallow) << msg;
    EXPECT_TRUE(s->Matches({})) << msg;
    EXPECT_EQ(GetForegroundWindow(), nullptr);
  }
}

}  // namespace

// ---- Shift turns the wheel sideways (ShiftH) ----

// A real vertical turn with Shift held and ShiftH set goes as a horizontal one, a turn down to
// the right, through everything a horizontal turn goes through: DF_REVERSEH (not DF_REVERSEV),
// the line form with DF_HSCROLL over a window with WS_HSCROLL (not DF_VSCROLL). Its message
// leaves MK_SHIFT out of the key state and keeps Ctrl. Without either, the turn goes as ever,
// carrying MK_SHIFT when Shift is held.
TEST_F(Delivery, ShiftTurnsTheWheelSideways) {
  const LPARAM atPane = PointParam(IN_PANE.x, IN_PANE.y), atList = PointParam(IN_LIST.x, IN_LIST.y);
  struct Case {
    const char* what;
    bool shift;
    DWORD def;
    POINT pt;
    int delta;
    bool ctrl;
    Expect posted;
  } cases[] = {
      {"ShiftH without Shift", false, DF_SHIFTH, IN_PANE, -120, 0,
       {Effect::Post, "pane", WM_MOUSEWHEEL, HighWord(-120), atPane}},
      {"Shift without ShiftH", true, DF_HSCROLL, IN_LIST, -120, 0,
       {Effect::Post, "list", WM_MOUSEWHEEL, HighWord(-120) | MK_SHIFT, atList}},
      {"down is right", true, DF_SHIFTH, IN_PANE, -120, 0,
       {Effect::Post, "pane", WM_MOUSEHWHEEL, HighWord(120), atPane}},
      {"up is left", true, DF_SHIFTH, IN_PANE, 120, 0,
       {Effect::Post, "pane", WM_MOUSEHWHEEL, HighWord(-120), atPane}},
      {"reversed horizontally", true, DF_SHIFTH | DF_REVERSEH, IN_PANE, -120, 0,
       {Effect::Post, "pane", WM_MOUSEHWHEEL, HighWord(-120), atPane}},
      {"the vertical reversal does not apply", true, DF_SHIFTH | DF_REVERSEV, IN_PANE, -120, 0,
       {Effect::Post, "pane", WM_MOUSEHWHEEL, HighWord(120), atPane}},
      {"horizontal lines", true, DF_SHIFTH | DF_HSCROLL, IN_LIST, -120, 0,
       {Effect::Post, "list", WM_HSCROLL, SB_LINERIGHT, 0}},
      {"horizontal lines reversed", true, DF_SHIFTH | DF_HSCROLL | DF_REVERSEH, IN_LIST, -120, 0,
       {Effect::Post, "list", WM_HSCROLL, SB_LINELEFT, 0}},
      {"the vertical line form does not apply", true, DF_SHIFTH | DF_VSCROLL, IN_LIST, -120, 0,
       {Effect::Post, "list", WM_MOUSEHWHEEL, HighWord(120), atList}},
      {"no bar: a horizontal wheel message", true, DF_SHIFTH | DF_HSCROLL, IN_PANE, -120, 0,
       {Effect::Post, "pane", WM_MOUSEHWHEEL, HighWord(120), atPane}},
      {"the lowest delta down is right as far as it goes", true, DF_SHIFTH, IN_PANE, -32768, 0,
       {Effect::Post, "pane", WM_MOUSEHWHEEL, HighWord(32767), atPane}},
      {"Shift left out, Ctrl kept", true, DF_SHIFTH, IN_PANE, -120, true,
       {Effect::Post, "pane", WM_MOUSEHWHEEL, HighWord(120) | MK_CONTROL, atPane}},
  };
  for (const Case& c : cases) {
    Configure(0, c.def);
    sim::SetKeyDown(VK_SHIFT, c.shift);
    sim::SetKeyDown(VK_CONTROL, c.ctrl);
    EXPECT_TRUE(Run(WM_MOUSEWHEEL, c.pt, HighWord(c.delta)).swallowed) << c.what;
    EXPECT_TRUE(s->Matches({c.posted})) << c.what;
  }
}

// The lines of a converted turn gather on the horizontal axis with the tilts' for the same window.
TEST_F(Delivery, ShiftedTurnsAddUpWithTiltsToLines) {
  Configure(0, DF_SHIFTH | DF_HSCROLL);
  sim::SetKeyDown(VK_SHIFT, true);
  Run(WM_MOUSEWHEEL, IN_LIST, HighWord(-60));
  EXPECT_TRUE(Run(WM_MOUSEHWHEEL, IN_LIST, HighWord(60)).swallowed);
  EXPECT_TRUE(s->Matches({{Effect::Post, "list", WM_HSCROLL, SB_LINERIGHT, 0}}));
}

// Shift is the real wheel's: the virtual wheel's notches and the wheel-button clicks don't turn
// sideways with it, and carry it in their key state as any post does.
TEST_F(Delivery, ShiftLeavesTheVirtualWheelAndTheClicksAlone) {
  running->settings().Defs[APP_DEF].WheelDelta = WHEEL_DELTA;
  sim::SetKeyDown(VK_SHIFT, true);
  Configure(0, DF_SHIFTH, false, {true}, IN_PANE);
  EXPECT_TRUE(Run(WM_MOUSEMOVE, {IN_PANE.x, IN_PANE.y + 4}, 0).swallowed);
  EXPECT_TRUE(s->Matches({{Effect::Cursor, nullptr, 0, IN_PANE.x, IN_PANE.y},
                          {Effect::Post, "pane", WM_MOUSEWHEEL, HighWord(-120) | MK_SHIFT,
                           PointParam(IN_PANE.x, IN_PANE.y)}}));
  Configure(CF_WHEELEXT, DF_SHIFTH, true);
  EXPECT_TRUE(Run(WM_MOUSEWHEEL, IN_LIST, HighWord(-120)).swallowed);
  const LPARAM client = PointParam(50, 50);
  EXPECT_TRUE(s->Matches({{Effect::Post, "list", WM_XBUTTONDOWN, MAKEWPARAM(MK_MBUTTON | MK_XBUTTON2 | MK_SHIFT, XBUTTON2), client},
                          {Effect::Post, "list", WM_XBUTTONUP, MAKEWPARAM(MK_MBUTTON | MK_SHIFT, XBUTTON2), client}}));
}

// ---- A speed per definition ----

// Each real notch counts Speed times: a posted delta multiplied and held within 16 bits, never
// reversed (the most whole deltas of the turn that fit); the line forms give Speed times the
// lines, the cap of three scaled with them.
TEST_F(Delivery, SpeedMultipliesTheRealWheel) {
  const LPARAM atPane = PointParam(IN_PANE.x, IN_PANE.y);
  auto wheel = [&](int delta) { return std::vector<Expect>{{Effect::Post, "pane", WM_MOUSEWHEEL, HighWord(delta), atPane}}; };
  auto tilt = [&](int delta) { return std::vector<Expect>{{Effect::Post, "pane", WM_MOUSEHWHEEL, HighWord(delta), atPane}}; };
  auto lines = [](int count, UINT msg, WPARAM code) {
    return std::vector<Expect>(count, {Effect::Post, "list", msg, code, 0});
  };
  struct Case {
    LONG speed;
    UINT msg;
    DWORD def;
    POINT pt;
    int delta;
    std::vector<Expect> effects;
  } cases[] = {
      {1, WM_MOUSEWHEEL, 0, IN_PANE, 120, wheel(120)},
      {3, WM_MOUSEWHEEL, 0, IN_PANE, 120, wheel(360)},
      {10, WM_MOUSEWHEEL, 0, IN_PANE, -120, wheel(-1200)},
      {3, WM_MOUSEWHEEL, DF_REVERSEV, IN_PANE, 120, wheel(-360)},
      {3, WM_MOUSEHWHEEL, DF_HSCROLL, IN_PANE, 120, tilt(360)},
      // The 16-bit edge: held there, never wrapped round to the other way.
      {3, WM_MOUSEWHEEL, 0, IN_PANE, 11000, wheel(22000)},
      {10, WM_MOUSEWHEEL, 0, IN_PANE, -32768, wheel(-32767)},
      {10, WM_MOUSEWHEEL, DF_REVERSEV, IN_PANE, 3277, wheel(-29493)},
      {10, WM_MOUSEHWHEEL, 0, IN_PANE, -3277, tilt(-29493)},
      // Lines: Speed times the lines, at most Speed times three.
      {1, WM_MOUSEWHEEL, DF_VSCROLL, IN_LIST, 120, lines(1, WM_VSCROLL, SB_LINEUP)},
      {3, WM_MOUSEWHEEL, DF_VSCROLL, IN_LIST, 120, lines(3, WM_VSCROLL, SB_LINEUP)},
      {10, WM_MOUSEWHEEL, DF_VSCROLL, IN_LIST, -120, lines(10, WM_VSCROLL, SB_LINEDOWN)},
      {3, WM_MOUSEWHEEL, DF_VSCROLL, IN_LIST, 1000, lines(9, WM_VSCROLL, SB_LINEUP)},
      {10, WM_MOUSEWHEEL, DF_VSCROLL, IN_LIST, -32768, lines(30, WM_VSCROLL, SB_LINEDOWN)},
      {3, WM_MOUSEWHEEL, DF_VSCROLL, IN_LIST, 40, lines(1, WM_VSCROLL, SB_LINEUP)},
      {3, WM_MOUSEHWHEEL, DF_HSCROLL, IN_LIST, -120, lines(3, WM_HSCROLL, SB_LINELEFT)},
      // A click per notch, whatever the speed.
      {10, WM_MOUSEWHEEL, 0, IN_LIST, 120, XClick("list", XBUTTON1, PointParam(50, 50))},
      // Any program may write the section: out of range counts once.
      {0, WM_MOUSEWHEEL, 0, IN_PANE, 120, wheel(120)},
      {11, WM_MOUSEWHEEL, 0, IN_PANE, 120, wheel(120)},
      {-3, WM_MOUSEWHEEL, 0, IN_PANE, 120, wheel(120)},
  };
  for (const Case& c : cases) {
    const bool click = c.effects.size() == 2;
    Configure(click ? CF_WHEELEXT : 0, c.def, click);
    running->settings().Tail.Speed[APP_DEF] = c.speed;
    EXPECT_TRUE(Run(c.msg, c.pt, HighWord(c.delta)).swallowed);
    EXPECT_TRUE(s->Matches(c.effects)) << "speed " << c.speed << " msg " << std::hex << c.msg << " flags " << c.def
                                       << std::dec << " delta " << c.delta;
  }
}

// The virtual wheel's notches keep their own size, WheelDelta, and their own lines; a real turn
// while it is held is a real notch.
TEST_F(Delivery, SpeedLeavesTheVirtualWheelsNotches) {
  const LPARAM anchor = PointParam(IN_PANE.x, IN_PANE.y);
  running->settings().Defs[APP_DEF].WheelDelta = WHEEL_DELTA;
  running->settings().Tail.Speed[APP_DEF] = 10;
  Configure(0, 0, false, {true}, IN_PANE);
  EXPECT_TRUE(Run(WM_MOUSEMOVE, {IN_PANE.x, IN_PANE.y + 4}, 0).swallowed);
  EXPECT_TRUE(s->Matches({{Effect::Cursor, nullptr, 0, IN_PANE.x, IN_PANE.y},
                          {Effect::Post, "pane", WM_MOUSEWHEEL, HighWord(-120), anchor}}));
  EXPECT_TRUE(Run(WM_MOUSEWHEEL, IN_PANE, HighWord(-120)).swallowed);
  EXPECT_TRUE(s->Matches({{Effect::Post, "pane", WM_MOUSEWHEEL, HighWord(-1200), anchor}}));

  Configure(0, DF_VSCROLL, false, {true, "list", nullptr}, IN_PANE);
  Run(WM_MOUSEMOVE, {IN_PANE.x, IN_PANE.y + 4}, 0);
  EXPECT_TRUE(s->Matches({{Effect::Cursor, nullptr, 0, IN_PANE.x, IN_PANE.y}, {Effect::Post, "list", WM_VSCROLL, SB_LINEDOWN, 0}}));
}

// A section of the record's first layout has no tail: every definition counts its notches once.
TEST_F(Delivery, WithoutTheTailEachNotchCountsOnce) {
  Configure(0, 0);
  running->settings().Tail.Speed[APP_DEF] = 3;
  hook.recordTail = false;
  Run(WM_MOUSEWHEEL, IN_PANE, HighWord(120));
  EXPECT_TRUE(s->Matches({{Effect::Post, "pane", WM_MOUSEWHEEL, HighWord(120), PointParam(IN_PANE.x, IN_PANE.y)}}));
}
