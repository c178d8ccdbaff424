// Smooth scrolling through the installed hook on the virtual clock: a notch delivered by posting
// goes as a glide whose parts the hook's own thread timer posts, served by our thread's loop;
// where a notch stays whole, and what ends a glide early. Applications read the parts as they
// read the wheel (sim::WheelReading).
#include <string>
#include <vector>

#include "hook/mouse_hook.h"
#include "scene.h"

namespace {

using scene::HighWord;

constexpr DWORD APP_PID = 10, CORE_PID = 11;
constexpr POINT IN_VIEW{200, 200};
constexpr POINT IN_OTHER{600, 200};
constexpr POINT IN_LIST{200, 600};
constexpr POINT IN_CORE{600, 600};

scene::Scene SmoothScene() {
  return scene::Scene({{APP_PID, "App.exe"}, {CORE_PID, "Calculator.exe"}},
                      {{"tavix", "Tavix", 0, {0, 0, 0, 0}},
                       {"view", "View", WS_VISIBLE, {0, 0, 400, 400}, nullptr, APP_PID},
                       {"other", "View", WS_VISIBLE, {400, 0, 800, 400}, nullptr, APP_PID},
                       {"list", "ListBox", WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, {0, 400, 400, 800}, nullptr, APP_PID},
                       {"core", "Windows.UI.Core.CoreWindow", WS_VISIBLE, {400, 400, 800, 800}, nullptr, CORE_PID}});
}

// What happens at a time of the virtual clock.
enum class Do { Wheel, HWheel, TriggerDown, TriggerUp, MoveUp, MoveLeft, Pause, Quiet, Exit };
struct Step {
  DWORD at;
  Do what;
  POINT pt = IN_VIEW;
  int amount = 120;  // a wheel's delta, or the pixels of a move
};

// What a window got: the deltas' sum, how many messages, and when the last came at the latest.
// Line scrolls and hand-overs to the main window are counted only.
struct Want {
  const char* window;
  UINT msg;
  LONG sum;
  int minParts;
  int maxParts;
  DWORD lastBy = 1000;
};

class Smooth : public scene::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    running.emplace();
    s.emplace(SmoothScene());
    for (const char* name : {"view", "other"}) sim::ReadWheelAs((*s)[name], sim::WheelReading::AddsDeltas);
  }
  void TearDown() override {
    s.reset();
    running.reset();
    SimTest::TearDown();
  }
  void Configure(DWORD common, DWORD def) {
    SharedSettings& settings = running->settings();
    scene::FillDefaults(settings);
    settings.CommonFlags = common;
    settings.Defs[0].DefFlags = def;
    StoreMainWnd(settings, (*s)["tavix"]);
  }
  void Schedule(const Step& step) {
    sim::AtTime(step.at, [this, step] {
      switch (step.what) {
        case Do::Wheel: sim::Inject(WM_MOUSEWHEEL, step.pt, HighWord(step.amount)); return;
        case Do::HWheel: sim::Inject(WM_MOUSEHWHEEL, step.pt, HighWord(step.amount)); return;
        case Do::TriggerDown: sim::Inject(WM_XBUTTONDOWN, step.pt, HighWord(XBUTTON1)); return;
        case Do::TriggerUp: sim::Inject(WM_XBUTTONUP, step.pt, HighWord(XBUTTON1)); return;
        case Do::MoveUp: sim::MoveMouse(0, -step.amount); return;
        case Do::MoveLeft: sim::MoveMouse(-step.amount, 0); return;
        case Do::Pause: StoreHookPaused(true); EndHoldAndGlides(); return;
        case Do::Quiet: StoreQuietMonitor(MonitorFromPoint(step.pt, MONITOR_DEFAULTTONULL)); EndForQuietMonitor(); return;
        case Do::Exit: RemoveMouseHook(); return;
      }
    });
  }
  // Our thread's loop serves the hook and its timer until the last step.
  static void RunLoop(DWORD until) {
    sim::AtTime(until, [] {});
    MSG msg;
    try {
      while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    } catch (const sim::NoStepLeft&) {
    }
  }
  ::testing::AssertionResult Got(const Want& want) const {
    const HWND window = (*s)[want.window];
    int parts = 0;
    LONG sum = 0;
    DWORD last = 0;
    std::string seen;
    if (want.msg == WM_MOUSEWHEEL || want.msg == WM_MOUSEHWHEEL) {
      for (const sim::WheelMessage& m : sim::WheelMessages(window)) {
        if (m.msg != want.msg) continue;
        ++parts;
        sum += m.delta;
        last = m.time;
        seen += " " + std::to_string(m.delta) + "@" + std::to_string(m.time);
      }
    } else {
      parts = scene::CountPosts(window, want.msg);
      sum = want.sum;
    }
    if (sum == want.sum && parts >= want.minParts && parts <= want.maxParts && last <= want.lastBy)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << want.window << " got " << parts << " messages, sum " << sum << ":"
                                         << seen;
  }

  std::optional<scene::Running> running;
  std::optional<scene::Scene> s;
};

std::vector<Step> Spin(int notches, DWORD every, int delta) {
  std::vector<Step> steps;
  for (int k = 0; k < notches; ++k) steps.push_back({static_cast<DWORD>(k) * every, Do::Wheel, IN_VIEW, delta});
  return steps;
}

TEST_F(Smooth, ANotchGlidesWhereItIsPostedAndStaysWholeElsewhere) {
  constexpr DWORD SMOOTH = DF_SMOOTH | DF_HSCROLL;
  constexpr DWORD ONE_GLIDE = GLIDE_MS - GLIDE_AHEAD_MS;
  struct Row {
    const char* what;
    DWORD common;
    DWORD def;
    std::vector<Step> steps;
    std::vector<Want> wants;
    bool ctrl = false;
  } rows[] = {
      {"one notch: a glide of parts, the first at once", 0, SMOOTH, Spin(1, 0, 120),
       {{"view", WM_MOUSEWHEEL, 120, 4, 12, ONE_GLIDE}}},
      {"one notch back", 0, SMOOTH, Spin(1, 0, -120), {{"view", WM_MOUSEWHEEL, -120, 4, 12, ONE_GLIDE}}},
      {"two notches in quick succession", 0, SMOOTH, Spin(2, 15, 120),
       {{"view", WM_MOUSEWHEEL, 240, 5, 24, 15 + ONE_GLIDE}}},
      {"ten notches in quick succession", 0, SMOOTH, Spin(10, 15, -120),
       {{"view", WM_MOUSEWHEEL, -1200, 10, 120, 135 + ONE_GLIDE}}},
      {"a turn the other way mid-glide: each way exactly its notch", 0, SMOOTH,
       {{0, Do::Wheel, IN_VIEW, 120}, {30, Do::Wheel, IN_VIEW, -120}},
       {{"view", WM_MOUSEWHEEL, 0, 5, 24, 30 + ONE_GLIDE}}},
      {"another target mid-glide: the old one's rest there at once", 0, SMOOTH,
       {{0, Do::Wheel, IN_VIEW, 120}, {30, Do::Wheel, IN_OTHER, 120}},
       {{"view", WM_MOUSEWHEEL, 120, 2, 12, 30}, {"other", WM_MOUSEWHEEL, 120, 4, 12, 30 + ONE_GLIDE}}},
      {"paused mid-glide: the rest at once", 0, SMOOTH, {{0, Do::Wheel}, {30, Do::Pause}},
       {{"view", WM_MOUSEWHEEL, 120, 2, 12, 30}}},
      {"quiet over a full-screen program mid-glide: the rest at once", 0, SMOOTH, {{0, Do::Wheel}, {30, Do::Quiet}},
       {{"view", WM_MOUSEWHEEL, 120, 2, 12, 30}}},
      {"the hook removed at exit mid-glide: the rest at once", 0, SMOOTH, {{0, Do::Wheel}, {30, Do::Exit}},
       {{"view", WM_MOUSEWHEEL, 120, 2, 12, 30}}},
      {"Ctrl + wheel: zoom steps stay whole", 0, SMOOTH, Spin(2, 15, 120), {{"view", WM_MOUSEWHEEL, 240, 2, 2}}, true},
      {"the vertical line form over a window with the bar: lines", 0, SMOOTH | DF_VSCROLL,
       {{0, Do::Wheel, IN_LIST, 120}, {15, Do::Wheel, IN_LIST, 120}}, {{"list", WM_VSCROLL, 0, 2, 2}}},
      {"the line form over a window without the bar: a glide", 0, SMOOTH | DF_VSCROLL, Spin(1, 0, 120),
       {{"view", WM_MOUSEWHEEL, 120, 4, 12, ONE_GLIDE}}},
      {"reversed: the whole glide the other way", 0, SMOOTH | DF_REVERSEV, Spin(2, 15, 120),
       {{"view", WM_MOUSEWHEEL, -240, 5, 24, 15 + ONE_GLIDE}}},
      {"XAML content: reversed, handed over whole, once", 0, SMOOTH | DF_REVERSEV, {{0, Do::Wheel, IN_CORE, 120}},
       {{"tavix", WM_INPUT_WHEEL, 0, 1, 1}, {"core", WM_MOUSEWHEEL, 0, 0, 0}}},
      {"the horizontal wheel", 0, SMOOTH, {{0, Do::HWheel, IN_VIEW, -120}},
       {{"view", WM_MOUSEHWHEEL, -120, 4, 12, ONE_GLIDE}}},
      {"the horizontal line form over a window with the bar: lines", 0, SMOOTH, {{0, Do::HWheel, IN_LIST, 120}},
       {{"list", WM_HSCROLL, 0, 1, 1}}},
      {"the virtual wheel held: its notches glide", CF_5BTNEXX1, SMOOTH,
       {{0, Do::TriggerDown}, {10, Do::MoveUp, IN_VIEW, 8}, {300, Do::TriggerUp}},
       {{"view", WM_MOUSEWHEEL, 240, 4, 12, 10 + ONE_GLIDE}}},
      {"the virtual wheel held, moved left: its horizontal notches glide", CF_5BTNEXX1, SMOOTH | DF_HWHEEL,
       {{0, Do::TriggerDown}, {10, Do::MoveLeft, IN_VIEW, 8}, {300, Do::TriggerUp}},
       {{"view", WM_MOUSEHWHEEL, -240, 4, 12, 10 + ONE_GLIDE}}},
      {"the hold ends mid-glide: the rest at once", CF_5BTNEXX1, SMOOTH,
       {{0, Do::TriggerDown}, {10, Do::MoveUp, IN_VIEW, 8}, {40, Do::TriggerUp}},
       {{"view", WM_MOUSEWHEEL, 240, 2, 12, 40}}},
      {"without Smooth a notch is one message", 0, DF_HSCROLL, Spin(2, 15, 120), {{"view", WM_MOUSEWHEEL, 240, 2, 2}}},
  };
  for (const Row& row : rows) {
    TearDown();
    SetUp();
    Configure(row.common, row.def);
    sim::MoveCursorFromAnotherProgram(IN_VIEW);
    sim::SetKeyDown(VK_CONTROL, row.ctrl);
    for (const Step& step : row.steps) Schedule(step);
    RunLoop(1000);
    for (const Want& want : row.wants) EXPECT_TRUE(Got(want)) << row.what;
    if (row.steps.front().what == Do::Wheel) {
      const std::vector<sim::WheelMessage> got = sim::WheelMessages((*s)["view"]);
      if (!got.empty()) {
        EXPECT_EQ(got.front().time, row.steps.front().at) << row.what << ": the first part at once";
      }
    }
  }
}

// Ten notches scroll an application that adds deltas up, as the documentation asks, as far with
// a glide as without; one that takes every message as a notch scrolls far too far, which is why
// Smooth is off unless chosen for an application.
TEST_F(Smooth, TenNotchesScrollAsFarAsWithoutWhereDeltasAreAddedUp) {
  struct Row {
    sim::WheelReading reading;
    DWORD def;
    bool asFar;
  } rows[] = {
      {sim::WheelReading::AddsDeltas, 0, true},
      {sim::WheelReading::AddsDeltas, DF_SMOOTH, true},
      {sim::WheelReading::CountsMessages, 0, true},
      {sim::WheelReading::CountsMessages, DF_SMOOTH, false},
  };
  for (const Row& row : rows) {
    TearDown();
    SetUp();
    Configure(0, row.def);
    sim::ReadWheelAs((*s)["view"], row.reading);
    for (const Step& step : Spin(10, 40, -120)) Schedule(step);
    RunLoop(1000);
    const long lines = sim::WheelLines((*s)["view"], WM_MOUSEWHEEL);
    // Three lines a notch, the system's default.
    if (row.asFar) {
      EXPECT_EQ(lines, -30) << static_cast<int>(row.reading) << " " << row.def;
    } else {
      EXPECT_LT(lines, -30 * 3) << "each of a notch's parts taken as a notch";
    }
  }
}

// On Windows' tick, GetTickCount and the timer move in steps of about 16 ms: the parts still add
// up to the notch within the glide, at least four of them, shrinking.
TEST_F(Smooth, OnWindowsTickTheGlideKeepsItsShape) {
  Configure(0, DF_SMOOTH);
  sim::SetTickStep(16);
  sim::AtTime(1000, [] { sim::Inject(WM_MOUSEWHEEL, IN_VIEW, HighWord(-120)); });
  RunLoop(2000);
  const std::vector<sim::WheelMessage> parts = sim::WheelMessages((*s)["view"]);
  ASSERT_GE(parts.size(), 4u);
  LONG sum = 0;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    sum += parts[k].delta;
    EXPECT_LT(parts[k].delta, 0);
    if (k > 0) {
      EXPECT_LE(-parts[k].delta, -parts[k - 1].delta) << "part " << k;
    }
  }
  EXPECT_EQ(sum, -120);
  EXPECT_EQ(parts.front().time, 1000u);
  EXPECT_LE(parts.back().time, 1000u + GLIDE_MS);
}

// Every part carries the keys held at its own time: Shift pressed mid-glide reaches the parts
// after it, not those before.
TEST_F(Smooth, EachPartCarriesTheKeysOfItsOwnTime) {
  Configure(0, DF_SMOOTH);
  sim::AtTime(0, [] { sim::Inject(WM_MOUSEWHEEL, IN_VIEW, HighWord(120)); });
  sim::AtTime(25, [] { sim::SetKeyDown(VK_LSHIFT, true); });
  RunLoop(1000);
  const std::vector<sim::WheelMessage> parts = sim::WheelMessages((*s)["view"]);
  ASSERT_GE(parts.size(), 4u);
  for (const sim::WheelMessage& m : parts) EXPECT_EQ(m.keys, m.time < 25 ? 0 : MK_SHIFT) << m.delta << "@" << m.time;
}

// Input never waits for a glide: the parts come from the loop between events, never from the hook.
TEST_F(Smooth, TheHookReturnsAtOnceAndTheTimerStopsWithTheGlide) {
  Configure(0, DF_SMOOTH);
  sim::AtTime(0, [] { sim::Inject(WM_MOUSEWHEEL, IN_VIEW, HighWord(120)); });
  sim::AtTime(0, [this] {
    EXPECT_EQ(sim::WheelMessages((*s)["view"]).size(), 1u) << "only the first part in the hook's own event";
  });
  RunLoop(1000);
  EXPECT_EQ(sim::Calls("SetTimer"), 1);
  EXPECT_EQ(sim::Calls("KillTimer"), 1) << "the timer stops once the glide has ended";
  EXPECT_EQ(sim::Calls("Sleep") + sim::Calls("MsgWaitForMultipleObjectsEx"), 0);
}

// Shift turned sideways glides as a horizontal notch at the definition's speed, and no part
// carries the Shift that did the turning.
TEST_F(Smooth, ASidewaysTurnOfShiftGlidesWithoutTheShift) {
  Configure(0, DF_SMOOTH | DF_SHIFTH);
  running->settings().Tail.Speed[0] = 3;
  sim::SetKeyDown(VK_SHIFT, true);
  sim::AtTime(0, [] { sim::Inject(WM_MOUSEWHEEL, IN_VIEW, HighWord(-120)); });
  RunLoop(1000);
  const std::vector<sim::WheelMessage> parts = sim::WheelMessages((*s)["view"]);
  ASSERT_GE(parts.size(), 4u);
  LONG sum = 0;
  for (const sim::WheelMessage& m : parts) {
    EXPECT_EQ(m.msg, static_cast<UINT>(WM_MOUSEHWHEEL));
    EXPECT_EQ(m.keys, 0) << m.delta << "@" << m.time;
    sum += m.delta;
  }
  EXPECT_EQ(sum, 360);
}

}  // namespace
