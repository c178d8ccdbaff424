// The virtual wheel: the trigger, start and stop, pinning and remapping while it is held, and
// mouse movement turned into notches along the axis the machine allows.
#include <climits>
#include <cstring>
#include <optional>

#include "hook/axis_machine.h"
#include "hook/hook_state.h"
#include "hook/mouse_hook.h"
#include "hook/virtual_wheel.h"
#include "hook_steps.h"
#include "scene.h"

namespace {

using scene::Expect;
using scene::HighWord;
using scene::PassedOnUnchanged;
using scene::PointParam;
using sim::Effect;

constexpr DWORD VIEWER_PID = 10, SHEET_PID = 20, LOCKED_PID = 30;
constexpr DWORD VIS = WS_VISIBLE;
constexpr POINT IN_VIEWER{400, 300};
constexpr POINT IN_SHEET{1200, 200};
constexpr AxisPhase UNDECIDED = AxisPhase::Undecided, VERT = AxisPhase::Vertical, HORZ = AxisPhase::Horizontal;

Expect Pinned(POINT at) { return {Effect::Cursor, nullptr, 0, static_cast<WPARAM>(at.x), static_cast<LPARAM>(at.y)}; }
Expect TrayState(WPARAM def, LPARAM on) { return {Effect::Post, "tavix", WM_TRAY_STATE, def, on}; }
// A horizontal wheel message to the sheet, at the anchor in it.
Expect SheetHWheel(int delta) {
  return {Effect::Post, "sheet", WM_MOUSEHWHEEL, HighWord(delta), PointParam(IN_SHEET.x, IN_SHEET.y)};
}

// A message and its mouseData, as an event comes or goes on.
struct Event {
  UINT msg;
  DWORD mouseData;
};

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
        std::vector<scene::Proc>{{VIEWER_PID, "viewer.exe"}, {SHEET_PID, "sheet.exe"}, {LOCKED_PID, "locked.exe", false}},
        std::vector<scene::Win>{
            {"tavix", "Tavix", 0, {0, 0, 0, 0}},
            {"viewer", "Viewer", VIS | WS_VSCROLL, {0, 0, 800, 600}, nullptr, VIEWER_PID},
            {"hbar", "SCROLLBAR", VIS | SBS_HORZ, {0, 580, 800, 600}, "viewer"},
            {"sheet", "Sheet", VIS, {1000, 0, 1400, 400}, nullptr, SHEET_PID},
            {"locked", "Locked", VIS, {1500, 0, 1900, 400}, nullptr, LOCKED_PID},
            {"editor", "Editor", VIS, {0, 700, 800, 1000}, nullptr, VIEWER_PID},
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

  // The step alone, but that a button's release goes by its press's record as in the hook, and
  // a press the step takes is recorded; one it hands on is recorded as passed on.
  Handled Handle(UINT msg, POINT pt, DWORD mouseData = 0, int def = 0) {
    MSLLHOOKSTRUCT rec{};
    rec.pt = pt;
    rec.mouseData = mouseData;
    const std::optional<MouseButton> button = MouseButtonOf(msg, mouseData);
    if (button && IsRelease(msg)) return {ReleaseAsPressed(hook_, *button, rec, settings()), msg, rec};
    Press press{PressRoute::PassedOn};
    // The lookup's window, as the hook finds it before the step.
    const HWND window = WindowFromPoint(wheel().phase == WheelPhase::Held ? wheel().anchor : pt);
    const EventOutcome outcome = HandleVirtualWheel(hook_, msg, rec, settings(), def, window, press);
    if (button && IsPress(msg)) hook_.presses[*button] = press;
    return {outcome, msg, rec};
  }
  // The trigger down at `anchor`, its tray post left out of the log.
  void StartAt(POINT anchor) {
    Handle(WM_XBUTTONDOWN, anchor, HighWord(XBUTTON1));
    sim::ClearLog();
  }
  // With NotchPix 1, a move from the anchor by whole notches: up and left are positive.
  Handled Move(POINT anchor, int v, int h) { return Handle(WM_MOUSEMOVE, {anchor.x - h, anchor.y - v}); }
  VirtualWheelState& wheel() { return hook_.virtualWheel; }

  // The hook's state as the steps run here see it; the hook itself keeps its own.
  HookState hook_;

 private:
  std::optional<scene::Running> running_;
  std::optional<scene::Scene> scene_;
};

TEST_F(VirtualWheel, StartResetsTheStateAndDiscoversTheTargets) {
  const HWND sheet = s()["sheet"];
  hook_.virtualWheel = {.phase = WheelPhase::Held,
                        .anchor = {5, 5},
                        .accumX = 7,
                        .accumY = -9,
                        .axis = {HORZ, 3},
                        .vScrollTarget = sheet,
                        .hScrollTarget = sheet,
                        .vScrollBar = sheet,
                        .hScrollBar = sheet};
  hook_.lastWindow = sheet;
  const Handled r = Handle(WM_XBUTTONDOWN, IN_VIEWER, HighWord(XBUTTON1) | 0x40, 3);
  EXPECT_EQ(r.outcome, EventOutcome::Swallow);
  EXPECT_TRUE(s().Matches({TrayState(3, 1)}));
  const VirtualWheelState& vw = wheel();
  EXPECT_EQ(vw.phase, WheelPhase::Held);
  EXPECT_EQ(vw.anchor.x, IN_VIEWER.x);
  EXPECT_EQ(vw.anchor.y, IN_VIEWER.y);
  EXPECT_EQ(vw.accumX, 0);
  EXPECT_EQ(vw.accumY, 0);
  EXPECT_EQ(vw.axis.phase, UNDECIDED);
  EXPECT_EQ(vw.axis.counter, 0);
  EXPECT_EQ(vw.vScrollTarget, s()["viewer"]);
  EXPECT_EQ(vw.vScrollBar, nullptr);
  EXPECT_EQ(vw.hScrollTarget, s()["viewer"]);
  EXPECT_EQ(vw.hScrollBar, s()["hbar"]);
  EXPECT_EQ(hook_.lastWindow, s()["viewer"]);

  // Afresh while active: the new point is the anchor and the old window's targets are gone.
  Handle(WM_XBUTTONDOWN, IN_SHEET, HighWord(XBUTTON1), 0);
  EXPECT_TRUE(s().Matches({TrayState(0, 1)}));
  EXPECT_EQ(vw.anchor.x, IN_SHEET.x);
  EXPECT_EQ(vw.vScrollTarget, nullptr);
  EXPECT_EQ(vw.hScrollTarget, nullptr);
  EXPECT_EQ(vw.hScrollBar, nullptr);
  EXPECT_EQ(hook_.lastWindow, s()["sheet"]);
}

// Let go, events pass on untouched; held again, nothing of the last hold counts.
TEST_F(VirtualWheel, AfterTheReleaseEventsPassUntouchedAndTheNextHoldStartsAfresh) {
  StartAt(IN_VIEWER);
  // 9 pixels left and 3 up with NotchPix 4: two notches decide the horizontal axis, 1 and 3 are left.
  Handle(WM_MOUSEMOVE, {IN_VIEWER.x - 9, IN_VIEWER.y - 3});
  sim::ClearLog();

  EXPECT_EQ(Handle(WM_XBUTTONUP, {10, 10}, HighWord(XBUTTON1)).outcome, EventOutcome::Swallow);
  EXPECT_TRUE(s().Matches({TrayState(0, 0)}));
  // A second release has no press of its own: it goes on, to a system that may have one.
  EXPECT_EQ(Handle(WM_XBUTTONUP, {10, 10}, HighWord(XBUTTON1)).outcome, EventOutcome::PassOn);
  EXPECT_TRUE(s().Matches({}));
  for (UINT msg : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_RBUTTONDBLCLK, WM_MOUSEWHEEL}) {
    const Handled r = Handle(msg, {10, 10}, HighWord(120) | 0x1);
    EXPECT_EQ(r.outcome, EventOutcome::Deliver) << msg;
    EXPECT_EQ(r.msg, msg);
    EXPECT_EQ(r.rec.mouseData, HighWord(120) | 0x1) << msg;
    EXPECT_EQ(r.rec.pt.x, 10) << msg;
  }
  EXPECT_TRUE(s().Matches({}));

  // One pixel up would complete a notch on the old remainder of 3, and in the old horizontal
  // phase a vertical notch would only count down.
  StartAt(IN_VIEWER);
  EXPECT_EQ(Handle(WM_MOUSEMOVE, {IN_VIEWER.x, IN_VIEWER.y - 1}).outcome, EventOutcome::Swallow);
  const Handled r = Handle(WM_MOUSEMOVE, {IN_VIEWER.x, IN_VIEWER.y - 3});
  EXPECT_EQ(r.outcome, EventOutcome::Deliver);
  EXPECT_EQ(r.msg, UINT{WM_MOUSEWHEEL});
  EXPECT_EQ(r.rec.mouseData, HighWord(120));
}

// From idle, one event: is it a trigger press. Releases go by their presses' records.
TEST_F(VirtualWheel, TriggerTest) {
  enum class Does { PassesOn, Starts };
  constexpr Does PASSES_ON = Does::PassesOn, STARTS = Does::Starts;
  struct Case {
    DWORD flags;
    UINT msg;
    DWORD mouseData;
    Does does;
  } cases[] = {
      {CF_5BTNEXX1, WM_XBUTTONDOWN, HighWord(XBUTTON1), STARTS},
      {CF_5BTNEXX1, WM_XBUTTONDOWN, HighWord(XBUTTON1) | 0xFFFF, STARTS},
      {CF_5BTNEXX1, WM_XBUTTONDOWN, HighWord(XBUTTON2), PASSES_ON},
      {CF_5BTNEXX1, WM_XBUTTONDBLCLK, HighWord(XBUTTON1), PASSES_ON},
      {CF_5BTNEXX1, WM_MOUSEWHEEL, HighWord(XBUTTON1), PASSES_ON},
      {CF_5BTNEXX1, WM_XBUTTONDOWN, HighWord(3), PASSES_ON},
      {CF_5BTNEXX2, WM_XBUTTONDOWN, HighWord(XBUTTON2), STARTS},
      {CF_5BTNEXX2, WM_XBUTTONDOWN, HighWord(XBUTTON1), PASSES_ON},
      {CF_5BTNEXX1 | CF_5BTNEXX2, WM_XBUTTONDOWN, HighWord(XBUTTON1), STARTS},
      {CF_5BTNEXX1 | CF_5BTNEXX2, WM_XBUTTONDOWN, HighWord(XBUTTON2), STARTS},
  };
  for (const Case& c : cases) {
    hook_ = {};
    settings().CommonFlags = c.flags;
    const Handled r = Handle(c.msg, IN_SHEET, c.mouseData);
    const auto where = ::testing::Message()
                       << std::hex << "flags " << c.flags << " msg " << c.msg << " data " << c.mouseData;
    EXPECT_EQ(r.outcome, c.does == PASSES_ON ? EventOutcome::Deliver : EventOutcome::Swallow) << where;
    EXPECT_EQ(wheel().phase, c.does == STARTS ? WheelPhase::Held : WheelPhase::Idle) << where;
    const std::vector<Expect> posts = c.does == STARTS ? std::vector<Expect>{TrayState(0, 1)} : std::vector<Expect>{};
    EXPECT_TRUE(s().Matches(posts)) << where;
    if (c.does == PASSES_ON) {
      EXPECT_EQ(r.msg, c.msg) << where;
      EXPECT_EQ(r.rec.mouseData, c.mouseData) << where;
    }
  }
}

// Both flags, both buttons held: the first release ends the hold, the second is swallowed as its
// press was, with nothing more to tell the tray.
TEST_F(VirtualWheel, BothTriggersHeld) {
  settings().CommonFlags = CF_5BTNEXX1 | CF_5BTNEXX2;
  EXPECT_EQ(Handle(WM_XBUTTONDOWN, IN_VIEWER, HighWord(XBUTTON1)).outcome, EventOutcome::Swallow);
  EXPECT_EQ(Handle(WM_XBUTTONDOWN, IN_SHEET, HighWord(XBUTTON2)).outcome, EventOutcome::Swallow);
  EXPECT_EQ(wheel().anchor.x, IN_SHEET.x);
  EXPECT_EQ(Handle(WM_XBUTTONUP, IN_SHEET, HighWord(XBUTTON1)).outcome, EventOutcome::Swallow);
  EXPECT_EQ(wheel().phase, WheelPhase::Idle);
  EXPECT_EQ(Handle(WM_XBUTTONUP, IN_SHEET, HighWord(XBUTTON2)).outcome, EventOutcome::Swallow);
  EXPECT_TRUE(s().Matches({TrayState(0, 1), TrayState(0, 1), TrayState(0, 0)}));
}

// While held: every event accumulates and is pinned, a press becomes another button's, and the
// low word of mouseData survives every rewrite. How the releases go: button_ending_test.cpp.
TEST_F(VirtualWheel, ActiveEventsArePinnedAndRemapped) {
  // The middle button is posted at once, to the window under the anchor.
  const auto middle = [](UINT msg, WPARAM keys) {
    return std::vector<Expect>{{Effect::Post, "viewer", msg, keys, PointParam(400, 300)},
                               {Effect::Foreground, "viewer", 0, 0, 0}};
  };
  struct Case {
    Event in;
    POINT pt;
    Event out;
    EventOutcome outcome;
    std::vector<Expect> posted;
  } cases[] = {
      {{WM_LBUTTONDOWN, 0x1234}, {410, 300}, {WM_XBUTTONDOWN, HighWord(XBUTTON1) | 0x1234}, EventOutcome::Deliver, {}},
      {{WM_LBUTTONDBLCLK, 0}, {400, 290}, {WM_XBUTTONDBLCLK, HighWord(XBUTTON1)}, EventOutcome::Deliver, {}},
      {{WM_RBUTTONDOWN, 0xFFFF}, {0, 0}, {WM_XBUTTONDOWN, HighWord(XBUTTON2) | 0xFFFF}, EventOutcome::Deliver, {}},
      {{WM_RBUTTONDBLCLK, 0}, {401, 301}, {WM_XBUTTONDBLCLK, HighWord(XBUTTON2)}, EventOutcome::Deliver, {}},
      {{WM_XBUTTONDOWN, HighWord(XBUTTON2) | 0x77}, {400, 300}, {WM_MBUTTONDOWN, 0x77}, EventOutcome::Swallow,
       middle(WM_MBUTTONDOWN, MK_MBUTTON)},
      {{WM_XBUTTONDBLCLK, HighWord(XBUTTON1) | 0x8}, {400, 300}, {WM_MBUTTONDBLCLK, 0x8}, EventOutcome::Swallow,
       middle(WM_MBUTTONDBLCLK, MK_MBUTTON)},
      {{WM_XBUTTONDOWN, HighWord(5)}, {400, 300}, {WM_MBUTTONDOWN, 0}, EventOutcome::Swallow,
       middle(WM_MBUTTONDOWN, MK_MBUTTON)},
      {{WM_MOUSEWHEEL, HighWord(-120) | 0x4}, {420, 300}, {WM_MOUSEWHEEL, HighWord(-120) | 0x4}, EventOutcome::Deliver, {}},
      {{WM_MOUSEHWHEEL, HighWord(240)}, {400, 300}, {WM_MOUSEHWHEEL, HighWord(240)}, EventOutcome::Deliver, {}},
      {{WM_MBUTTONDOWN, 0}, {400, 333}, {WM_MBUTTONDOWN, 0}, EventOutcome::Deliver, {}},
      // A release whose press went on goes on.
      {{WM_MBUTTONUP, 0x3}, {402, 300}, {WM_MBUTTONUP, 0x3}, EventOutcome::PassOn, {}},
  };
  for (const Case& c : cases) {
    // Each from no button held, so that a posted message's key state is its own.
    hook_.presses = {};
    StartAt(IN_VIEWER);
    const Handled r = Handle(c.in.msg, c.pt, c.in.mouseData);
    const auto where = ::testing::Message() << std::hex << "msg " << c.in.msg << " data " << c.in.mouseData;
    EXPECT_EQ(r.outcome, c.outcome) << where;
    EXPECT_EQ(r.msg, c.out.msg) << where;
    EXPECT_EQ(r.rec.mouseData, c.out.mouseData) << where;
    EXPECT_EQ(r.rec.pt.x, IN_VIEWER.x) << where;
    EXPECT_EQ(r.rec.pt.y, IN_VIEWER.y) << where;
    EXPECT_EQ(wheel().accumX, IN_VIEWER.x - c.pt.x) << where;
    EXPECT_EQ(wheel().accumY, IN_VIEWER.y - c.pt.y) << where;
    std::vector<Expect> effects;
    if (c.pt.x != IN_VIEWER.x || c.pt.y != IN_VIEWER.y) effects.push_back(Pinned(IN_VIEWER));
    effects.insert(effects.end(), c.posted.begin(), c.posted.end());
    EXPECT_TRUE(s().Matches(effects)) << where;
  }
}

TEST_F(VirtualWheel, WindowUnderTheAnchorFallsBackOnTheLastWindow) {
  def0().NotchPix = 1;
  def0().NotchCnt = 0;
  def0().DefFlags = DF_HWHEEL;
  StartAt(IN_SHEET);
  hook_.lastWindow = s()["viewer"];
  Move(IN_SHEET, 0, 1);
  EXPECT_EQ(hook_.lastWindow, s()["sheet"]);
  EXPECT_TRUE(s().Matches({Pinned(IN_SHEET), SheetHWheel(-120)}));

  // The window system finds no window at the anchor: the posts go to the last window found.
  hook_.lastWindow = s()["viewer"];
  sim::FailNext("WindowFromPoint");
  Move(IN_SHEET, 0, 1);
  EXPECT_EQ(hook_.lastWindow, s()["viewer"]);
  EXPECT_TRUE(
      s().Matches({Pinned(IN_SHEET), {Effect::Post, "viewer", WM_MOUSEHWHEEL, HighWord(-120), PointParam(1200, 200)}}));

  // The window under the anchor has gone: the desktop window is there now, and takes them.
  sim::SetWindowVisible(s()["sheet"], false);
  Move(IN_SHEET, 0, 1);
  EXPECT_EQ(hook_.lastWindow, GetDesktopWindow());
  EXPECT_EQ(sim::Log().size(), 2u);
  EXPECT_EQ(sim::Log()[1].hwnd, GetDesktopWindow());
  EXPECT_EQ(sim::Log()[1].msg, UINT{WM_MOUSEHWHEEL});
}

// Vertical notches out of the accumulated movement; the event goes on as a wheel event.
TEST_F(VirtualWheel, NotchDivisionAndRemainder) {
  struct Definition {
    LONG notchPix, wheelDelta;
  };
  // The vertical accumulator before the move, the anchor's y and the event's.
  struct Start {
    LONG accum, anchorY, ptY;
  };
  constexpr std::nullopt_t NONE = std::nullopt;
  struct Case {
    const char* what;
    Definition def;
    Start start;
    std::optional<int> wheel;  // the delta the event goes on with as WM_MOUSEWHEEL, or swallowed
    LONG accumAfter;
  } cases[] = {
      {"9 pixels up", {4, 120}, {0, 300, 291}, 240, 1},
      {"3 pixels down", {4, 120}, {0, 300, 303}, NONE, -3},
      {"3 more pixels down", {4, 120}, {-3, 300, 303}, -120, -2},
      {"-5 truncates toward zero", {4, 120}, {0, 300, 305}, -120, -1},
      {"5 is one notch and 1", {4, 120}, {0, 300, 295}, 120, 1},
      {"a move against the remainder", {4, 120}, {-3, 300, 292}, 120, 1},
      {"NotchPix 100 is taken", {100, 120}, {0, 300, 50}, 240, 50},
      {"NotchPix 1 is taken", {1, 120}, {0, 300, 297}, 360, 0},
      {"tampered NotchPix 0 reads as 4", {0, 120}, {0, 300, 291}, 240, 1},
      {"tampered NotchPix 101 reads as 4", {101, 120}, {0, 300, 291}, 240, 1},
      {"tampered NotchPix -4 reads as 4", {-4, 120}, {0, 300, 291}, 240, 1},
      {"tampered NotchPix INT_MIN reads as 4", {INT_MIN, 120}, {0, 300, 291}, 240, 1},
      {"WheelDelta 30", {4, 30}, {0, 300, 292}, 60, 0},
      {"WheelDelta by its low 16 bits", {4, 65536 + 120}, {0, 300, 296}, 120, 0},
      {"WheelDelta 0x7FFFFFFF is -1", {4, INT_MAX}, {0, 300, 292}, -2, 0},
      {"WheelDelta INT_MIN is 0: a notch of no delta", {4, INT_MIN}, {0, 300, 296}, 0, 0},
      {"two notches of 20000 do not fit: the one that does", {4, 20000}, {0, 300, 292}, 20000, 0},
      {"32768 notches of 1: the largest delta", {1, 1}, {0, 32768, 0}, 32767, 0},
      {"65536 notches of 120: the 273 that fit", {1, 120}, {0, 65536, 0}, 32760, 0},
      {"as many down", {1, 120}, {0, 0, 32768}, -32760, 0},
      {"the accumulator stops at INT_MAX", {1, 120}, {INT_MAX, 300, 299}, 32760, 0},
      {"and at INT_MIN", {4, 120}, {INT_MIN, 300, 301}, -32760, 0},
      {"the farthest move down", {1, 120}, {0, INT_MIN, INT_MAX}, -32760, 0},
      {"the farthest move up", {1, 120}, {0, INT_MAX, INT_MIN}, 32760, 0},
  };
  for (const Case& c : cases) {
    def0().NotchPix = c.def.notchPix;
    def0().WheelDelta = c.def.wheelDelta;
    def0().NotchCnt = 0;
    hook_.virtualWheel = {.phase = WheelPhase::Held, .anchor = {400, c.start.anchorY}, .accumY = c.start.accum};
    const Handled r = Handle(WM_MOUSEMOVE, {400, c.start.ptY}, 0x0002);
    EXPECT_EQ(r.outcome, c.wheel ? EventOutcome::Deliver : EventOutcome::Swallow) << c.what;
    EXPECT_EQ(r.msg, c.wheel ? UINT{WM_MOUSEWHEEL} : UINT{WM_MOUSEMOVE}) << c.what;
    if (c.wheel) {
      EXPECT_EQ(r.rec.mouseData, HighWord(*c.wheel) | 0x0002) << c.what;
      EXPECT_EQ(r.rec.pt.y, c.start.anchorY) << c.what;
    }
    EXPECT_EQ(wheel().accumY, c.accumAfter) << c.what;
    EXPECT_EQ(wheel().accumX, 0) << c.what;
  }
}

TEST_F(VirtualWheel, HorizontalRemainderKeepsTheSignToo) {
  def0().NotchCnt = 0;
  StartAt(IN_SHEET);
  Handle(WM_MOUSEMOVE, {IN_SHEET.x + 5, IN_SHEET.y});
  EXPECT_EQ(wheel().accumX, -1);
  Handle(WM_MOUSEMOVE, {IN_SHEET.x - 9, IN_SHEET.y});
  EXPECT_EQ(wheel().accumX, 0);
  // 5 pixels right make a notch to the right, 9 left then two to the left.
  EXPECT_TRUE(s().Matches({Pinned(IN_SHEET), SheetHWheel(120), Pinned(IN_SHEET), SheetHWheel(-240)}));
}

// Sequences of moves by whole notches (NotchPix 1) over a window without scroll targets: the
// axis machine's state after each move and what the move issues.
TEST_F(VirtualWheel, AxisSequences) {
  struct Step {
    int v, h;
    AxisState after;
    std::optional<int> wheel;   // the delta the move goes on with, or swallowed
    std::optional<int> hwheel;  // the delta of a WM_MOUSEHWHEEL posted to the window (left is negative), or none
  };
  struct Sequence {
    const char* what;
    LONG notchCnt;
    DWORD flags;
    std::vector<Step> steps;
  };
  const std::vector<Sequence> sequences = {
      {"NotchCnt -1: the first direction stays until the stop",
       -1,
       DF_HWHEEL,
       {{1, 2, {VERT, -1}, 120, {}},
        {0, 3, {VERT, -1}, {}, {}},
        {-1, 0, {VERT, -1}, -120, {}},
        {2, -5, {VERT, -1}, 240, {}}}},
      {"NotchCnt -1, horizontal first",
       -1,
       DF_HWHEEL,
       {{0, -1, {HORZ, -1}, {}, 120}, {3, 0, {HORZ, -1}, {}, {}}, {1, 1, {HORZ, -1}, {}, -120}}},
      {"NotchCnt -1, horizontal first, DF_HWHEEL clear: nothing until the stop",
       -1,
       0,
       {{0, 1, {HORZ, -1}, {}, {}}, {3, 0, {HORZ, -1}, {}, {}}, {1, 1, {HORZ, -1}, {}, {}}}},
      {"NotchCnt 0: both axes at once",
       0,
       DF_HWHEEL,
       {{1, 1, {UNDECIDED, 0}, 120, -120}, {0, -2, {UNDECIDED, 0}, {}, 240}, {-3, 0, {UNDECIDED, 0}, -360, {}}}},
      {"NotchCnt 0, DF_HWHEEL clear: vertical only",
       0,
       0,
       {{1, 1, {UNDECIDED, 0}, 120, {}}, {0, 4, {UNDECIDED, 0}, {}, {}}}},
      {"NotchCnt 6: the switch comes with the sixth horizontal notch, which is issued",
       6,
       DF_HWHEEL,
       {{1, 0, {VERT, 6}, 120, {}},
        {0, 2, {VERT, 4}, {}, {}},
        {0, 2, {VERT, 2}, {}, {}},
        {0, 2, {HORZ, 6}, {}, -240},
        {1, 0, {HORZ, 5}, {}, {}},
        {0, -1, {HORZ, 6}, {}, 120},
        {-6, 0, {VERT, 6}, -720, {}}}},
      {"NotchCnt 6: a vertical notch restarts the count",
       6,
       DF_HWHEEL,
       {{1, 0, {VERT, 6}, 120, {}}, {0, 4, {VERT, 2}, {}, {}}, {1, 5, {VERT, 6}, 120, {}}}},
      {"NotchCnt 6, DF_HWHEEL clear: a horizontal phase issues nothing",
       6,
       0,
       {{0, 6, {HORZ, 6}, {}, {}}, {0, 1, {HORZ, 6}, {}, {}}, {2, 0, {HORZ, 4}, {}, {}}, {4, 0, {VERT, 6}, 480, {}}}},
      {"a move without notches changes nothing", 6, DF_HWHEEL, {{0, 0, {UNDECIDED, 0}, {}, {}}}},
  };
  for (const Sequence& seq : sequences) {
    def0().NotchPix = 1;
    def0().NotchCnt = seq.notchCnt;
    def0().DefFlags = seq.flags;
    StartAt(IN_SHEET);
    int n = 0;
    for (const Step& step : seq.steps) {
      const auto where = ::testing::Message() << seq.what << ", move " << ++n;
      const Handled r = Move(IN_SHEET, step.v, step.h);
      EXPECT_EQ(wheel().axis.phase, step.after.phase) << where;
      EXPECT_EQ(wheel().axis.counter, step.after.counter) << where;
      EXPECT_EQ(r.outcome, step.wheel ? EventOutcome::Deliver : EventOutcome::Swallow) << where;
      if (step.wheel) {
        EXPECT_EQ(r.msg, UINT{WM_MOUSEWHEEL}) << where;
        EXPECT_EQ(r.rec.mouseData, HighWord(*step.wheel)) << where;
      }
      std::vector<Expect> log;
      if (step.v != 0 || step.h != 0) log.push_back(Pinned(IN_SHEET));
      if (step.hwheel) log.push_back(SheetHWheel(*step.hwheel));
      EXPECT_TRUE(s().Matches(log)) << where;
    }
  }
}

// Horizontal notches as scroll-bar lines to the target, or one horizontal wheel message: both
// scroll the way the mouse moved, unless DF_REVERSEH turns both.
TEST_F(VirtualWheel, HorizontalEmission) {
  struct Definition {
    DWORD flags;
    LONG wheelDelta;
  };
  // Horizontal notches of the move, leftward positive, and the event's mouseData.
  struct Move {
    int h;
    DWORD mouseData;
  };
  struct Case {
    const char* what;
    POINT anchor;
    Definition def;
    Move move;
    std::vector<Expect> posts;
  };
  const LPARAM bar = reinterpret_cast<LPARAM>(s()["hbar"]);
  const LPARAM atViewer = PointParam(400, 300);
  const Expect left{Effect::Post, "viewer", WM_HSCROLL, SB_LINELEFT, bar};
  const Expect right{Effect::Post, "viewer", WM_HSCROLL, SB_LINERIGHT, bar};
  const std::vector<Case> cases = {
      {"h = 5 gives three lines", IN_VIEWER, {DF_HWHEEL | DF_HSCROLL, 120}, {5, 0}, {left, left, left}},
      {"reversed", IN_VIEWER, {DF_HWHEEL | DF_HSCROLL | DF_REVERSEH, 120}, {5, 0}, {right, right, right}},
      {"rightward", IN_VIEWER, {DF_HWHEEL | DF_HSCROLL, 120}, {-2, 0}, {right, right}},
      {"rightward, reversed", IN_VIEWER, {DF_HWHEEL | DF_HSCROLL | DF_REVERSEH, 120}, {-1, 0}, {left}},
      {"lines by notches, whatever the delta", IN_VIEWER, {DF_HWHEEL | DF_HSCROLL, 360}, {1, 0}, {left}},
      {"-32768 notches, rightward, reversed",
       IN_VIEWER, {DF_HWHEEL | DF_HSCROLL | DF_REVERSEH, 120}, {-32768, 0}, {left, left, left}},
      {"without DF_HSCROLL a wheel message to the left, the move's low word not passed on",
       IN_VIEWER, {DF_HWHEEL, 120}, {1, 0x0C},
       {{Effect::Post, "viewer", WM_MOUSEHWHEEL, HighWord(-120), atViewer}}},
      {"a wheel message to the right",
       IN_VIEWER, {DF_HWHEEL, 120}, {-1, 0}, {{Effect::Post, "viewer", WM_MOUSEHWHEEL, HighWord(120), atViewer}}},
      {"reversed wheel message",
       IN_VIEWER, {DF_HWHEEL | DF_REVERSEH, 120}, {2, 0},
       {{Effect::Post, "viewer", WM_MOUSEHWHEEL, HighWord(240), atViewer}}},
      {"DF_HSCROLL without a target", IN_SHEET, {DF_HWHEEL | DF_HSCROLL, 30}, {-3, 0}, {SheetHWheel(90)}},
      {"two notches of 20000 reversed do not fit: the one that does, to the left",
       IN_SHEET, {DF_HWHEEL | DF_REVERSEH, 20000}, {-2, 0}, {SheetHWheel(-20000)}},
      {"DF_HWHEEL clear", IN_VIEWER, {DF_HSCROLL, 120}, {5, 0}, {}},
  };
  for (const Case& c : cases) {
    def0().NotchPix = 1;
    def0().NotchCnt = 0;
    def0().DefFlags = c.def.flags;
    def0().WheelDelta = c.def.wheelDelta;
    StartAt(c.anchor);
    const Handled r = Handle(WM_MOUSEMOVE, {c.anchor.x - c.move.h, c.anchor.y}, c.move.mouseData);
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
    StartAt(IN_SHEET);
    Move(IN_SHEET, 1, 0);
    EXPECT_EQ(wheel().axis.phase, VERT) << tampered;
    EXPECT_EQ(wheel().axis.counter, 6) << tampered;
  }
}

// Through the hook: the trigger sees the swapped button, and the tray shows the definition that
// the lookup found for the window under the point.
TEST_F(VirtualWheel, HookStartsAndStopsWithTheSwappedButton) {
  settings().CommonFlags = CF_XSWAP | CF_5BTNEXX1;
  settings().AppCount = 1;
  settings().Apps[0] = {3, "VIEWER.EXE"};
  EXPECT_TRUE(sim::Inject(WM_XBUTTONDOWN, IN_VIEWER, HighWord(XBUTTON2)).swallowed);
  // Held, a move is pinned to the anchor; let go, a move goes on where it is.
  EXPECT_TRUE(sim::Inject(WM_MOUSEMOVE, {IN_VIEWER.x + 1, IN_VIEWER.y}).swallowed);
  EXPECT_TRUE(sim::Inject(WM_XBUTTONUP, {10, 10}, HighWord(XBUTTON2)).swallowed);
  EXPECT_TRUE(PassedOnUnchanged(sim::Inject(WM_MOUSEMOVE, {10, 10}), WM_MOUSEMOVE, {10, 10}, 0));
  EXPECT_TRUE(s().Matches({TrayState(3, 1), Pinned(IN_VIEWER), TrayState(0, 0)}));
}

// The lookup can't name the application: the step doesn't run, so nothing is accumulated,
// pinned or started. The trigger's release needs no lookup: it ends the hold whatever lies
// under the anchor by then.
TEST_F(VirtualWheel, HookLeavesAWindowWhoseProcessCantBeOpenedAlone) {
  const POINT inLocked{1600, 100};
  const sim::InjectResult down = sim::Inject(WM_XBUTTONDOWN, inLocked, HighWord(XBUTTON1));
  EXPECT_TRUE(PassedOnUnchanged(down, WM_XBUTTONDOWN, inLocked, HighWord(XBUTTON1)));
  EXPECT_TRUE(s().Matches({}));
  const sim::InjectResult downUp = sim::Inject(WM_XBUTTONUP, inLocked, HighWord(XBUTTON1));
  EXPECT_TRUE(PassedOnUnchanged(downUp, WM_XBUTTONUP, inLocked, HighWord(XBUTTON1)));

  sim::Inject(WM_XBUTTONDOWN, IN_VIEWER, HighWord(XBUTTON1));
  sim::WindowSpec cover;
  cover.cls = "Locked";
  cover.rect = {300, 200, 500, 400};
  cover.pid = LOCKED_PID;
  sim::CreateSceneWindow(cover);
  sim::ClearLog();
  EXPECT_TRUE(PassedOnUnchanged(sim::Inject(WM_MOUSEMOVE, {390, 290}), WM_MOUSEMOVE, {390, 290}, 0));
  EXPECT_TRUE(s().Matches({}));
  EXPECT_EQ(InstalledHookState().virtualWheel.accumX, 0);
  EXPECT_TRUE(sim::Inject(WM_XBUTTONUP, IN_VIEWER, HighWord(XBUTTON1)).swallowed);
  EXPECT_TRUE(s().Matches({TrayState(0, 0)}));
  EXPECT_TRUE(PassedOnUnchanged(sim::Inject(WM_MOUSEMOVE, {390, 290}), WM_MOUSEMOVE, {390, 290}, 0));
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
  sim::Inject(WM_XBUTTONDOWN, IN_SHEET, HighWord(XBUTTON1));
  sim::ClearLog();
  const LPARAM anchor = PointParam(1200, 200);
  auto leftBy4 = [&] { EXPECT_TRUE(sim::Inject(WM_MOUSEMOVE, {IN_SHEET.x - 4, IN_SHEET.y}).swallowed); };

  leftBy4();
  def0().WheelDelta = 30;
  leftBy4();
  def0().NotchPix = 2;
  leftBy4();
  def0().NotchPix = 0;  // tampered: read as 4
  leftBy4();
  EXPECT_TRUE(s().Matches({Pinned(IN_SHEET), {Effect::Post, "sheet", WM_MOUSEHWHEEL, HighWord(-120), anchor},
                           Pinned(IN_SHEET), {Effect::Post, "sheet", WM_MOUSEHWHEEL, HighWord(-30), anchor},
                           Pinned(IN_SHEET), {Effect::Post, "sheet", WM_MOUSEHWHEEL, HighWord(-60), anchor},
                           Pinned(IN_SHEET), {Effect::Post, "sheet", WM_MOUSEHWHEEL, HighWord(-30), anchor}}));

  // Another application's window comes to lie under the anchor: its definition applies.
  sim::WindowSpec popup;
  popup.cls = "ViewerPopup";
  popup.rect = {1100, 100, 1300, 300};
  popup.pid = VIEWER_PID;
  HWND over = sim::CreateSceneWindow(popup);
  EXPECT_TRUE(sim::Inject(WM_MOUSEMOVE, {IN_SHEET.x - 1, IN_SHEET.y}).swallowed);
  const std::vector<sim::LogEntry> want = {
      {Effect::Cursor, nullptr, 0, 1200, 200}, {Effect::Post, over, WM_MOUSEHWHEEL, HighWord(-360), anchor}};
  EXPECT_EQ(sim::Log(), want);
}

// The event passed on would reach the application as the X button it is, so the middle button
// is posted at the anchor, the way an X button is delivered, and the event swallowed.
TEST_F(VirtualWheel, TheOtherXButtonClicksTheMiddleButtonAtTheAnchor) {
  constexpr POINT ON_HBAR{10, 590};  // a child of the viewer: client 10,10
  struct Case {
    POINT anchor;
    Event in;
    POINT at;  // where the other X button goes down, pinned to the anchor when it moved
    std::vector<Expect> effects;
  };
  const Case cases[] = {
      {IN_VIEWER, {WM_XBUTTONDOWN, HighWord(XBUTTON2) | 0x5}, {405, 300},
       {Pinned(IN_VIEWER), {Effect::Post, "viewer", WM_MBUTTONDOWN, MK_MBUTTON, PointParam(400, 300)},
        {Effect::Foreground, "viewer", 0, 0, 0}}},
      {IN_VIEWER, {WM_XBUTTONUP, HighWord(XBUTTON2)}, IN_VIEWER,
       {{Effect::Post, "viewer", WM_MBUTTONUP, 0, PointParam(400, 300)}, {Effect::Foreground, "viewer", 0, 0, 0}}},
      {IN_VIEWER, {WM_XBUTTONDBLCLK, HighWord(XBUTTON2)}, IN_VIEWER,
       {{Effect::Post, "viewer", WM_MBUTTONDBLCLK, MK_MBUTTON, PointParam(400, 300)},
        {Effect::Foreground, "viewer", 0, 0, 0}}},
      {ON_HBAR, {WM_XBUTTONDOWN, HighWord(XBUTTON2)}, ON_HBAR,
       {{Effect::Post, "hbar", WM_MBUTTONDOWN, MK_MBUTTON, PointParam(10, 10)}, {Effect::Foreground, "viewer", 0, 0, 0}}},
  };
  for (const Case& c : cases) {
    sim::Inject(WM_XBUTTONDOWN, c.anchor, HighWord(XBUTTON1));
    sim::ClearLog();
    const sim::InjectResult r = sim::Inject(c.in.msg, c.at, c.in.mouseData);
    const std::string where = "msg " + std::to_string(c.in.msg) + " at " + std::to_string(c.anchor.x);
    EXPECT_TRUE(r.swallowed) << where;
    EXPECT_FALSE(r.received) << where << ": the application gets no X button";
    EXPECT_FALSE(r.nextHook) << where;
    EXPECT_TRUE(s().Matches(c.effects)) << where;
    sim::Inject(WM_XBUTTONUP, c.anchor, HighWord(XBUTTON1));
    sim::ClearLog();
  }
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
  sim::Inject(WM_XBUTTONDOWN, IN_SHEET, HighWord(XBUTTON1));
  sim::Inject(WM_XBUTTONUP, IN_SHEET, HighWord(XBUTTON1));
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

// Another program may leave MainWnd 0 in the section: nothing is posted, not into our own queue
// either, and the wheel starts and stops all the same.
TEST_F(VirtualWheel, NoTrayStateWithoutAMainWindow) {
  StoreMainWnd(settings(), nullptr);
  EXPECT_TRUE(sim::Inject(WM_XBUTTONDOWN, IN_SHEET, HighWord(XBUTTON1)).swallowed);
  EXPECT_TRUE(sim::Inject(WM_XBUTTONUP, IN_SHEET, HighWord(XBUTTON1)).swallowed);
  EXPECT_TRUE(s().Matches({}));
  EXPECT_TRUE(sim::QueuedMessages().empty());
  Handle(WM_XBUTTONDOWN, IN_SHEET, HighWord(XBUTTON1));
  EXPECT_EQ(wheel().phase, WheelPhase::Held);
  Handle(WM_XBUTTONUP, IN_SHEET, HighWord(XBUTTON1));
  EXPECT_EQ(wheel().phase, WheelPhase::Idle);
  EXPECT_TRUE(s().Matches({}));
  EXPECT_TRUE(sim::QueuedMessages().empty());
}

// From here on the events go all the way through delivery, as the applications see them.

TEST_F(VirtualWheel, NinePixelsUpTurnTheWheelTwoNotchesAtTheAnchor) {
  def0().NotchCnt = 0;
  sim::Inject(WM_XBUTTONDOWN, IN_VIEWER, HighWord(XBUTTON1));
  sim::ClearLog();
  const Expect notch{Effect::Post, "viewer", WM_MOUSEWHEEL, HighWord(120), PointParam(400, 300)};
  EXPECT_TRUE(sim::Inject(WM_MOUSEMOVE, {400, 291}).swallowed);
  EXPECT_TRUE(s().Matches({Pinned(IN_VIEWER), {Effect::Post, "viewer", WM_MOUSEWHEEL, HighWord(240), PointParam(400, 300)}}));
  // The pixel left over makes a notch with three more.
  EXPECT_TRUE(sim::Inject(WM_MOUSEMOVE, {400, 297}).swallowed);
  EXPECT_TRUE(s().Matches({Pinned(IN_VIEWER), notch}));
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
      {"h = 1 with WheelDelta 360 is one line", IN_VIEWER, 360, 0, 1, {left}},
      {"v = 1 with WheelDelta 360 is three lines", IN_VIEWER, 360, 1, 0, {up, up, up}},
      {"v = -2 with WheelDelta 120", IN_VIEWER, 120, -2, 0, {down, down}},
      {"horizontal first", IN_VIEWER, 120, 1, 1, {left, up}},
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

// The application may close the scrolled window during a hold; its handle may then be reused by
// another window, so no line reaches it: the notches go to the window under the anchor as wheel
// messages, as over a window without scroll bars.
TEST_F(VirtualWheel, NoLinesToAScrollTargetClosedDuringTheHold) {
  def0().DefFlags = DF_HWHEEL | DF_HSCROLL | DF_VSCROLL;
  def0().NotchPix = 1;
  def0().NotchCnt = 0;
  sim::Inject(WM_XBUTTONDOWN, IN_VIEWER, HighWord(XBUTTON1));
  sim::WindowSpec above;
  above.cls = "Viewer";
  above.style = VIS;
  above.rect = {0, 0, 800, 600};
  above.pid = VIEWER_PID;
  const HWND now = sim::CreateSceneWindow(above);
  sim::DestroySceneWindow(s()["viewer"]);
  sim::ClearLog();
  EXPECT_TRUE(sim::Inject(WM_MOUSEMOVE, {IN_VIEWER.x - 1, IN_VIEWER.y - 1}).swallowed);
  const LPARAM at = PointParam(IN_VIEWER.x, IN_VIEWER.y);
  const std::vector<sim::LogEntry> expected = {
      {Effect::Cursor, nullptr, 0, static_cast<WPARAM>(IN_VIEWER.x), IN_VIEWER.y},
      {Effect::Post, now, WM_MOUSEHWHEEL, HighWord(-120), at},
      {Effect::Post, now, WM_MOUSEWHEEL, HighWord(120), at},
  };
  std::string actual;
  for (const sim::LogEntry& e : sim::Log()) actual += sim::Describe(e) + "\n";
  EXPECT_EQ(sim::Log(), expected) << actual;
  EXPECT_EQ(sim::StrayPosts(), 0);
}

// A WheelDelta below a notch scrolls lines at its own speed: its deltas add up as a fine wheel's
// do, so 30 a notch gives a line every fourth notch, up or down.
TEST_F(VirtualWheel, AWheelDeltaBelowANotchGivesALineEveryFewNotches) {
  def0().DefFlags = DF_VSCROLL;
  def0().NotchPix = 1;
  def0().NotchCnt = 0;
  def0().WheelDelta = 30;
  sim::Inject(WM_XBUTTONDOWN, IN_VIEWER, HighWord(XBUTTON1));
  sim::ClearLog();
  const Expect up{Effect::Post, "viewer", WM_VSCROLL, SB_LINEUP, 0};
  const Expect down{Effect::Post, "viewer", WM_VSCROLL, SB_LINEDOWN, 0};
  struct Step {
    int v;
    std::vector<Expect> lines;
  } steps[] = {{1, {}}, {1, {}}, {1, {}}, {1, {up}}, {2, {}}, {2, {up}}, {-3, {}}, {-1, {down}}, {-8, {down, down}}};
  int n = 0;
  for (const Step& step : steps) {
    EXPECT_TRUE(sim::Inject(WM_MOUSEMOVE, {IN_VIEWER.x, IN_VIEWER.y - step.v}).swallowed);
    std::vector<Expect> log{Pinned(IN_VIEWER)};
    log.insert(log.end(), step.lines.begin(), step.lines.end());
    EXPECT_TRUE(s().Matches(log)) << "move " << ++n;
  }
}

// A confinement (ClipCursor) the anchor lies outside keeps each reset at its edge: moves count from
// where the cursor was put, read back, so 30 pixels make 3 notches of 10, not 2 each for ever.
// The confinement moves the cursor in without an event, so the first event after it counts that
// jump once.
TEST_F(VirtualWheel, EveryPixelCountsOnceWhenTheResetIsClamped) {
  def0().DefFlags = 0;
  def0().NotchPix = 10;
  def0().NotchCnt = 0;
  SetCursorPos(IN_VIEWER.x, IN_VIEWER.y);
  sim::Inject(WM_XBUTTONDOWN, IN_VIEWER, HighWord(XBUTTON1));
  const RECT above{0, 0, 800, IN_VIEWER.y - 9};  // the cursor can be 10 pixels above the anchor at most
  ClipCursor(&above);
  sim::ClearLog();
  const POINT edge{IN_VIEWER.x, IN_VIEWER.y - 10};
  const Expect notchUp{Effect::Post, "viewer", WM_MOUSEWHEEL, HighWord(120), PointParam(IN_VIEWER.x, IN_VIEWER.y)};
  EXPECT_TRUE(sim::MoveMouse(0, 0).swallowed);
  EXPECT_TRUE(s().Matches({Pinned(edge), notchUp})) << "the confinement's own move of the cursor";
  for (int step = 1; step <= 3; ++step) {
    EXPECT_TRUE(sim::MoveMouse(0, -10).swallowed);
    EXPECT_TRUE(s().Matches({Pinned(edge), notchUp})) << "10 pixels up, step " << step;
  }
  EXPECT_EQ(sim::CursorPos().y, edge.y);

  // A cursor that can't be read back (a desktop that is not the input desktop) is taken to be
  // where it was set, as before the confinement.
  ClipCursor(nullptr);
  sim::FailNext("GetCursorPos");
  EXPECT_TRUE(sim::MoveMouse(0, -10).swallowed);
  EXPECT_TRUE(s().Matches({Pinned(IN_VIEWER), notchUp}));
  EXPECT_EQ(wheel().resetOffset.y, 0);
}

// Left and right clicks are X button clicks at the anchor: over an MDI client the downs are handed
// to the main window to step the children, and the ups bring the application forward, posting
// nothing, as their downs posted no button.
TEST_F(VirtualWheel, LeftAndRightClickXButtonsOverAnMdiClient) {
  sim::AddProcess({40, "mdi.exe"});
  scene::Scene mdi({}, {{"frame", "MdiFrame", VIS, {0, 700, 800, 1000}, nullptr, 40},
                        {"client", "MDIClient", VIS, {0, 720, 800, 1000}, "frame"},
                        {"doc", "Document", VIS, {0, 720, 400, 1000}, "client"},
                        {"tavix", "Tavix", 0, {0, 0, 0, 0}}});
  StoreMainWnd(settings(), mdi["tavix"]);
  const POINT anchor{100, 800};
  const WPARAM client = reinterpret_cast<WPARAM>(mdi["client"]);
  sim::Inject(WM_XBUTTONDOWN, anchor, HighWord(XBUTTON1));
  sim::ClearLog();
  for (UINT msg : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP})
    EXPECT_TRUE(sim::Inject(msg, {103, 800}, 0x0001).swallowed) << msg;
  EXPECT_TRUE(mdi.Matches({Pinned(anchor), {Effect::Post, "tavix", WM_MDI_STEP, client, XBUTTON1},
                           Pinned(anchor), {Effect::Foreground, "frame", 0, 0, 0},
                           Pinned(anchor), {Effect::Post, "tavix", WM_MDI_STEP, client, XBUTTON2},
                           Pinned(anchor), {Effect::Foreground, "frame", 0, 0, 0}}));
}

// The hold reads the name of the window under its anchor once, and again only for another window
// there; the definition is looked up by that name at every move, so an assignment made during the
// hold applies at the next one. Through the installed hook.
TEST_F(VirtualWheel, AHoldKnowsItsWindowByNameUntilAnotherIsUnderTheAnchor) {
  settings().Defs[1] = def0();
  settings().Defs[1].DefFlags |= DF_REVERSEV;
  settings().Defs[2] = def0();
  settings().Defs[2].WheelDelta = 240;
  settings().Apps[0].DefIndex = 2;
  std::strcpy(settings().Apps[0].Module, "VIEWER.EXE");
  settings().AppCount = 1;
  const POINT up{IN_SHEET.x, IN_SHEET.y - 4};
  const LPARAM atAnchor = PointParam(IN_SHEET.x, IN_SHEET.y);
  EXPECT_TRUE(sim::Inject(WM_XBUTTONDOWN, IN_SHEET, HighWord(XBUTTON1)).swallowed);
  sim::ClearLog();
  EXPECT_TRUE(sim::Inject(WM_MOUSEMOVE, up).swallowed);
  EXPECT_TRUE(s().Matches({Pinned(IN_SHEET), {Effect::Post, "sheet", WM_MOUSEWHEEL, HighWord(120), atAnchor}}));

  settings().Apps[1].DefIndex = 1;
  std::strcpy(settings().Apps[1].Module, "SHEET.EXE");
  settings().AppCount = 2;
  EXPECT_TRUE(sim::Inject(WM_MOUSEMOVE, up).swallowed);
  EXPECT_TRUE(s().Matches({Pinned(IN_SHEET), {Effect::Post, "sheet", WM_MOUSEWHEEL, HighWord(-120), atAnchor}}))
      << "assigned during the hold";

  // The sheet's application closes it, and a viewer window takes its place under the anchor.
  sim::DestroySceneWindow(s()["sheet"]);
  sim::WindowSpec spec;
  spec.cls = "Viewer";
  spec.rect = {1000, 0, 1400, 400};
  spec.pid = VIEWER_PID;
  const HWND viewer = sim::CreateSceneWindow(spec);
  sim::ClearLog();
  EXPECT_TRUE(sim::Inject(WM_MOUSEMOVE, up).swallowed);
  const std::vector<sim::LogEntry> expected = {
      {Effect::Cursor, nullptr, 0, static_cast<WPARAM>(IN_SHEET.x), static_cast<LPARAM>(IN_SHEET.y)},
      {Effect::Post, viewer, WM_MOUSEWHEEL, HighWord(240), atAnchor}};
  EXPECT_EQ(sim::Log(), expected) << "the viewer's own definition";
  EXPECT_TRUE(sim::Inject(WM_XBUTTONUP, IN_SHEET, HighWord(XBUTTON1)).swallowed);
}

}  // namespace
