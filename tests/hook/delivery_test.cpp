// Delivery of wheel and X button events to the window under the cursor, through the hook's steps.
#include <cstring>
#include <optional>

#include "hook/delivery.h"
#include "hook/hook_state.h"
#include "hook_steps.h"
#include "scene.h"

namespace {

using scene::Expect;
using scene::HighWord;
using scene::PassedOnUnchanged;
using scene::PointParam;
using scene::XClick;
using sim::Effect;

// The MDI client is asked for its active child.
const Expect ASK_ACTIVE_CHILD{Effect::Send, "mdiclient", WM_MDIGETACTIVE, 0, 0};

constexpr DWORD APP_PID = 10;
// The application's definition; definition 0 has every flag set, so using it instead shows.
constexpr int APP_DEF = 3;
constexpr DWORD ALL_DEF_FLAGS = DF_REVERSEV | DF_REVERSEH | DF_VSCROLL | DF_HSCROLL;

// Points and the client points they give in the window under them.
constexpr POINT IN_PANE{150, 120};       // pane: client 50,20
constexpr POINT IN_LIST{450, 150};       // list: client 50,50
constexpr POINT ON_BUTTON{160, 760};     // a dialog's button: client 10,10
constexpr POINT IN_MDI_CLIENT{1050, 600}; // the MDI client's own area: client 50,550
constexpr POINT IN_DOC_VIEW{1200, 200};   // inside an MDI child: client 50,50
constexpr POINT IN_PALETTE{1050, 900};   // an owned overlapped window: client 50,50
constexpr POINT LEFT_OF_SCREEN{-5, -10};        // a window left of and above the primary screen
constexpr POINT OVER_NOTHING{1900, 1050};

std::vector<scene::Win> AppWindows() {
  return {
      {"frame", "AppFrame", WS_VISIBLE | WS_OVERLAPPEDWINDOW, {0, 0, 800, 600}, nullptr, APP_PID},
      {"pane", "Pane", WS_VISIBLE | WS_CHILD, {100, 100, 300, 300}, "frame"},
      {"list", "ListBox", WS_VISIBLE | WS_CHILD | WS_VSCROLL | WS_HSCROLL, {400, 100, 600, 300}, "frame"},
      {"bar", "ScrollBar", WS_VISIBLE | WS_CHILD, {600, 100, 620, 300}, "frame"},
      {"dialog", "#32770", WS_VISIBLE | WS_POPUP, {100, 700, 500, 1000}, nullptr, APP_PID, "frame"},
      {"button", "Button", WS_VISIBLE | WS_CHILD, {150, 750, 250, 800}, "dialog"},
      {"mdiframe", "MdiFrame", WS_VISIBLE | WS_OVERLAPPEDWINDOW, {1000, 0, 1800, 800}, nullptr, APP_PID},
      {"mdiclient", "MDIClient", WS_VISIBLE | WS_CHILD, {1000, 50, 1800, 800}, "mdiframe"},
      {"doc", "DocWindow", WS_VISIBLE | WS_CHILD, {1100, 100, 1500, 500}, "mdiclient"},
      {"docview", "DocView", WS_VISIBLE | WS_CHILD, {1150, 150, 1450, 450}, "doc"},
      {"palette", "Palette", WS_VISIBLE, {1000, 850, 1200, 1000}, nullptr, APP_PID, "mdiframe"},
      {"left", "Pane", WS_VISIBLE, {-400, -300, 0, 0}, nullptr, APP_PID},
  };
}

// While the virtual wheel is held its anchor is the event's point, as it hands events over.
struct VirtualWheel {
  bool held = false;
  const char* vScrollTarget = nullptr;
  const char* vScrollBar = nullptr;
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
    activeChild = W("doc");
    sim::SetSendResponder(W("mdiclient"), [this](UINT msg, WPARAM, LPARAM) -> LRESULT {
      return msg == WM_MDIGETACTIVE ? reinterpret_cast<LRESULT>(activeChild) : 0;
    });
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
    running->settings().CommonFlags = commonFlags;
    running->settings().Defs[APP_DEF].DefFlags = defFlags;
    sim::SetMiddleButtonDown(middleDown);
    hook = {};
    hook.virtualWheel = {.phase = vw.held ? WheelPhase::Held : WheelPhase::Idle,
                         .anchor = anchor,
                         .vScrollTarget = vw.vScrollTarget ? W(vw.vScrollTarget) : nullptr,
                         .vScrollBar = vw.vScrollBar ? W(vw.vScrollBar) : nullptr};
  }
  sim::InjectResult Run(UINT msg, POINT pt, DWORD mouseData) {
    return scene::RunSteps(hook, running->settings(), msg, pt, mouseData);
  }

  std::optional<scene::Running> running;
  std::optional<scene::Scene> s;
  HookState hook;
  HWND activeChild = nullptr;
};

// Each row asserts the exact effects in order and whether the event ends swallowed; a passed-on
// event must reach the next hook as it came.
TEST_F(Delivery, OutcomeOfEachKindOfEvent) {
  const WPARAM doc = Handle("doc");
  const LPARAM bar = static_cast<LPARAM>(Handle("bar"));
  struct Row {
    const char* what{};
    DWORD common{}, def{};
    bool middle{};
    VirtualWheel vw{};
    UINT msg{};
    POINT pt{};
    DWORD mouseData{};
    bool swallowed{};
    std::vector<Expect> effects{};
  } rows[] = {
      {.what = "wheel with the wheel button held: an X button click",
       .common = CF_WHEELEXT,
       .middle = true,
       .msg = WM_MOUSEWHEEL,
       .pt = IN_PANE,
       .mouseData = HighWord(120),
       .swallowed = true,
       .effects = XClick("pane", HighWord(XBUTTON1), PointParam(50, 20))},
      {.what = "line scrolls to the virtual wheel's target, W's style not looked at",
       .def = DF_VSCROLL,
       .vw = {true, "list", "bar"},
       .msg = WM_MOUSEWHEEL,
       .pt = IN_PANE,
       .mouseData = HighWord(240),
       .swallowed = true,
       .effects = {{Effect::Post, "list", WM_VSCROLL, SB_LINEUP, bar},
                   {Effect::Post, "list", WM_VSCROLL, SB_LINEUP, bar}}},
      {.what = "line scrolls to W with WS_VSCROLL",
       .def = DF_VSCROLL,
       .msg = WM_MOUSEWHEEL,
       .pt = IN_LIST,
       .mouseData = HighWord(-120),
       .swallowed = true,
       .effects = {{Effect::Post, "list", WM_VSCROLL, SB_LINEDOWN, 0}}},
      {.what = "wheel otherwise: reposted to W",
       .msg = WM_MOUSEWHEEL,
       .pt = IN_PANE,
       .mouseData = HighWord(120) | MK_MBUTTON,
       .swallowed = true,
       .effects = {{Effect::Post, "pane", WM_MOUSEWHEEL, HighWord(120) | MK_MBUTTON, PointParam(150, 120)}}},
      {.what = "horizontal line scrolls to W with WS_HSCROLL, then passed on",
       .def = DF_HSCROLL,
       .msg = WM_MOUSEHWHEEL,
       .pt = IN_LIST,
       .mouseData = HighWord(120),
       .swallowed = false,
       .effects = {{Effect::Post, "list", WM_HSCROLL, SB_LINELEFT, 0}}},
      {.what = "horizontal wheel otherwise: reposted, then passed on",
       .def = DF_HSCROLL,
       .msg = WM_MOUSEHWHEEL,
       .pt = IN_PANE,
       .mouseData = HighWord(-120) | 0x0004,
       .swallowed = false,
       .effects = {{Effect::Post, "pane", WM_MOUSEHWHEEL, HighWord(-120) | 0x0004, PointParam(150, 120)}}},
      {.what = "X button 1 down over an MDI child: the next child",
       .msg = WM_XBUTTONDOWN,
       .pt = IN_DOC_VIEW,
       .mouseData = HighWord(XBUTTON1),
       .swallowed = true,
       .effects = {ASK_ACTIVE_CHILD, {Effect::Post, "mdiclient", WM_MDINEXT, doc, 0}}},
      {.what = "X button 2 down over the MDI client: the previous child",
       .msg = WM_XBUTTONDOWN,
       .pt = IN_MDI_CLIENT,
       .mouseData = HighWord(XBUTTON2) | 0x0001,
       .swallowed = true,
       .effects = {ASK_ACTIVE_CHILD, {Effect::Post, "mdiclient", WM_MDINEXT, doc, 1}}},
      {.what = "the swapped number decides the direction",
       .common = CF_XSWAP,
       .msg = WM_XBUTTONDOWN,
       .pt = IN_DOC_VIEW,
       .mouseData = HighWord(XBUTTON1),
       .swallowed = true,
       .effects = {ASK_ACTIVE_CHILD, {Effect::Post, "mdiclient", WM_MDINEXT, doc, 1}}},
      {.what = "X button 3 down over an MDI client: nothing",
       .msg = WM_XBUTTONDOWN,
       .pt = IN_DOC_VIEW,
       .mouseData = HighWord(3),
       .swallowed = true,
       .effects = {ASK_ACTIVE_CHILD}},
      {.what = "X button down without an MDI client: the dialog's owner comes to the foreground",
       .msg = WM_XBUTTONDOWN,
       .pt = ON_BUTTON,
       .mouseData = HighWord(XBUTTON1) | 0x0020,
       .swallowed = true,
       .effects = {{Effect::Foreground, "frame", 0, 0, 0},
                   {Effect::Post, "button", WM_XBUTTONDOWN, HighWord(XBUTTON1) | 0x0020, PointParam(10, 10)}}},
      {.what = "X button 3 down over a plain window is posted unchanged",
       .msg = WM_XBUTTONDOWN,
       .pt = IN_PANE,
       .mouseData = HighWord(3),
       .swallowed = true,
       .effects = {{Effect::Foreground, "frame", 0, 0, 0},
                   {Effect::Post, "pane", WM_XBUTTONDOWN, HighWord(3), PointParam(50, 20)}}},
      {.what = "X button up over an MDI client takes the foreground path",
       .msg = WM_XBUTTONUP,
       .pt = IN_MDI_CLIENT,
       .mouseData = HighWord(XBUTTON1),
       .swallowed = true,
       .effects = {{Effect::Foreground, "mdiframe", 0, 0, 0},
                   {Effect::Post, "mdiclient", WM_XBUTTONUP, HighWord(XBUTTON1), PointParam(50, 550)}}},
      {.what = "X button up inside an MDI child",
       .msg = WM_XBUTTONUP,
       .pt = IN_DOC_VIEW,
       .mouseData = HighWord(XBUTTON2),
       .swallowed = true,
       .effects = {{Effect::Foreground, "mdiframe", 0, 0, 0},
                   {Effect::Post, "docview", WM_XBUTTONUP, HighWord(XBUTTON2), PointParam(50, 50)}}},
      {.what = "an owned overlapped window is its own top-level window",
       .msg = WM_XBUTTONDBLCLK,
       .pt = IN_PALETTE,
       .mouseData = HighWord(XBUTTON2),
       .swallowed = true,
       .effects = {{Effect::Foreground, "palette", 0, 0, 0},
                   {Effect::Post, "palette", WM_XBUTTONDBLCLK, HighWord(XBUTTON2), PointParam(50, 50)}}},
      {.what = "a move",
       .common = CF_WHEELEXT,
       .def = ALL_DEF_FLAGS,
       .middle = true,
       .msg = WM_MOUSEMOVE,
       .pt = IN_LIST,
       .mouseData = 0x00010002,
       .swallowed = false,
       .effects = {}},
      {.what = "a left button",
       .common = CF_WHEELEXT,
       .def = ALL_DEF_FLAGS,
       .middle = true,
       .msg = WM_LBUTTONDOWN,
       .pt = IN_LIST,
       .mouseData = HighWord(1),
       .swallowed = false,
       .effects = {}},
      {.what = "a middle button",
       .common = CF_WHEELEXT,
       .def = ALL_DEF_FLAGS,
       .middle = true,
       .msg = WM_MBUTTONUP,
       .pt = IN_PANE,
       .mouseData = HighWord(2),
       .swallowed = false,
       .effects = {}},
      {.what = "a right double-click",
       .def = ALL_DEF_FLAGS,
       .msg = WM_RBUTTONDBLCLK,
       .pt = IN_DOC_VIEW,
       .mouseData = HighWord(1),
       .swallowed = false,
       .effects = {}},
  };
  for (const Row& row : rows) {
    Configure(row.common, row.def, row.middle, row.vw, row.pt);
    const sim::InjectResult r = Run(row.msg, row.pt, row.mouseData);
    EXPECT_EQ(r.swallowed, row.swallowed) << row.what;
    if (!r.swallowed) {
      EXPECT_TRUE(PassedOnUnchanged(r, row.msg, row.pt, row.mouseData)) << row.what;
    }
    EXPECT_TRUE(s->Matches(row.effects)) << row.what;
  }
}

TEST_F(Delivery, LineScrollsOneForEachStartedNotchAtMostThree) {
  struct Case {
    UINT msg;
    DWORD def;
    int delta;
    int lines;
    WPARAM code;
  } cases[] = {
      {WM_MOUSEWHEEL, DF_VSCROLL, 0, 0, 0},
      {WM_MOUSEWHEEL, DF_VSCROLL, 1, 1, SB_LINEUP},
      {WM_MOUSEWHEEL, DF_VSCROLL, 120, 1, SB_LINEUP},
      {WM_MOUSEWHEEL, DF_VSCROLL, 121, 2, SB_LINEUP},
      {WM_MOUSEWHEEL, DF_VSCROLL, 240, 2, SB_LINEUP},
      {WM_MOUSEWHEEL, DF_VSCROLL, 241, 3, SB_LINEUP},
      {WM_MOUSEWHEEL, DF_VSCROLL, 1000, 3, SB_LINEUP},
      {WM_MOUSEWHEEL, DF_VSCROLL, -121, 2, SB_LINEDOWN},
      {WM_MOUSEWHEEL, DF_VSCROLL | DF_REVERSEV, 120, 1, SB_LINEDOWN},
      {WM_MOUSEWHEEL, DF_VSCROLL | DF_REVERSEV, -32768, 3, SB_LINEDOWN},
      {WM_MOUSEWHEEL, DF_VSCROLL | DF_REVERSEH, 120, 1, SB_LINEUP},
      {WM_MOUSEHWHEEL, DF_HSCROLL, 0, 0, 0},
      {WM_MOUSEHWHEEL, DF_HSCROLL, 121, 2, SB_LINELEFT},
      {WM_MOUSEHWHEEL, DF_HSCROLL, -1000, 3, SB_LINERIGHT},
      {WM_MOUSEHWHEEL, DF_HSCROLL | DF_REVERSEH, 120, 1, SB_LINERIGHT},
      {WM_MOUSEHWHEEL, DF_HSCROLL | DF_REVERSEH, -32768, 3, SB_LINERIGHT},
      {WM_MOUSEHWHEEL, DF_HSCROLL | DF_REVERSEV, 120, 1, SB_LINELEFT},
  };
  for (const Case& c : cases) {
    Configure(0, c.def);
    const UINT line = c.msg == WM_MOUSEWHEEL ? WM_VSCROLL : WM_HSCROLL;
    const sim::InjectResult r = Run(c.msg, IN_LIST, HighWord(c.delta) | 0x0008);
    EXPECT_EQ(r.swallowed, c.msg == WM_MOUSEWHEEL) << c.delta;
    EXPECT_TRUE(s->Matches(std::vector<Expect>(c.lines, {Effect::Post, "list", line, c.code, 0})))
        << std::hex << "msg " << c.msg << " flags " << c.def << std::dec << " delta " << c.delta;
  }
}

// A repost carries the delta as reversed in 16 bits, the event's own low word and the screen point.
TEST_F(Delivery, RepostForm) {
  struct Case {
    const char* what{};
    UINT msg{};
    DWORD def{};
    POINT pt{};
    DWORD mouseData{};
    bool styleUnreadable{};
    const char* window{};
    WPARAM wParam{};
  } cases[] = {
      {.what = "reversed",
       .msg = WM_MOUSEWHEEL,
       .def = DF_REVERSEV,
       .pt = IN_PANE,
       .mouseData = HighWord(120) | 0x1234,
       .window = "pane",
       .wParam = HighWord(-120) | 0x1234},
      {.what = "-32768 reversed stays",
       .msg = WM_MOUSEWHEEL,
       .def = DF_REVERSEV,
       .pt = IN_PANE,
       .mouseData = HighWord(-32768) | 0x0001,
       .window = "pane",
       .wParam = HighWord(-32768) | 0x0001},
      {.what = "no WS_VSCROLL",
       .msg = WM_MOUSEWHEEL,
       .def = DF_VSCROLL,
       .pt = IN_PANE,
       .mouseData = HighWord(360),
       .window = "pane",
       .wParam = HighWord(360)},
      {.what = "no DF_VSCROLL",
       .msg = WM_MOUSEWHEEL,
       .def = DF_HSCROLL,
       .pt = IN_LIST,
       .mouseData = HighWord(-240),
       .window = "list",
       .wParam = HighWord(-240)},
      {.what = "style unreadable",
       .msg = WM_MOUSEWHEEL,
       .def = DF_VSCROLL,
       .pt = IN_LIST,
       .mouseData = HighWord(120),
       .styleUnreadable = true,
       .window = "list",
       .wParam = HighWord(120)},
      {.what = "screen point cut to 16 bits",
       .msg = WM_MOUSEWHEEL,
       .pt = LEFT_OF_SCREEN,
       .mouseData = HighWord(120) | 0xFFFF,
       .window = "left",
       .wParam = HighWord(120) | 0xFFFF},
      {.what = "horizontal reversed",
       .msg = WM_MOUSEHWHEEL,
       .def = DF_REVERSEH,
       .pt = IN_LIST,
       .mouseData = HighWord(120) | 0x0010,
       .window = "list",
       .wParam = HighWord(-120) | 0x0010},
      {.what = "horizontal -32768 reversed stays",
       .msg = WM_MOUSEHWHEEL,
       .def = DF_REVERSEH,
       .pt = IN_PANE,
       .mouseData = HighWord(-32768),
       .window = "pane",
       .wParam = HighWord(-32768)},
      {.what = "horizontal, no WS_HSCROLL",
       .msg = WM_MOUSEHWHEEL,
       .def = DF_HSCROLL,
       .pt = LEFT_OF_SCREEN,
       .mouseData = HighWord(7),
       .window = "left",
       .wParam = HighWord(7)},
      {.what = "horizontal style unreadable",
       .msg = WM_MOUSEHWHEEL,
       .def = DF_HSCROLL,
       .pt = IN_LIST,
       .mouseData = HighWord(-1),
       .styleUnreadable = true,
       .window = "list",
       .wParam = HighWord(-1)},
  };
  for (const Case& c : cases) {
    Configure(0, c.def);
    if (c.styleUnreadable) sim::FailNext("GetWindowLongA");
    Run(c.msg, c.pt, c.mouseData);
    EXPECT_TRUE(s->Matches({{Effect::Post, c.window, c.msg, c.wParam, PointParam(c.pt.x, c.pt.y)}})) << c.what;
  }
  EXPECT_EQ(PointParam(LEFT_OF_SCREEN.x, LEFT_OF_SCREEN.y), static_cast<LPARAM>(0xFFF6FFFBu));
}

// The direction comes from the reversed delta and is no X button number, so the swap leaves it.
TEST_F(Delivery, WheelButtonClicks) {
  struct Case {
    const char* what{};
    UINT msg{};
    DWORD common{}, def{};
    bool middle{};
    int delta{};
    std::vector<Expect> effects{};
  } cases[] = {
      {.what = "delta 0 gives button 0",
       .msg = WM_MOUSEWHEEL,
       .common = CF_WHEELEXT,
       .middle = true,
       .effects = XClick("list", HighWord(0) | 0x0040, PointParam(50, 50))},
      {.what = "towards the user: X button 2",
       .msg = WM_MOUSEWHEEL,
       .common = CF_WHEELEXT,
       .def = DF_VSCROLL,
       .middle = true,
       .delta = -1,
       .effects = XClick("list", HighWord(XBUTTON2) | 0x0040, PointParam(50, 50))},
      {.what = "reversed: X button 2",
       .msg = WM_MOUSEWHEEL,
       .common = CF_WHEELEXT,
       .def = DF_REVERSEV,
       .middle = true,
       .delta = 120,
       .effects = XClick("list", HighWord(XBUTTON2) | 0x0040, PointParam(50, 50))},
      {.what = "reversed -32768 stays negative: X button 2",
       .msg = WM_MOUSEWHEEL,
       .common = CF_WHEELEXT,
       .def = DF_REVERSEV,
       .middle = true,
       .delta = -32768,
       .effects = XClick("list", HighWord(XBUTTON2) | 0x0040, PointParam(50, 50))},
      {.what = "not swapped",
       .msg = WM_MOUSEWHEEL,
       .common = CF_WHEELEXT | CF_XSWAP,
       .middle = true,
       .delta = 120,
       .effects = XClick("list", HighWord(XBUTTON1) | 0x0040, PointParam(50, 50))},
      {.what = "CF_WHEELEXT clear: an ordinary turn",
       .msg = WM_MOUSEWHEEL,
       .middle = true,
       .delta = 120,
       .effects = {{Effect::Post, "list", WM_MOUSEWHEEL, HighWord(120) | 0x0040, PointParam(450, 150)}}},
      {.what = "wheel button up: an ordinary turn",
       .msg = WM_MOUSEWHEEL,
       .common = CF_WHEELEXT,
       .def = DF_VSCROLL,
       .middle = false,
       .delta = 120,
       .effects = {{Effect::Post, "list", WM_VSCROLL, SB_LINEUP, 0}}},
      {.what = "the horizontal wheel has no clicks",
       .msg = WM_MOUSEHWHEEL,
       .common = CF_WHEELEXT,
       .middle = true,
       .delta = 120,
       .effects = {{Effect::Post, "list", WM_MOUSEHWHEEL, HighWord(120) | 0x0040, PointParam(450, 150)}}},
  };
  for (const Case& c : cases) {
    Configure(c.common, c.def, c.middle);
    const sim::InjectResult r = Run(c.msg, IN_LIST, HighWord(c.delta) | 0x0040);
    EXPECT_EQ(r.swallowed, c.msg == WM_MOUSEWHEEL) << c.what;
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
      {"the target gets the lines, W has WS_VSCROLL", DF_VSCROLL, {true, "pane", "bar"}, IN_LIST,
       {{Effect::Post, "pane", WM_VSCROLL, SB_LINEDOWN, bar}}},
      {"a target without a bar", DF_VSCROLL, {true, "list", nullptr}, IN_PANE,
       {{Effect::Post, "list", WM_VSCROLL, SB_LINEDOWN, 0}}},
      {"no target: W's WS_VSCROLL decides", DF_VSCROLL, {true, nullptr, nullptr}, IN_LIST,
       {{Effect::Post, "list", WM_VSCROLL, SB_LINEDOWN, 0}}},
      {"no target, W without WS_VSCROLL: reposted", DF_VSCROLL, {true, nullptr, nullptr}, IN_PANE,
       {{Effect::Post, "pane", WM_MOUSEWHEEL, HighWord(-120), PointParam(150, 120)}}},
      {"DF_VSCROLL clear: reposted", 0, {true, "list", "bar"}, IN_PANE,
       {{Effect::Post, "pane", WM_MOUSEWHEEL, HighWord(-120), PointParam(150, 120)}}},
  };
  for (const Case& c : cases) {
    Configure(0, c.def, false, c.vw, c.pt);
    EXPECT_TRUE(Run(WM_MOUSEWHEEL, c.pt, HighWord(-120)).swallowed) << c.what;
    EXPECT_TRUE(s->Matches(c.effects)) << c.what;
  }
}

// The trigger flags cleared while the virtual wheel is held: the lookup still takes the anchor,
// but nothing pins or remaps the event, and delivery acts at the event's own point.
TEST_F(Delivery, VirtualWheelLeftActiveWithoutItsTriggerFlags) {
  const LPARAM bar = static_cast<LPARAM>(Handle("bar"));
  struct Case {
    const char* what{};
    DWORD def{};
    UINT msg{};
    POINT pt{};
    DWORD mouseData{};
    bool swallowed{};
    std::vector<Expect> effects{};
  } cases[] = {
      {.what = "a wheel over no window still scrolls the target",
       .def = DF_VSCROLL,
       .msg = WM_MOUSEWHEEL,
       .pt = OVER_NOTHING,
       .mouseData = HighWord(120),
       .swallowed = true,
       .effects = {{Effect::Post, "list", WM_VSCROLL, SB_LINEUP, bar}}},
      {.what = "an X button goes to the window under its own point",
       .msg = WM_XBUTTONDOWN,
       .pt = ON_BUTTON,
       .mouseData = HighWord(XBUTTON1),
       .swallowed = true,
       .effects = {{Effect::Foreground, "frame", 0, 0, 0},
                   {Effect::Post, "button", WM_XBUTTONDOWN, HighWord(XBUTTON1), PointParam(10, 10)}}},
      {.what = "a left button is no X button",
       .msg = WM_LBUTTONDOWN,
       .pt = IN_LIST,
       .mouseData = 0x0001,
       .swallowed = false,
       .effects = {}},
      {.what = "a move is not pinned",
       .def = DF_VSCROLL,
       .msg = WM_MOUSEMOVE,
       .pt = IN_LIST,
       .swallowed = false,
       .effects = {}},
  };
  for (const Case& c : cases) {
    Configure(0, c.def, false, {true, "list", "bar"}, IN_PANE);
    const sim::InjectResult r = Run(c.msg, c.pt, c.mouseData);
    EXPECT_EQ(r.swallowed, c.swallowed) << c.what;
    if (!r.swallowed) {
      EXPECT_TRUE(PassedOnUnchanged(r, c.msg, c.pt, c.mouseData)) << c.what;
    }
    EXPECT_TRUE(s->Matches(c.effects)) << c.what;
    EXPECT_EQ(hook.lastWindow, W("pane")) << c.what;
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
  });
  HWND child = chain["d1"];
  for (const char* client : {"client", "lower"})
    sim::SetSendResponder(chain[client], [&](UINT, WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(child); });
  const WPARAM d1 = reinterpret_cast<WPARAM>(child);

  // d5 under the point: the client is its fifth ancestor.
  EXPECT_TRUE(Run(WM_XBUTTONDOWN, {2060, 60}, HighWord(XBUTTON1)).swallowed);
  EXPECT_TRUE(chain.Matches({{Effect::Send, "client", WM_MDIGETACTIVE, 0, 0},
                             {Effect::Post, "client", WM_MDINEXT, d1, 0}}));
  // d6 under the point: the client is its sixth ancestor, so the button goes to d6.
  EXPECT_TRUE(Run(WM_XBUTTONDOWN, {2110, 120}, HighWord(XBUTTON1)).swallowed);
  EXPECT_TRUE(chain.Matches({{Effect::Foreground, "top", 0, 0, 0},
                             {Effect::Post, "d6", WM_XBUTTONDOWN, HighWord(XBUTTON1), PointParam(10, 20)}}));
  EXPECT_TRUE(Run(WM_XBUTTONDOWN, {2100, 800}, HighWord(XBUTTON2)).swallowed);
  EXPECT_TRUE(chain.Matches({{Effect::Send, "lower", WM_MDIGETACTIVE, 0, 0},
                             {Effect::Post, "lower", WM_MDINEXT, d1, 1}}));

  // A class name that can't be read is no match, and the search goes on upwards.
  sim::FailNext("GetClassNameA");
  Run(WM_XBUTTONDOWN, {2011, 11}, HighWord(XBUTTON2));
  EXPECT_TRUE(chain.Matches({{Effect::Send, "client", WM_MDIGETACTIVE, 0, 0},
                             {Effect::Post, "client", WM_MDINEXT, d1, 1}}));
  sim::FailNext("GetClassNameA");
  Run(WM_XBUTTONDOWN, {2100, 800}, HighWord(XBUTTON2));
  EXPECT_TRUE(chain.Matches({{Effect::Foreground, "lower", 0, 0, 0},
                             {Effect::Post, "lower", WM_XBUTTONDOWN, HighWord(XBUTTON2), PointParam(100, 100)}}));
}

// The client usually belongs to another process: no answer in time means no active child, and
// the hook never waits long for it.
TEST_F(Delivery, TheActiveChildIsAskedForWithoutWaitingLong) {
  struct Case {
    const char* what{};
    bool hung{};
    DWORD answerDelay{};
    const char* active{};
    bool posted{};
    DWORD longestWait{};
  } cases[] = {
      {.what = "no active child", .posted = false},
      {.what = "hung: given up at once", .hung = true, .active = "doc", .posted = false},
      {.what = "too slow: given up", .answerDelay = 150, .active = "doc", .posted = false, .longestWait = 100},
      {.what = "busy but in time", .answerDelay = 50, .active = "doc", .posted = true, .longestWait = 50},
  };
  for (const Case& c : cases) {
    Configure(0, 0);
    sim::SetHung(W("mdiclient"), c.hung);
    sim::SetAnswerDelay(W("mdiclient"), c.answerDelay);
    activeChild = c.active ? W(c.active) : nullptr;
    const DWORD before = sim::Now();
    EXPECT_TRUE(Run(WM_XBUTTONDOWN, IN_DOC_VIEW, HighWord(XBUTTON1)).swallowed) << c.what;
    EXPECT_LE(sim::Now() - before, c.longestWait) << c.what;
    std::vector<Expect> effects{ASK_ACTIVE_CHILD};
    if (c.posted) effects.push_back({Effect::Post, "mdiclient", WM_MDINEXT, Handle("doc"), 0});
    EXPECT_TRUE(s->Matches(effects)) << c.what;
  }
}

// The hook itself passes on events over no window; should the window under the point be gone
// by the time delivery looks again, nothing is posted, least of all into our own queue.
TEST_F(Delivery, NothingUnderThePoint) {
  for (UINT msg : {WM_MOUSEWHEEL, WM_MOUSEHWHEEL, WM_XBUTTONDOWN, WM_XBUTTONUP, WM_XBUTTONDBLCLK}) {
    Configure(CF_WHEELEXT, ALL_DEF_FLAGS, msg == WM_MOUSEWHEEL);
    MSLLHOOKSTRUCT rec{};
    rec.pt = OVER_NOTHING;
    rec.mouseData = HighWord(XBUTTON1);
    const EventOutcome outcome = DeliverEvent(msg, rec, running->settings(), APP_DEF, hook.virtualWheel);
    EXPECT_EQ(outcome, msg == WM_MOUSEHWHEEL ? EventOutcome::PassOn : EventOutcome::Swallow) << msg;
    EXPECT_TRUE(s->Matches({})) << msg;
    EXPECT_EQ(GetForegroundWindow(), nullptr);
  }
}

}  // namespace
