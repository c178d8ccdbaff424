// The virtual wheel: the trigger, start and stop, pinning and remapping while it is held, and
// mouse movement turned into notches along the axis the machine allows.
#include <climits>
#include <optional>
#include <ostream>

#include "hook/axis_machine.h"
#include "hook/mouse_hook.h"
#include "hook/virtual_wheel.h"
#include "scene.h"

static void PrintTo(EventOutcome outcome, std::ostream* out) {
  *out << (outcome == EventOutcome::Swallow ? "Swallow" : outcome == EventOutcome::PassOn ? "PassOn" : "Deliver");
}

namespace {

using scene::Expect;
using scene::HighWord;
using scene::PointParam;
using sim::Effect;

constexpr DWORD kViewer = 10, kSheet = 20, kLocked = 30;
constexpr DWORD VIS = WS_VISIBLE;
constexpr POINT kInViewer{400, 300};
constexpr POINT kInSheet{1200, 200};

Expect Pinned(POINT at) { return {Effect::Cursor, nullptr, 0, static_cast<WPARAM>(at.x), static_cast<LPARAM>(at.y)}; }
Expect TrayState(WPARAM def, LPARAM on) { return {Effect::Post, "tavix", WM_TRAY_STATE, def, on}; }

struct Handled {
  EventOutcome outcome;
  UINT msg;
  MSLLHOOKSTRUCT rec;
};

class VirtualWheel : public scene::SimTest {
 protected:
  void SetUp() override {
    scene::SimTest::SetUp();
    running_.emplace();
    scene_.emplace(
        std::vector<scene::Proc>{{kViewer, "viewer.exe"}, {kSheet, "sheet.exe"}, {kLocked, "locked.exe", false}},
        std::vector<scene::Win>{
            {"tavix", "Tavix", 0, {0, 0, 0, 0}},
            {"viewer", "Viewer", VIS | WS_VSCROLL, {0, 0, 800, 600}, nullptr, kViewer},
            {"hbar", "SCROLLBAR", VIS | SBS_HORZ, {0, 580, 800, 600}, "viewer"},
            {"sheet", "Sheet", VIS, {1000, 0, 1400, 400}, nullptr, kSheet},
            {"locked", "Locked", VIS, {1500, 0, 1900, 400}, nullptr, kLocked},
            {"editor", "Editor", VIS, {0, 700, 800, 1000}, nullptr, kViewer},
            {"vbar", "SCROLLBAR", VIS | SBS_VERT, {780, 700, 800, 1000}, "editor"},
        });
    scene::FillDefaults(settings());
    settings().CommonFlags = CF_5BTNEXX1;
    StoreMainWnd(settings(), s()["tavix"]);
  }
  void TearDown() override {
    scene_.reset();
    running_.reset();
    scene::SimTest::TearDown();
  }

  SharedSettings& settings() { return running_->settings(); }
  KeyDefinition& def0() { return settings().Defs[0]; }
  const scene::Scene& s() const { return *scene_; }

  Handled Handle(UINT msg, POINT pt, DWORD mouseData = 0, int def = 0) {
    MSLLHOOKSTRUCT rec{};
    rec.pt = pt;
    rec.mouseData = mouseData;
    const EventOutcome outcome = HandleVirtualWheel(msg, rec, settings(), def);
    return {outcome, msg, rec};
  }
  // The trigger down at `anchor`, its tray post left out of the log.
  void StartAt(POINT anchor) {
    Handle(WM_XBUTTONDOWN, anchor, HighWord(XBUTTON1));
    sim::ClearLog();
  }
  // With NotchPix 1, a move from the anchor by whole notches: up and left are positive.
  Handled Move(POINT anchor, int v, int h) { return Handle(WM_MOUSEMOVE, {anchor.x - h, anchor.y - v}); }

 private:
  std::optional<scene::Running> running_;
  std::optional<scene::Scene> scene_;
};

TEST_F(VirtualWheel, StartResetsTheStateAndDiscoversTheTargets) {
  g_virtualWheel = {TRUE, {5, 5}, 7, -9, AXIS_HORIZONTAL, 3, s()["sheet"], s()["sheet"], s()["sheet"], s()["sheet"]};
  g_lastWindow = s()["sheet"];
  const Handled r = Handle(WM_XBUTTONDOWN, kInViewer, HighWord(XBUTTON1) | 0x40, 3);
  EXPECT_EQ(r.outcome, EventOutcome::Swallow);
  EXPECT_TRUE(s().Matches({TrayState(3, 1)}));
  const VirtualWheelState& vw = g_virtualWheel;
  EXPECT_TRUE(vw.active);
  EXPECT_EQ(vw.anchor.x, kInViewer.x);
  EXPECT_EQ(vw.anchor.y, kInViewer.y);
  EXPECT_EQ(vw.accumX, 0);
  EXPECT_EQ(vw.accumY, 0);
  EXPECT_EQ(vw.axisState, AXIS_NONE);
  EXPECT_EQ(vw.axisCounter, 0);
  EXPECT_EQ(vw.vScrollTarget, s()["viewer"]);
  EXPECT_EQ(vw.vScrollBar, nullptr);
  EXPECT_EQ(vw.hScrollTarget, s()["viewer"]);
  EXPECT_EQ(vw.hScrollBar, s()["hbar"]);
  EXPECT_EQ(g_lastWindow, s()["viewer"]);

  // Afresh while active: the new point is the anchor and the old window's targets are gone.
  Handle(WM_XBUTTONDOWN, kInSheet, HighWord(XBUTTON1), 0);
  EXPECT_TRUE(s().Matches({TrayState(0, 1)}));
  EXPECT_EQ(vw.anchor.x, kInSheet.x);
  EXPECT_EQ(vw.vScrollTarget, nullptr);
  EXPECT_EQ(vw.hScrollTarget, nullptr);
  EXPECT_EQ(vw.hScrollBar, nullptr);
  EXPECT_EQ(g_lastWindow, s()["sheet"]);
}

TEST_F(VirtualWheel, StopClearsAxisAndTargetsAndKeepsAnchorRemaindersAndBars) {
  StartAt(kInViewer);
  // 9 pixels left and 3 up with NotchPix 4: two notches detect the horizontal axis, 1 and 3 are left.
  Handle(WM_MOUSEMOVE, {kInViewer.x - 9, kInViewer.y - 3});
  ASSERT_EQ(g_virtualWheel.axisState, AXIS_HORIZONTAL);
  sim::ClearLog();

  for (int release = 0; release < 2; ++release) {
    const Handled r = Handle(WM_XBUTTONUP, {10, 10}, HighWord(XBUTTON1));
    EXPECT_EQ(r.outcome, EventOutcome::Swallow);
    EXPECT_TRUE(s().Matches({TrayState(0, 0)})) << "release " << release;
    const VirtualWheelState& vw = g_virtualWheel;
    EXPECT_FALSE(vw.active);
    EXPECT_EQ(vw.axisState, AXIS_NONE);
    EXPECT_EQ(vw.axisCounter, 0);
    EXPECT_EQ(vw.vScrollTarget, nullptr);
    EXPECT_EQ(vw.hScrollTarget, nullptr);
    EXPECT_EQ(vw.hScrollBar, s()["hbar"]);
    EXPECT_EQ(vw.anchor.x, kInViewer.x);
    EXPECT_EQ(vw.anchor.y, kInViewer.y);
    EXPECT_EQ(vw.accumX, 1);
    EXPECT_EQ(vw.accumY, 3);
  }
}

// From idle, one event: is it a trigger, and which way.
TEST_F(VirtualWheel, TriggerTest) {
  struct Case {
    DWORD flags;
    UINT msg;
    DWORD mouseData;
    EventOutcome outcome;
    BOOL activeAfter;
    std::vector<Expect> posts;
  } cases[] = {
      {CF_5BTNEXX1, WM_XBUTTONDOWN, HighWord(XBUTTON1), EventOutcome::Swallow, TRUE, {TrayState(0, 1)}},
      {CF_5BTNEXX1, WM_XBUTTONDOWN, HighWord(XBUTTON1) | 0xFFFF, EventOutcome::Swallow, TRUE, {TrayState(0, 1)}},
      {CF_5BTNEXX1, WM_XBUTTONDOWN, HighWord(XBUTTON2), EventOutcome::Deliver, FALSE, {}},
      {CF_5BTNEXX1, WM_XBUTTONUP, HighWord(XBUTTON1), EventOutcome::Swallow, FALSE, {TrayState(0, 0)}},
      {CF_5BTNEXX1, WM_XBUTTONUP, HighWord(XBUTTON2), EventOutcome::Deliver, FALSE, {}},
      {CF_5BTNEXX1, WM_XBUTTONDBLCLK, HighWord(XBUTTON1), EventOutcome::Deliver, FALSE, {}},
      {CF_5BTNEXX1, WM_MOUSEWHEEL, HighWord(XBUTTON1), EventOutcome::Deliver, FALSE, {}},
      {CF_5BTNEXX1, WM_XBUTTONDOWN, HighWord(3), EventOutcome::Deliver, FALSE, {}},
      {CF_5BTNEXX2, WM_XBUTTONDOWN, HighWord(XBUTTON2), EventOutcome::Swallow, TRUE, {TrayState(0, 1)}},
      {CF_5BTNEXX2, WM_XBUTTONDOWN, HighWord(XBUTTON1), EventOutcome::Deliver, FALSE, {}},
      {CF_5BTNEXX2, WM_XBUTTONUP, HighWord(XBUTTON2), EventOutcome::Swallow, FALSE, {TrayState(0, 0)}},
      {CF_5BTNEXX1 | CF_5BTNEXX2, WM_XBUTTONDOWN, HighWord(XBUTTON1), EventOutcome::Swallow, TRUE, {TrayState(0, 1)}},
      {CF_5BTNEXX1 | CF_5BTNEXX2, WM_XBUTTONDOWN, HighWord(XBUTTON2), EventOutcome::Swallow, TRUE, {TrayState(0, 1)}},
  };
  for (const Case& c : cases) {
    g_virtualWheel = {};
    settings().CommonFlags = c.flags;
    const Handled r = Handle(c.msg, kInSheet, c.mouseData);
    const auto where = ::testing::Message() << std::hex << "flags " << c.flags << " msg " << c.msg << " data "
                                            << c.mouseData;
    EXPECT_EQ(r.outcome, c.outcome) << where;
    EXPECT_EQ(g_virtualWheel.active, c.activeAfter) << where;
    EXPECT_TRUE(s().Matches(c.posts)) << where;
    if (c.outcome == EventOutcome::Deliver) {
      EXPECT_EQ(r.msg, c.msg) << where;
      EXPECT_EQ(r.rec.mouseData, c.mouseData) << where;
    }
  }
}

// Both flags, both buttons held: the first release stops, the second is swallowed as well.
TEST_F(VirtualWheel, BothTriggersHeld) {
  settings().CommonFlags = CF_5BTNEXX1 | CF_5BTNEXX2;
  EXPECT_EQ(Handle(WM_XBUTTONDOWN, kInViewer, HighWord(XBUTTON1)).outcome, EventOutcome::Swallow);
  EXPECT_EQ(Handle(WM_XBUTTONDOWN, kInSheet, HighWord(XBUTTON2)).outcome, EventOutcome::Swallow);
  EXPECT_EQ(g_virtualWheel.anchor.x, kInSheet.x);
  EXPECT_EQ(Handle(WM_XBUTTONUP, kInSheet, HighWord(XBUTTON1)).outcome, EventOutcome::Swallow);
  EXPECT_FALSE(g_virtualWheel.active);
  EXPECT_EQ(Handle(WM_XBUTTONUP, kInSheet, HighWord(XBUTTON2)).outcome, EventOutcome::Swallow);
  EXPECT_TRUE(s().Matches({TrayState(0, 1), TrayState(0, 1), TrayState(0, 0), TrayState(0, 0)}));
}

// While held: every event accumulates and is pinned, a button becomes another button, and the
// low word of mouseData survives every rewrite.
TEST_F(VirtualWheel, ActiveEventsArePinnedAndRemapped) {
  struct Case {
    UINT msg;
    POINT pt;
    DWORD mouseData;
    UINT msgOut;
    DWORD mouseDataOut;
    EventOutcome outcome;
  } cases[] = {
      {WM_LBUTTONDOWN, {410, 300}, 0x1234, WM_XBUTTONDOWN, HighWord(XBUTTON1) | 0x1234, EventOutcome::Deliver},
      {WM_LBUTTONUP, {400, 300}, HighWord(7) | 0x1, WM_XBUTTONUP, HighWord(XBUTTON1) | 0x1, EventOutcome::Deliver},
      {WM_LBUTTONDBLCLK, {400, 290}, 0, WM_XBUTTONDBLCLK, HighWord(XBUTTON1), EventOutcome::Deliver},
      {WM_RBUTTONDOWN, {0, 0}, 0xFFFF, WM_XBUTTONDOWN, HighWord(XBUTTON2) | 0xFFFF, EventOutcome::Deliver},
      {WM_RBUTTONUP, {400, 300}, 0, WM_XBUTTONUP, HighWord(XBUTTON2), EventOutcome::Deliver},
      {WM_RBUTTONDBLCLK, {401, 301}, 0, WM_XBUTTONDBLCLK, HighWord(XBUTTON2), EventOutcome::Deliver},
      {WM_XBUTTONDOWN, {400, 300}, HighWord(XBUTTON2) | 0x77, WM_MBUTTONDOWN, 0x77, EventOutcome::PassOn},
      {WM_XBUTTONUP, {399, 300}, HighWord(XBUTTON2), WM_MBUTTONUP, 0, EventOutcome::PassOn},
      {WM_XBUTTONDBLCLK, {400, 300}, HighWord(XBUTTON1) | 0x8, WM_MBUTTONDBLCLK, 0x8, EventOutcome::PassOn},
      {WM_XBUTTONDOWN, {400, 300}, HighWord(5), WM_MBUTTONDOWN, 0, EventOutcome::PassOn},
      {WM_MOUSEWHEEL, {420, 300}, HighWord(-120) | 0x4, WM_MOUSEWHEEL, HighWord(-120) | 0x4, EventOutcome::Deliver},
      {WM_MOUSEHWHEEL, {400, 300}, HighWord(240), WM_MOUSEHWHEEL, HighWord(240), EventOutcome::Deliver},
      {WM_MBUTTONDOWN, {400, 333}, 0, WM_MBUTTONDOWN, 0, EventOutcome::Deliver},
      {WM_MBUTTONUP, {400, 300}, 0x3, WM_MBUTTONUP, 0x3, EventOutcome::Deliver},
  };
  for (const Case& c : cases) {
    StartAt(kInViewer);
    const Handled r = Handle(c.msg, c.pt, c.mouseData);
    const auto where = ::testing::Message() << std::hex << "msg " << c.msg << " data " << c.mouseData;
    EXPECT_EQ(r.outcome, c.outcome) << where;
    EXPECT_EQ(r.msg, c.msgOut) << where;
    EXPECT_EQ(r.rec.mouseData, c.mouseDataOut) << where;
    EXPECT_EQ(r.rec.pt.x, kInViewer.x) << where;
    EXPECT_EQ(r.rec.pt.y, kInViewer.y) << where;
    EXPECT_EQ(g_virtualWheel.accumX, kInViewer.x - c.pt.x) << where;
    EXPECT_EQ(g_virtualWheel.accumY, kInViewer.y - c.pt.y) << where;
    const bool moved = c.pt.x != kInViewer.x || c.pt.y != kInViewer.y;
    EXPECT_TRUE(s().Matches(moved ? std::vector<Expect>{Pinned(kInViewer)} : std::vector<Expect>{})) << where;
  }
}

TEST_F(VirtualWheel, WindowUnderTheAnchorFallsBackOnTheLastWindow) {
  def0().NotchPix = 1;
  def0().NotchCnt = 0;
  def0().DefFlags = DF_HWHEEL;
  StartAt(kInSheet);
  g_lastWindow = s()["viewer"];
  Move(kInSheet, 0, 1);
  EXPECT_EQ(g_lastWindow, s()["sheet"]);
  EXPECT_TRUE(s().Matches({Pinned(kInSheet), {Effect::Post, "sheet", WM_MOUSEHWHEEL, HighWord(120), PointParam(1200, 200)}}));

  // The window under the anchor has gone: the posts go to the last window found.
  sim::SetWindowVisible(s()["sheet"], false);
  g_lastWindow = s()["viewer"];
  Move(kInSheet, 0, 1);
  EXPECT_EQ(g_lastWindow, s()["viewer"]);
  EXPECT_TRUE(s().Matches({Pinned(kInSheet), {Effect::Post, "viewer", WM_MOUSEHWHEEL, HighWord(120), PointParam(1200, 200)}}));
}

// Vertical notches out of the accumulated movement; the event goes on as a wheel event.
TEST_F(VirtualWheel, NotchDivisionAndRemainder) {
  struct Case {
    const char* what;
    LONG notchPix, wheelDelta;
    LONG accumBefore, anchorY, ptY;
    bool wheel;  // delivered as WM_MOUSEWHEEL, else swallowed
    int delta;
    LONG accumAfter;
  } cases[] = {
      {"9 pixels up", 4, 120, 0, 300, 291, true, 240, 1},
      {"3 pixels down", 4, 120, 0, 300, 303, false, 0, -3},
      {"3 more pixels down", 4, 120, -3, 300, 303, true, -120, -2},
      {"-5 truncates toward zero", 4, 120, 0, 300, 305, true, -120, -1},
      {"5 is one notch and 1", 4, 120, 0, 300, 295, true, 120, 1},
      {"a move against the remainder", 4, 120, -3, 300, 292, true, 120, 1},
      {"NotchPix 100 is taken", 100, 120, 0, 300, 50, true, 240, 50},
      {"NotchPix 1 is taken", 1, 120, 0, 300, 297, true, 360, 0},
      {"tampered NotchPix 0 reads as 4", 0, 120, 0, 300, 291, true, 240, 1},
      {"tampered NotchPix 101 reads as 4", 101, 120, 0, 300, 291, true, 240, 1},
      {"tampered NotchPix -4 reads as 4", -4, 120, 0, 300, 291, true, 240, 1},
      {"tampered NotchPix INT_MIN reads as 4", INT_MIN, 120, 0, 300, 291, true, 240, 1},
      {"WheelDelta 30", 4, 30, 0, 300, 292, true, 60, 0},
      {"WheelDelta by its low 16 bits", 4, 65536 + 120, 0, 300, 296, true, 120, 0},
      {"WheelDelta 0x7FFFFFFF is -1", 4, INT_MAX, 0, 300, 292, true, -2, 0},
      {"WheelDelta INT_MIN is 0: a notch of no delta", 4, INT_MIN, 0, 300, 296, true, 0, 0},
      {"the delta is cut to 16 bits", 4, 20000, 0, 300, 292, true, 40000 - 65536, 0},
      {"32768 notches narrow to -32768", 1, 1, 0, 32768, 0, true, -32768, 0},
      {"65536 notches narrow to none", 1, 120, 0, 65536, 0, false, 0, 0},
      {"-32768 notches of 120 are 0 in 16 bits", 1, 120, 0, 0, 32768, true, 0, 0},
      {"the accumulator wraps past INT_MAX", 1, 120, INT_MAX, 300, 299, false, 0, 0},
      {"and past INT_MIN", 4, 120, INT_MIN, 300, 301, true, -120, 3},
      {"the farthest move", 1, 120, 0, INT_MIN, INT_MAX, true, 120, 0},
      {"the farthest move the other way", 1, 120, 0, INT_MAX, INT_MIN, true, -120, 0},
  };
  for (const Case& c : cases) {
    def0().NotchPix = c.notchPix;
    def0().WheelDelta = c.wheelDelta;
    def0().NotchCnt = 0;
    g_virtualWheel = {};
    g_virtualWheel.active = TRUE;
    g_virtualWheel.anchor = {400, c.anchorY};
    g_virtualWheel.accumY = c.accumBefore;
    const Handled r = Handle(WM_MOUSEMOVE, {400, c.ptY}, 0x0002);
    EXPECT_EQ(r.outcome, c.wheel ? EventOutcome::Deliver : EventOutcome::Swallow) << c.what;
    EXPECT_EQ(r.msg, c.wheel ? UINT{WM_MOUSEWHEEL} : UINT{WM_MOUSEMOVE}) << c.what;
    if (c.wheel) {
      EXPECT_EQ(r.rec.mouseData, HighWord(c.delta) | 0x0002) << c.what;
      EXPECT_EQ(r.rec.pt.y, c.anchorY) << c.what;
    }
    EXPECT_EQ(g_virtualWheel.accumY, c.accumAfter) << c.what;
    EXPECT_EQ(g_virtualWheel.accumX, 0) << c.what;
  }
}

TEST_F(VirtualWheel, HorizontalRemainderKeepsTheSignToo) {
  def0().NotchCnt = 0;
  StartAt(kInSheet);
  Handle(WM_MOUSEMOVE, {kInSheet.x + 5, kInSheet.y});
  EXPECT_EQ(g_virtualWheel.accumX, -1);
  Handle(WM_MOUSEMOVE, {kInSheet.x - 9, kInSheet.y});
  EXPECT_EQ(g_virtualWheel.accumX, 0);
  EXPECT_TRUE(s().Matches({Pinned(kInSheet),
                           {Effect::Post, "sheet", WM_MOUSEHWHEEL, HighWord(-120), PointParam(1200, 200)},
                           Pinned(kInSheet),
                           {Effect::Post, "sheet", WM_MOUSEHWHEEL, HighWord(240), PointParam(1200, 200)}}));
}

// Sequences of moves by whole notches (NotchPix 1) over a window without scroll targets: the
// axis machine's state after each move and what the move issues.
TEST_F(VirtualWheel, AxisSequences) {
  struct Step {
    int v, h;
    DWORD axis;
    LONG counter;
    std::optional<int> wheel;  // the delta the move goes on with, or swallowed
    std::optional<int> hwheel;  // the delta of a WM_MOUSEHWHEEL posted to the window, or none
  };
  struct Sequence {
    const char* what;
    LONG notchCnt;
    DWORD flags;
    std::vector<Step> steps;
  };
  const std::vector<Sequence> sequences = {
      {"NotchCnt -1: the first direction stays until the stop", -1, DF_HWHEEL,
       {{1, 2, AXIS_VERTICAL, -1, 120, {}},
        {0, 3, AXIS_VERTICAL, -1, {}, {}},
        {-1, 0, AXIS_VERTICAL, -1, -120, {}},
        {2, -5, AXIS_VERTICAL, -1, 240, {}}}},
      {"NotchCnt -1, horizontal first", -1, DF_HWHEEL,
       {{0, -1, AXIS_HORIZONTAL, -1, {}, -120}, {3, 0, AXIS_HORIZONTAL, -1, {}, {}}, {1, 1, AXIS_HORIZONTAL, -1, {}, 120}}},
      {"NotchCnt -1, horizontal first, DF_HWHEEL clear: nothing until the stop", -1, 0,
       {{0, 1, AXIS_HORIZONTAL, -1, {}, {}}, {3, 0, AXIS_HORIZONTAL, -1, {}, {}}, {1, 1, AXIS_HORIZONTAL, -1, {}, {}}}},
      {"NotchCnt 0: both axes at once", 0, DF_HWHEEL,
       {{1, 1, AXIS_NONE, 0, 120, 120}, {0, -2, AXIS_NONE, 0, {}, -240}, {-3, 0, AXIS_NONE, 0, -360, {}}}},
      {"NotchCnt 0, DF_HWHEEL clear: vertical only", 0, 0, {{1, 1, AXIS_NONE, 0, 120, {}}, {0, 4, AXIS_NONE, 0, {}, {}}}},
      {"NotchCnt 6: the switch comes with the sixth horizontal notch, which is issued", 6, DF_HWHEEL,
       {{1, 0, AXIS_VERTICAL, 6, 120, {}},
        {0, 2, AXIS_VERTICAL, 4, {}, {}},
        {0, 2, AXIS_VERTICAL, 2, {}, {}},
        {0, 2, AXIS_HORIZONTAL, 6, {}, 240},
        {1, 0, AXIS_HORIZONTAL, 5, {}, {}},
        {0, -1, AXIS_HORIZONTAL, 6, {}, -120},
        {-6, 0, AXIS_VERTICAL, 6, -720, {}}}},
      {"NotchCnt 6: a vertical notch restarts the count", 6, DF_HWHEEL,
       {{1, 0, AXIS_VERTICAL, 6, 120, {}}, {0, 4, AXIS_VERTICAL, 2, {}, {}}, {1, 5, AXIS_VERTICAL, 6, 120, {}}}},
      {"NotchCnt 6, DF_HWHEEL clear: a horizontal phase issues nothing", 6, 0,
       {{0, 6, AXIS_HORIZONTAL, 6, {}, {}}, {0, 1, AXIS_HORIZONTAL, 6, {}, {}}, {2, 0, AXIS_HORIZONTAL, 4, {}, {}},
        {4, 0, AXIS_VERTICAL, 6, 480, {}}}},
      {"a move without notches changes nothing", 6, DF_HWHEEL, {{0, 0, AXIS_NONE, 0, {}, {}}}},
  };
  for (const Sequence& seq : sequences) {
    def0().NotchPix = 1;
    def0().NotchCnt = seq.notchCnt;
    def0().DefFlags = seq.flags;
    StartAt(kInSheet);
    int n = 0;
    for (const Step& step : seq.steps) {
      const auto where = ::testing::Message() << seq.what << ", move " << ++n;
      const Handled r = Move(kInSheet, step.v, step.h);
      EXPECT_EQ(g_virtualWheel.axisState, step.axis) << where;
      EXPECT_EQ(g_virtualWheel.axisCounter, step.counter) << where;
      EXPECT_EQ(r.outcome, step.wheel ? EventOutcome::Deliver : EventOutcome::Swallow) << where;
      if (step.wheel) {
        EXPECT_EQ(r.msg, UINT{WM_MOUSEWHEEL}) << where;
        EXPECT_EQ(r.rec.mouseData, HighWord(*step.wheel)) << where;
      }
      std::vector<Expect> log;
      if (step.v != 0 || step.h != 0) log.push_back(Pinned(kInSheet));
      if (step.hwheel)
        log.push_back({Effect::Post, "sheet", WM_MOUSEHWHEEL, HighWord(*step.hwheel), PointParam(1200, 200)});
      EXPECT_TRUE(s().Matches(log)) << where;
    }
  }
}

// Horizontal notches as scroll-bar lines to the target, or one horizontal wheel message.
TEST_F(VirtualWheel, HorizontalEmission) {
  struct Case {
    const char* what;
    POINT anchor;
    DWORD flags;
    LONG wheelDelta;
    int h;
    DWORD mouseData;
    std::vector<Expect> posts;
  };
  const LPARAM bar = reinterpret_cast<LPARAM>(s()["hbar"]);
  const LPARAM atViewer = PointParam(400, 300);
  const Expect left{Effect::Post, "viewer", WM_HSCROLL, SB_LINELEFT, bar};
  const Expect right{Effect::Post, "viewer", WM_HSCROLL, SB_LINERIGHT, bar};
  const std::vector<Case> cases = {
      {"h = 5 gives three lines", kInViewer, DF_HWHEEL | DF_HSCROLL, 120, 5, 0, {left, left, left}},
      {"reversed", kInViewer, DF_HWHEEL | DF_HSCROLL | DF_REVERSEH, 120, 5, 0, {right, right, right}},
      {"rightward", kInViewer, DF_HWHEEL | DF_HSCROLL, 120, -2, 0, {right, right}},
      {"lines by notches, whatever the delta", kInViewer, DF_HWHEEL | DF_HSCROLL, 360, 1, 0, {left}},
      {"-32768 reversed is still -32768", kInViewer, DF_HWHEEL | DF_HSCROLL | DF_REVERSEH, 120, -32768, 0,
       {right, right, right}},
      {"without DF_HSCROLL a wheel message, low word kept", kInViewer, DF_HWHEEL, 120, 1, 0x0C,
       {{Effect::Post, "viewer", WM_MOUSEHWHEEL, HighWord(120) | 0x0C, atViewer}}},
      {"reversed wheel message", kInViewer, DF_HWHEEL | DF_REVERSEH, 120, 2, 0,
       {{Effect::Post, "viewer", WM_MOUSEHWHEEL, HighWord(-240), atViewer}}},
      {"DF_HSCROLL without a target", kInSheet, DF_HWHEEL | DF_HSCROLL, 30, -3, 0,
       {{Effect::Post, "sheet", WM_MOUSEHWHEEL, HighWord(-90), PointParam(1200, 200)}}},
      {"the delta is cut to 16 bits", kInSheet, DF_HWHEEL | DF_REVERSEH, 20000, -2, 0,
       {{Effect::Post, "sheet", WM_MOUSEHWHEEL, HighWord(40000 - 65536), PointParam(1200, 200)}}},
      {"DF_HWHEEL clear", kInViewer, DF_HSCROLL, 120, 5, 0, {}},
  };
  for (const Case& c : cases) {
    def0().NotchPix = 1;
    def0().NotchCnt = 0;
    def0().DefFlags = c.flags;
    def0().WheelDelta = c.wheelDelta;
    StartAt(c.anchor);
    const Handled r = Handle(WM_MOUSEMOVE, {c.anchor.x - c.h, c.anchor.y}, c.mouseData);
    EXPECT_EQ(r.outcome, EventOutcome::Swallow) << c.what;
    std::vector<Expect> log{Pinned(c.anchor)};
    log.insert(log.end(), c.posts.begin(), c.posts.end());
    EXPECT_TRUE(s().Matches(log)) << c.what;
  }
}

TEST_F(VirtualWheel, TamperedNotchCntReadsAsSix) {
  for (LONG tampered : {LONG{31}, LONG{-2}, LONG{INT_MIN}, LONG{INT_MAX}}) {
    def0().NotchPix = 1;
    def0().NotchCnt = tampered;
    StartAt(kInSheet);
    Move(kInSheet, 1, 0);
    EXPECT_EQ(g_virtualWheel.axisState, AXIS_VERTICAL) << tampered;
    EXPECT_EQ(g_virtualWheel.axisCounter, 6) << tampered;
  }
}

// Through the hook: the trigger sees the swapped button, and the tray shows the definition that
// the lookup found for the window under the point.
TEST_F(VirtualWheel, HookStartsAndStopsWithTheSwappedButton) {
  settings().CommonFlags = CF_XSWAP | CF_5BTNEXX1;
  settings().AppCount = 1;
  settings().Apps[0] = {3, "VIEWER.EXE"};
  EXPECT_TRUE(sim::Inject(WM_XBUTTONDOWN, kInViewer, HighWord(XBUTTON2)).swallowed);
  EXPECT_TRUE(g_virtualWheel.active);
  EXPECT_TRUE(sim::Inject(WM_XBUTTONUP, {10, 10}, HighWord(XBUTTON2)).swallowed);
  EXPECT_FALSE(g_virtualWheel.active);
  EXPECT_TRUE(s().Matches({TrayState(3, 1), TrayState(0, 0)}));
}

// The lookup can't name the application: the step doesn't run, so nothing is accumulated,
// pinned, started or stopped.
TEST_F(VirtualWheel, HookLeavesAWindowWhoseProcessCantBeOpenedAlone) {
  const sim::InjectResult down = sim::Inject(WM_XBUTTONDOWN, {1600, 100}, HighWord(XBUTTON1));
  EXPECT_FALSE(down.swallowed);
  EXPECT_FALSE(g_virtualWheel.active);

  sim::Inject(WM_XBUTTONDOWN, kInViewer, HighWord(XBUTTON1));
  sim::WindowSpec cover;
  cover.cls = "Locked";
  cover.rect = {300, 200, 500, 400};
  cover.pid = kLocked;
  HWND covering = sim::CreateSceneWindow(cover);
  sim::ClearLog();
  const sim::InjectResult move = sim::Inject(WM_MOUSEMOVE, {390, 290});
  EXPECT_FALSE(move.swallowed);
  EXPECT_EQ(move.msg, UINT{WM_MOUSEMOVE});
  EXPECT_EQ(move.rec.pt.x, 390);
  EXPECT_EQ(g_virtualWheel.accumX, 0);
  EXPECT_EQ(g_virtualWheel.accumY, 0);
  EXPECT_FALSE(sim::Inject(WM_XBUTTONUP, kInViewer, HighWord(XBUTTON1)).swallowed);
  EXPECT_TRUE(g_virtualWheel.active);
  EXPECT_TRUE(s().Matches({}));

  // It stops at the next trigger up that reaches the step.
  sim::SetWindowVisible(covering, false);
  EXPECT_TRUE(sim::Inject(WM_XBUTTONUP, kInViewer, HighWord(XBUTTON1)).swallowed);
  EXPECT_FALSE(g_virtualWheel.active);
  EXPECT_TRUE(s().Matches({TrayState(0, 0)}));
}

// The settings and the definition are read afresh at every event, while the wheel stays held.
TEST_F(VirtualWheel, HookReadsTheSettingsAtEveryEvent) {
  def0().NotchCnt = 0;
  def0().DefFlags = DF_HWHEEL;
  settings().AppCount = 1;
  settings().Apps[0] = {5, "VIEWER.EXE"};
  settings().Defs[5] = scene::DefaultDefinition();
  settings().Defs[5].NotchPix = 1;
  settings().Defs[5].NotchCnt = 0;
  settings().Defs[5].WheelDelta = 360;
  sim::Inject(WM_XBUTTONDOWN, kInSheet, HighWord(XBUTTON1));
  sim::ClearLog();
  const LPARAM anchor = PointParam(1200, 200);
  auto leftBy4 = [&] { EXPECT_TRUE(sim::Inject(WM_MOUSEMOVE, {kInSheet.x - 4, kInSheet.y}).swallowed); };

  leftBy4();
  def0().WheelDelta = 30;
  leftBy4();
  def0().NotchPix = 2;
  leftBy4();
  def0().NotchPix = 0;  // tampered: read as 4
  leftBy4();
  EXPECT_TRUE(s().Matches({Pinned(kInSheet), {Effect::Post, "sheet", WM_MOUSEHWHEEL, HighWord(120), anchor},
                           Pinned(kInSheet), {Effect::Post, "sheet", WM_MOUSEHWHEEL, HighWord(30), anchor},
                           Pinned(kInSheet), {Effect::Post, "sheet", WM_MOUSEHWHEEL, HighWord(60), anchor},
                           Pinned(kInSheet), {Effect::Post, "sheet", WM_MOUSEHWHEEL, HighWord(30), anchor}}));

  // Another application's window comes to lie under the anchor: its definition applies.
  sim::WindowSpec popup;
  popup.cls = "ViewerPopup";
  popup.rect = {1100, 100, 1300, 300};
  popup.pid = kViewer;
  HWND over = sim::CreateSceneWindow(popup);
  EXPECT_TRUE(sim::Inject(WM_MOUSEMOVE, {kInSheet.x - 1, kInSheet.y}).swallowed);
  const std::vector<sim::LogEntry> want = {
      {Effect::Cursor, nullptr, 0, 1200, 200}, {Effect::Post, over, WM_MOUSEHWHEEL, HighWord(360), anchor}};
  EXPECT_EQ(sim::Log(), want);
}

TEST_F(VirtualWheel, HookPassesTheOtherXButtonOnAsTheMiddleButton) {
  sim::Inject(WM_XBUTTONDOWN, kInViewer, HighWord(XBUTTON1));
  sim::ClearLog();
  const sim::InjectResult down = sim::Inject(WM_XBUTTONDOWN, {405, 300}, HighWord(XBUTTON2) | 0x5);
  EXPECT_FALSE(down.swallowed);
  EXPECT_EQ(down.msg, UINT{WM_MBUTTONDOWN});
  EXPECT_EQ(down.rec.mouseData, DWORD{0x5});
  EXPECT_EQ(down.rec.pt.x, kInViewer.x);
  const sim::InjectResult up = sim::Inject(WM_XBUTTONUP, kInViewer, HighWord(XBUTTON2));
  EXPECT_FALSE(up.swallowed);
  EXPECT_EQ(up.msg, UINT{WM_MBUTTONUP});
  EXPECT_EQ(up.rec.mouseData, DWORD{0});
  EXPECT_TRUE(s().Matches({Pinned(kInViewer)}));
  EXPECT_EQ(sim::CursorPos().x, kInViewer.x);
}

// The tray state reaches our own main window's queue, where the shell picks it up.
TEST_F(VirtualWheel, TrayStateIsQueuedForOurMainWindow) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "Tavix";
  ASSERT_NE(RegisterClassA(&wc), 0);
  HWND main = CreateWindowExA(0, "Tavix", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(main, nullptr);
  StoreMainWnd(settings(), main);
  settings().AppCount = 1;
  settings().Apps[0] = {7, "SHEET.EXE"};
  sim::Inject(WM_XBUTTONDOWN, kInSheet, HighWord(XBUTTON1));
  sim::Inject(WM_XBUTTONUP, kInSheet, HighWord(XBUTTON1));
  const std::vector<MSG> queued = sim::QueuedMessages();
  ASSERT_EQ(queued.size(), 2u);
  EXPECT_EQ(queued[0].hwnd, main);
  EXPECT_EQ(queued[0].message, WM_TRAY_STATE);
  EXPECT_EQ(queued[0].wParam, WPARAM{7});
  EXPECT_EQ(queued[0].lParam, LPARAM{1});
  EXPECT_EQ(queued[1].message, WM_TRAY_STATE);
  EXPECT_EQ(queued[1].wParam, WPARAM{0});
  EXPECT_EQ(queued[1].lParam, LPARAM{0});
}

// From here on the events go all the way through delivery, as the applications see them.

TEST_F(VirtualWheel, NinePixelsUpTurnTheWheelTwoNotchesAtTheAnchor) {
  def0().NotchCnt = 0;
  sim::Inject(WM_XBUTTONDOWN, kInViewer, HighWord(XBUTTON1));
  sim::ClearLog();
  EXPECT_TRUE(sim::Inject(WM_MOUSEMOVE, {400, 291}).swallowed);
  EXPECT_TRUE(s().Matches({Pinned(kInViewer), {Effect::Post, "viewer", WM_MOUSEWHEEL, HighWord(240), PointParam(400, 300)}}));
  EXPECT_EQ(g_virtualWheel.accumY, 1);
  EXPECT_EQ(sim::CursorPos().y, 300);
}

// Horizontal lines follow the notches, vertical ones the delta; a move's horizontal posts come
// before its vertical delivery.
TEST_F(VirtualWheel, LinesToTheScrollTargets) {
  struct Case {
    const char* what;
    POINT anchor;
    LONG wheelDelta;
    int v, h;
    std::vector<Expect> posts;
  };
  const LPARAM hbar = reinterpret_cast<LPARAM>(s()["hbar"]);
  const Expect left{Effect::Post, "viewer", WM_HSCROLL, SB_LINELEFT, hbar};
  const Expect up{Effect::Post, "viewer", WM_VSCROLL, SB_LINEUP, 0};
  const Expect down{Effect::Post, "viewer", WM_VSCROLL, SB_LINEDOWN, 0};
  const std::vector<Case> cases = {
      {"h = 1 with WheelDelta 360 is one line", kInViewer, 360, 0, 1, {left}},
      {"v = 1 with WheelDelta 360 is three lines", kInViewer, 360, 1, 0, {up, up, up}},
      {"v = 1 with WheelDelta 30 is one line", kInViewer, 30, 1, 0, {up}},
      {"v = -2 with WheelDelta 120", kInViewer, 120, -2, 0, {down, down}},
      {"horizontal first", kInViewer, 120, 1, 1, {left, up}},
      {"to a vertical bar's parent, naming the bar", {400, 800}, 120, -1, 0,
       {{Effect::Post, "editor", WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(s()["vbar"])}}},
  };
  for (const Case& c : cases) {
    def0() = scene::DefaultDefinition();
    def0().DefFlags = DF_HWHEEL | DF_HSCROLL | DF_VSCROLL;
    def0().NotchPix = 1;
    def0().NotchCnt = 0;
    def0().WheelDelta = c.wheelDelta;
    sim::Inject(WM_XBUTTONDOWN, c.anchor, HighWord(XBUTTON1));
    sim::ClearLog();
    EXPECT_TRUE(sim::Inject(WM_MOUSEMOVE, {c.anchor.x - c.h, c.anchor.y - c.v}).swallowed) << c.what;
    std::vector<Expect> log{Pinned(c.anchor)};
    log.insert(log.end(), c.posts.begin(), c.posts.end());
    EXPECT_TRUE(s().Matches(log)) << c.what;
  }
}

// Left and right clicks are X button clicks at the anchor: over an MDI client the downs step
// through the children, the ups reach the window under the anchor after the foreground change.
TEST_F(VirtualWheel, LeftAndRightClickXButtonsOverAnMdiClient) {
  sim::AddProcess({40, "mdi.exe"});
  scene::Scene mdi({}, {{"frame", "MdiFrame", VIS, {0, 700, 800, 1000}, nullptr, 40},
                        {"client", "MDIClient", VIS, {0, 720, 800, 1000}, "frame"},
                        {"doc", "Document", VIS, {0, 720, 400, 1000}, "client"}});
  sim::SetSendResponder(mdi["client"], [&](UINT msg, WPARAM, LPARAM) {
    return msg == WM_MDIGETACTIVE ? reinterpret_cast<LRESULT>(mdi["doc"]) : 0;
  });
  const POINT anchor{100, 800};
  const WPARAM doc = reinterpret_cast<WPARAM>(mdi["doc"]);
  const LPARAM client = PointParam(100, 80);
  sim::Inject(WM_XBUTTONDOWN, anchor, HighWord(XBUTTON1));
  sim::ClearLog();
  for (UINT msg : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP})
    EXPECT_TRUE(sim::Inject(msg, {103, 800}, 0x0001).swallowed) << msg;
  EXPECT_TRUE(mdi.Matches({Pinned(anchor), {Effect::Send, "client", WM_MDIGETACTIVE, 0, 0},
                           {Effect::Post, "client", WM_MDINEXT, doc, 0},
                           Pinned(anchor), {Effect::Foreground, "frame", 0, 0, 0},
                           {Effect::Post, "doc", WM_XBUTTONUP, HighWord(XBUTTON1) | 0x0001, client},
                           Pinned(anchor), {Effect::Send, "client", WM_MDIGETACTIVE, 0, 0},
                           {Effect::Post, "client", WM_MDINEXT, doc, 1},
                           Pinned(anchor), {Effect::Foreground, "frame", 0, 0, 0},
                           {Effect::Post, "doc", WM_XBUTTONUP, HighWord(XBUTTON2) | 0x0001, client}}));
}

}  // namespace
