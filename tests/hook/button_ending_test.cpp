// Every press has its release: sequences of presses and releases through the real hook, with
// holds of the virtual wheel, settings, renewals and windows changing in between, each compared
// at its end with what every application has seen of each button and what the system holds down.
// A swallowed event never reaches the system's input state, so an application that got a press
// and no release keeps the button down, and one that got a release alone may act on it.
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "hook/mouse_hook.h"
#include "hook/virtual_wheel.h"
#include "scene.h"

namespace {

using scene::HighWord;
using sim::Button;

constexpr DWORD APP_PID = 10, MDI_PID = 20, LOCKED_PID = 30, SHEET_PID = 40;
constexpr POINT IN_APP{400, 300};
constexpr POINT IN_DOC{1200, 200};     // an MDI child's document
constexpr POINT IN_LOCKED{400, 800};   // a process that can't be opened
constexpr POINT IN_SHEET{1400, 950};   // another application
constexpr POINT FAR_AWAY{1900, 1070};  // the desktop

const char* const NAMES[] = {"L", "R", "M", "X1", "X2"};

// One thing that happens between the presses and releases of a sequence.
struct Step {
  enum Kind { Press, Release, Move, Flags, Ok, Renew, RefusePost } kind;
  Button button = Button::Left;
  POINT pt = IN_APP;
  DWORD flags = 0;
};
Step Down(Button b, POINT at = IN_APP) { return {Step::Press, b, at}; }
Step Up(Button b, POINT at = IN_APP) { return {Step::Release, b, at}; }
Step MoveTo(POINT at) { return {Step::Move, Button::Left, at}; }
// The common flags changed in the section, as by another program: the hook sees them at its next event.
Step Flags(DWORD flags) { return {Step::Flags, Button::Left, {}, flags}; }
// The settings dialog's OK, from the keyboard: the shell puts the flags in force and ends a hold
// they no longer allow.
Step Ok(DWORD flags) { return {Step::Ok, Button::Left, {}, flags}; }
// The watchdog, an unlock or a resume renews the hook.
Step Renew() { return {Step::Renew}; }
// The next post fails: the window's queue is full, or its process runs above ours.
Step RefusePost() { return {Step::RefusePost}; }

UINT PressMessage(Button b) {
  switch (b) {
    case Button::Left: return WM_LBUTTONDOWN;
    case Button::Right: return WM_RBUTTONDOWN;
    case Button::Middle: return WM_MBUTTONDOWN;
    default: return WM_XBUTTONDOWN;
  }
}
UINT ReleaseMessage(Button b) { return PressMessage(b) + 1; }
DWORD DataOf(Button b) {
  return b == Button::X1 ? HighWord(XBUTTON1) : b == Button::X2 ? HighWord(XBUTTON2) : 0;
}

// What an application ends with: how many clicks of each button it got, each press with its
// release, in order; every other button untouched.
struct Clicks {
  const char* app;
  std::vector<std::pair<Button, int>> clicks;
};

struct Sequence {
  std::string what;
  DWORD flags;
  std::vector<Step> steps;
  std::vector<Clicks> seen;  // the applications not named saw no button at all
};

std::string Describe(const sim::ButtonSet& set) {
  std::ostringstream out;
  for (int i = 0; i < sim::BUTTON_COUNT; ++i) {
    const sim::ButtonState& b = set.of[i];
    if (b == sim::ButtonState{}) continue;
    out << NAMES[i] << ": " << b.presses << " presses" << (b.down ? ", left down" : "");
    if (b.unpressedReleases) out << ", " << b.unpressedReleases << " releases without a press";
    if (b.repeatedPresses) out << ", " << b.repeatedPresses << " presses while down";
    out << "; ";
  }
  const std::string text = out.str();
  return text.empty() ? "nothing" : text;
}

class ButtonEnding : public scene::SimTest {
 protected:
  void SetUp() override {
    scene::SimTest::SetUp();
    running_.emplace();
    scene_.emplace(
        std::vector<scene::Proc>{{APP_PID, "app.exe"}, {MDI_PID, "mdi.exe"}, {LOCKED_PID, "locked.exe", false},
                                 {SHEET_PID, "sheet.exe"}},
        std::vector<scene::Win>{
            {"tavix", "Tavix", 0, {0, 0, 0, 0}},
            {"app", "AppFrame", WS_VISIBLE | WS_VSCROLL, {0, 0, 800, 600}, nullptr, APP_PID},
            {"mdiframe", "MdiFrame", WS_VISIBLE, {1000, 0, 1800, 800}, nullptr, MDI_PID},
            {"mdiclient", "MDIClient", WS_VISIBLE | WS_CHILD, {1000, 50, 1800, 800}, "mdiframe"},
            {"doc", "Document", WS_VISIBLE | WS_CHILD, {1100, 100, 1500, 500}, "mdiclient"},
            {"locked", "Locked", WS_VISIBLE, {0, 700, 800, 1000}, nullptr, LOCKED_PID},
            {"sheet", "Sheet", WS_VISIBLE, {1000, 850, 1800, 1050}, nullptr, SHEET_PID},
        });
    scene::FillDefaults(settings());
    StoreMainWnd(settings(), (*scene_)["tavix"]);
  }
  void TearDown() override {
    scene_.reset();
    running_.reset();
    scene::SimTest::TearDown();
  }
  SharedSettings& settings() { return running_->settings(); }

  void Run(const Step& step) {
    switch (step.kind) {
      case Step::Press: sim::Inject(PressMessage(step.button), step.pt, DataOf(step.button)); break;
      case Step::Release: sim::Inject(ReleaseMessage(step.button), step.pt, DataOf(step.button)); break;
      case Step::Move: sim::Inject(WM_MOUSEMOVE, step.pt); break;
      case Step::Flags: settings().CommonFlags = step.flags; break;
      case Step::Ok:
        settings().CommonFlags = step.flags;
        EndHoldUnlessAllowed(InstalledHookState(), settings());
        break;
      case Step::Renew: RenewMouseHook(nullptr); break;
      case Step::RefusePost: sim::FailNext("PostMessageA"); break;
    }
  }

  // Every application's view against the expected clicks, the system's buttons all up, the
  // hold over with the tray told so, and the cursor free.
  void Check(const Sequence& seq) {
    SCOPED_TRACE(seq.what);
    const std::map<std::string, DWORD> apps = {
        {"app", APP_PID}, {"mdi", MDI_PID}, {"locked", LOCKED_PID}, {"sheet", SHEET_PID}, {"tavix", sim::OWN_PROCESS_ID}};
    for (const auto& [name, pid] : apps) {
      sim::ButtonSet want{};
      for (const Clicks& c : seq.seen)
        if (name == c.app)
          for (const auto& [button, count] : c.clicks) want.of[static_cast<int>(button)].presses = count;
      const sim::ButtonSet got = sim::ButtonsSeenBy(pid);
      EXPECT_EQ(got, want) << name << " saw " << Describe(got) << "; expected " << Describe(want);
    }
    const sim::ButtonSet system = sim::SystemButtons();
    for (int i = 0; i < sim::BUTTON_COUNT; ++i) EXPECT_FALSE(system.of[i].down) << NAMES[i] << " held in the system";
    EXPECT_EQ(InstalledHookState().virtualWheel.phase, WheelPhase::Idle);
    LPARAM tray = 0;
    for (const sim::LogEntry& e : sim::Log())
      if (e.msg == WM_TRAY_STATE) tray = e.lParam;
    EXPECT_EQ(tray, 0) << "the tray's last word is that the wheel is let go";
    sim::Inject(WM_MOUSEMOVE, FAR_AWAY);
    EXPECT_EQ(sim::CursorPos().x, FAR_AWAY.x) << "the cursor is free";
  }

  void RunAll(const std::vector<Sequence>& sequences) {
    for (const Sequence& seq : sequences) {
      TearDown();
      SetUp();
      settings().CommonFlags = seq.flags;
      for (const Step& step : seq.steps) Run(step);
      Check(seq);
    }
  }

 private:
  std::optional<scene::Running> running_;
  std::optional<scene::Scene> scene_;
};

constexpr Button L = Button::Left, R = Button::Right, M = Button::Middle, X1 = Button::X1, X2 = Button::X2;
constexpr DWORD TRIGGER = CF_5BTNEXX1;  // X button 1 holds the virtual wheel

TEST_F(ButtonEnding, TheCasesOnceFaulty) {
  RunAll({
      {"left pressed before the hold, released during it: the application gets its release",
       TRIGGER, {Down(L), Down(X1), Up(L), Up(X1)}, {{"app", {{L, 1}}}}},
      {"left pressed during the hold, released after it: an X button 1 click",
       TRIGGER, {Down(X1), Down(L), Up(X1), Up(L)}, {{"app", {{X1, 1}}}}},
      {"the other X button pressed during the hold, released after it: a middle click",
       TRIGGER, {Down(X1), Down(X2), Up(X1), Up(X2)}, {{"app", {{M, 1}}}}},
      {"the other X button pressed before the hold, released during it: an X button 2 click",
       TRIGGER, {Down(X2), Down(X1), Up(X2), Up(X1)}, {{"app", {{X2, 1}}}}},
      {"the trigger pressed over a process that can't be opened, released over one that can",
       TRIGGER, {Down(X1, IN_LOCKED), MoveTo(IN_APP), Up(X1, IN_APP)}, {{"locked", {{X1, 1}}}}},
      {"the trigger pressed over an application, released over a process that can't be opened",
       TRIGGER, {Down(X1, IN_APP), MoveTo(IN_LOCKED), Up(X1, IN_LOCKED)}, {}},
      {"an X button over an MDI client steps the children: no button reaches the document",
       TRIGGER, {Down(X2, IN_DOC), Up(X2, IN_DOC)}, {}},
      {"a left click in a hold anchored over an MDI child steps the children",
       TRIGGER, {Down(X1, IN_DOC), Down(L, IN_DOC), Up(L, IN_DOC), Up(X1, IN_DOC)}, {}},
      {"the hook renewed mid-hold: the hold ends, moves go on, the release is swallowed",
       TRIGGER, {Down(X1), MoveTo({410, 300}), Renew(), MoveTo({500, 300}), Up(X1, {500, 300})}, {}},
      {"the hook renewed while a left press of the hold is down: its X button 1 click ends",
       TRIGGER, {Down(X1), Down(L), Renew(), Up(L), Up(X1)}, {{"app", {{X1, 1}}}}},
      {"OK clears the trigger flags mid-hold",
       TRIGGER, {Down(X1), Ok(0), MoveTo({500, 300}), Up(X1, {500, 300})}, {}},
      {"OK moves the trigger to X button 2 mid-hold, a left press down",
       TRIGGER, {Down(X1), Down(L), Ok(CF_5BTNEXX2), Up(L), Up(X1)}, {{"app", {{X1, 1}}}}},
      {"another program clears the trigger flags mid-hold: the next event ends it",
       TRIGGER, {Down(X1), Flags(0), MoveTo({500, 300}), Up(X1, {500, 300})}, {}},
      {"the swap turned off between an X button's press and its release",
       TRIGGER | CF_XSWAP, {Down(X1), Flags(TRIGGER), Up(X1)}, {{"app", {{X2, 1}}}}},
      {"the swap turned off during a hold held by the swapped button",
       TRIGGER | CF_XSWAP, {Down(X2), Flags(TRIGGER), Up(X2)}, {}},
      {"the swap turned on between the trigger's press and its release",
       TRIGGER, {Down(X1), Flags(TRIGGER | CF_XSWAP), Up(X1)}, {}},
      {"an X button released over another application: the release goes where the press went",
       TRIGGER, {Down(X2), MoveTo(IN_SHEET), Up(X2, IN_SHEET)}, {{"app", {{X2, 1}}}}},
      {"the trigger's release lost to the secure desktop: the next press starts afresh",
       TRIGGER, {Down(X1), Down(X1, {420, 300}), Up(X1, {420, 300})}, {}},
      {"an X button press the application's queue refused: passed on, its release follows it",
       TRIGGER, {RefusePost(), Down(X2), Up(X2)}, {{"app", {{X2, 1}}}}},
      {"a left press of the hold refused: no X button release follows it",
       TRIGGER, {Down(X1), RefusePost(), Down(L), Up(L), Up(X1)}, {}},
      {"both triggers held: the first release ends the hold, the second is swallowed",
       CF_5BTNEXX1 | CF_5BTNEXX2, {Down(X1), Down(X2), Up(X1), Up(X2)}, {}},
  });
}

// The definition assigned between a press and its release: the application table changes under
// a hook that reads it at every event.
TEST_F(ButtonEnding, ADefinitionAssignedBetweenPressAndRelease) {
  settings().CommonFlags = TRIGGER;
  sim::Inject(WM_XBUTTONDOWN, IN_APP, HighWord(XBUTTON2));
  settings().AppCount = 1;
  settings().Apps[0] = {4, "APP.EXE"};
  settings().Defs[4] = scene::DefaultDefinition();
  sim::Inject(WM_XBUTTONUP, IN_APP, HighWord(XBUTTON2));
  sim::ButtonSet want{};
  want.of[static_cast<int>(X2)].presses = 1;
  EXPECT_EQ(sim::ButtonsSeenBy(APP_PID), want) << Describe(sim::ButtonsSeenBy(APP_PID));
}

// Every button, with a hold starting or ending between its press and its release, or around both.
TEST_F(ButtonEnding, EveryButtonAcrossAHold) {
  struct Row {
    Button button;
    Button before;  // what the application gets for a press before the hold, released in it
    Button during;  // for a press during the hold, whenever released
  } rows[] = {
      {L, L, X1},
      {R, R, X2},
      {M, M, M},
      {X2, X2, M},
  };
  std::vector<Sequence> sequences;
  for (const Row& r : rows) {
    const std::string name = NAMES[static_cast<int>(r.button)];
    auto clicks = [](Button b) { return std::vector<Clicks>{{"app", {{b, 1}}}}; };
    sequences.push_back({name + " pressed before the hold, released during it", TRIGGER,
                         {Down(r.button), Down(X1), Up(r.button), Up(X1)}, clicks(r.before)});
    sequences.push_back({name + " pressed during the hold, released after it", TRIGGER,
                         {Down(X1), Down(r.button), Up(X1), Up(r.button)}, clicks(r.during)});
    sequences.push_back({name + " pressed and released during the hold", TRIGGER,
                         {Down(X1), Down(r.button), Up(r.button), Up(X1)}, clicks(r.during)});
    sequences.push_back({name + " pressed before the hold, released after it", TRIGGER,
                         {Down(r.button), Down(X1), Up(X1), Up(r.button)}, clicks(r.before)});
    sequences.push_back({name + " with no hold", TRIGGER, {Down(r.button), Up(r.button)}, clicks(r.before)});
  }
  RunAll(sequences);
}

}  // namespace
