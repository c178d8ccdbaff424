// Scaled displays: every point the hook posts is in the target window's own coordinates, the
// point the application would get from real input there, while the hook's own points (the cursor
// pinned at the anchor) stay physical.
#include <string>
#include <vector>

#include "hook/hook_state.h"
#include "hook_steps.h"
#include "scene.h"

namespace {

using scene::Expect;
using scene::HighWord;
using scene::PointParam;
using sim::DpiAwareness;
using sim::Effect;

constexpr DWORD APP_PID = 10;
constexpr DWORD VIS = WS_VISIBLE;
// Horizontal moves of this many pixels are one notch of the virtual wheel.
constexpr LONG NOTCH_PIX = 10;

// The primary monitor at the origin at each scale, and a second one left of it and above.
constexpr RECT AT_100{0, 0, 1920, 1080};
constexpr RECT AT_150{0, 0, 2880, 1620};
constexpr RECT AT_200{0, 0, 3840, 2160};
constexpr RECT LEFT{-1440, -360, 0, 720};

// The application's two top-level windows, one on each monitor, each with a child view the
// events meet. Every distance from a monitor's corner divides by 6, so that each scale gives whole
// pixels.
std::vector<scene::Win> AppWindows() {
  return {
      {"tavix", "Tavix", 0, {0, 0, 0, 0}},
      {"app", "App", VIS | WS_OVERLAPPEDWINDOW, {300, 150, 1500, 900}, nullptr, APP_PID},
      {"view", "View", VIS | WS_CHILD, {420, 240, 1380, 840}, "app"},
      {"far", "App", VIS | WS_OVERLAPPEDWINDOW, {-1320, -240, -240, 600}, nullptr, APP_PID},
      {"farview", "View", VIS | WS_CHILD, {-1200, -120, -360, 480}, "far"},
  };
}
constexpr POINT IN_VIEW{600, 450};       // physical client 180,210
constexpr POINT IN_FARVIEW{-720, 240};   // physical client 480,360

// Where the application has the event's point: as a screen point and in the view's client area.
struct Seen {
  POINT screen;
  POINT client;
};
constexpr Seen VIEW_PHYSICAL{IN_VIEW, {180, 210}};
constexpr Seen FARVIEW_PHYSICAL{IN_FARVIEW, {480, 360}};

constexpr DpiAwareness AWARENESSES[] = {DpiAwareness::Unaware, DpiAwareness::SystemAware, DpiAwareness::PerMonitor,
                                        DpiAwareness::PerMonitorV2};
const char* const AWARENESS_NAMES[] = {"unaware", "system aware", "per-monitor", "per-monitor v2"};

// One display arrangement and one of the views, with what an application of each awareness sees
// of the event's point there (in the order of AWARENESSES).
struct Row {
  const char* what;
  std::vector<sim::Monitor> monitors;
  bool far;
  Seen seen[4];
};

// Unaware windows work at 96 dpi, system-aware ones at the primary monitor's DPI, per-monitor ones
// at their monitor's: scaled by 96 / dpi, system dpi / dpi, or not at all.
const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      {"100 %", {{AT_100, 96}}, false, {VIEW_PHYSICAL, VIEW_PHYSICAL, VIEW_PHYSICAL, VIEW_PHYSICAL}},
      {"150 %", {{AT_150, 144}}, false, {{{400, 300}, {120, 140}}, VIEW_PHYSICAL, VIEW_PHYSICAL, VIEW_PHYSICAL}},
      {"200 %", {{AT_200, 192}}, false, {{{300, 225}, {90, 105}}, VIEW_PHYSICAL, VIEW_PHYSICAL, VIEW_PHYSICAL}},
      {"100 %, 200 % left: on the primary one",
       {{AT_100, 96}, {LEFT, 192}}, false, {VIEW_PHYSICAL, VIEW_PHYSICAL, VIEW_PHYSICAL, VIEW_PHYSICAL}},
      {"100 %, 200 % left: on the left one",
       {{AT_100, 96}, {LEFT, 192}}, true,
       {{{-1080, -60}, {240, 180}}, {{-1080, -60}, {240, 180}}, FARVIEW_PHYSICAL, FARVIEW_PHYSICAL}},
      {"150 %, 100 % left: on the primary one",
       {{AT_150, 144}, {LEFT, 96}}, false, {{{400, 300}, {120, 140}}, VIEW_PHYSICAL, VIEW_PHYSICAL, VIEW_PHYSICAL}},
      {"150 %, 100 % left: on the left one",
       {{AT_150, 144}, {LEFT, 96}}, true,
       {FARVIEW_PHYSICAL, {{-360, 540}, {720, 540}}, FARVIEW_PHYSICAL, FARVIEW_PHYSICAL}},
      {"100 %, 150 % left: on the left one",
       {{AT_100, 96}, {LEFT, 144}}, true,
       {{{-960, 40}, {320, 240}}, {{-960, 40}, {320, 240}}, FARVIEW_PHYSICAL, FARVIEW_PHYSICAL}},
  };
  return rows;
}

// A kind of post: the settings and hook state it needs, the event, and the posts it gives.
struct Kind {
  const char* what;
  DWORD commonFlags;
  bool middleDown;
  bool held;  // the virtual wheel is held at the event's point
  UINT msg;
  DWORD mouseData;
  // Offset of the event's point from the anchor.
  LONG dx;
};
const Kind KINDS[] = {
    {"wheel", 0, false, false, WM_MOUSEWHEEL, HighWord(120), 0},
    {"horizontal wheel", 0, false, false, WM_MOUSEHWHEEL, HighWord(-120), 0},
    {"X button down", 0, false, false, WM_XBUTTONDOWN, HighWord(XBUTTON1), 0},
    {"X button up", 0, false, false, WM_XBUTTONUP, HighWord(XBUTTON2), 0},
    {"X button double-click", 0, false, false, WM_XBUTTONDBLCLK, HighWord(XBUTTON1), 0},
    {"wheel with the wheel button held", CF_WHEELEXT, true, false, WM_MOUSEWHEEL, HighWord(120), 0},
    {"the virtual wheel's middle button", CF_5BTNEXX1, false, true, WM_XBUTTONDOWN, HighWord(XBUTTON2), 0},
    {"the virtual wheel's horizontal notch", CF_5BTNEXX1, false, true, WM_MOUSEMOVE, 0, -NOTCH_PIX},
};

// The posts each kind gives at the view, its top-level window brought forward where it is.
std::vector<Expect> Posts(const Kind& kind, const char* view, const char* top, POINT anchor, const Seen& seen) {
  const LPARAM screen = PointParam(seen.screen.x, seen.screen.y);
  const LPARAM client = PointParam(seen.client.x, seen.client.y);
  const Expect forward{Effect::Foreground, top, 0, 0, 0};
  // A press carries its own button in the key state, as X button 1's press does.
  const WPARAM keys = kind.msg == WM_XBUTTONUP ? 0 : MK_XBUTTON1;
  switch (kind.msg) {
    case WM_MOUSEWHEEL:
      if (kind.commonFlags & CF_WHEELEXT) return scene::XClick(view, XBUTTON1, client);
      return {{Effect::Post, view, WM_MOUSEWHEEL, kind.mouseData, screen}};
    case WM_MOUSEHWHEEL: return {{Effect::Post, view, WM_MOUSEHWHEEL, kind.mouseData, screen}};
    case WM_XBUTTONDOWN:
      if (kind.held) return {{Effect::Post, view, WM_MBUTTONDOWN, MK_MBUTTON, client}, forward};
      return {{Effect::Post, view, WM_XBUTTONDOWN, kind.mouseData | keys, client}, forward};
    case WM_MOUSEMOVE:
      // The cursor goes back to the anchor in physical pixels; the notch is at the anchor as the
      // application has it. A move to the left is a notch to the left, delta -120 unreversed.
      return {{Effect::Cursor, nullptr, 0, static_cast<WPARAM>(anchor.x), static_cast<LPARAM>(anchor.y)},
              {Effect::Post, view, WM_MOUSEHWHEEL, HighWord(-120), screen}};
    default: return {{Effect::Post, view, kind.msg, kind.mouseData | keys, client}, forward};
  }
}

class ScaledDisplays : public scene::SimTest {
 protected:
  // Each row and awareness in a fresh world: the scene, its monitors and the hook.
  void Build(const Row& row, DpiAwareness awareness) {
    s.reset();
    running.reset();
    scene::StartAfresh();
    sim::SetMonitors(row.monitors);
    running.emplace();
    s.emplace(std::vector<scene::Proc>{{APP_PID, "App.exe"}}, AppWindows());
    SharedSettings& settings = running->settings();
    scene::FillDefaults(settings);
    KeyDefinition& def = settings.Defs[0];
    def.DefFlags = DF_HWHEEL;
    def.NotchPix = NOTCH_PIX;
    def.NotchCnt = 0;  // both axes at once
    def.WheelDelta = WHEEL_DELTA;
    StoreMainWnd(settings, (*s)["tavix"]);
    sim::SetDpiAwareness((*s)["app"], awareness);
    sim::SetDpiAwareness((*s)["far"], awareness);
  }
  void TearDown() override {
    s.reset();
    running.reset();
    SimTest::TearDown();
  }

  // Every kind of post at the row's view, compared with `seen`.
  void CheckEveryKind(const Row& row, const std::string& what, const Seen& seen) {
    const POINT anchor = row.far ? IN_FARVIEW : IN_VIEW;
    const char* view = row.far ? "farview" : "view";
    const char* top = row.far ? "far" : "app";
    for (const Kind& kind : KINDS) {
      running->settings().CommonFlags = kind.commonFlags;
      sim::SetMiddleButtonDown(kind.middleDown);
      hook = {};
      if (kind.held) hook.virtualWheel = {.phase = WheelPhase::Held, .trigger = XBUTTON1, .anchor = anchor};
      const POINT at{anchor.x + kind.dx, anchor.y};
      // A release goes the way its press went: the press first, its posts left out.
      if (kind.msg == WM_XBUTTONUP) {
        scene::RunSteps(hook, running->settings(), WM_XBUTTONDOWN, at, kind.mouseData);
        sim::ClearLog();
      }
      scene::RunSteps(hook, running->settings(), kind.msg, at, kind.mouseData);
      EXPECT_TRUE(s->Matches(Posts(kind, view, top, anchor, seen))) << what << ": " << kind.what;
    }
  }

  std::optional<scene::Running> running;
  std::optional<scene::Scene> s;
  HookState hook;
};

TEST_F(ScaledDisplays, EveryPostedPointIsWhereTheApplicationHasIt) {
  for (const Row& row : Rows())
    for (int a = 0; a < 4; ++a) {
      Build(row, AWARENESSES[a]);
      CheckEveryKind(row, std::string(row.what) + ", " + AWARENESS_NAMES[a], row.seen[a]);
    }
}

// Windows 7 has no conversion: the points are posted as the hook has them, whatever the scale.
TEST_F(ScaledDisplays, WithoutTheConversionThePointsStayAsTheyAre) {
  for (const Row& row : Rows())
    for (int a = 0; a < 4; ++a) {
      Build(row, AWARENESSES[a]);
      sim::RemoveExport("user32.dll", "PhysicalToLogicalPointForPerMonitorDPI");
      CheckEveryKind(row, std::string(row.what) + ", " + AWARENESS_NAMES[a],
                     row.far ? FARVIEW_PHYSICAL : VIEW_PHYSICAL);
    }
}

}  // namespace
