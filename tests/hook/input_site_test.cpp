// The wheel over XAML content: a Store application's frame and core window, a XAML island and
// WinUI 3's sites in desktop programs. What the system does itself goes on untouched; what it
// does not is handed to the main window to inject as input, and our injected events pass.
#include <cstring>
#include <functional>
#include <optional>

#include "hook/hook_state.h"
#include "hook/input_site.h"
#include "settings/setting_table.h"
#include "hook_steps.h"
#include "scene.h"

namespace {

using scene::Expect;
using scene::HighWord;
using scene::PassedOnUnchanged;
using scene::PointParam;
using sim::Effect;

constexpr DWORD HOST_PID = 50, CALC_PID = 51, TERMINAL_PID = 52, GALLERY_PID = 53, CLASSIC_PID = 54;
constexpr DWORD VIS = WS_VISIBLE, CHILD = WS_VISIBLE | WS_CHILD;
constexpr DWORD SCROLLS = WS_VSCROLL | WS_HSCROLL;
// Every application's definition; definition 0 has every flag set, so using it instead shows.
constexpr int APP_DEF = 3;
constexpr DWORD ALL_DEF_FLAGS = FlagBits(DEFINITION_FLAG_SETTINGS);
const char* const MODULES[] = {"APPLICATIONFRAMEHOST.EXE", "CALCULATOR.EXE", "TERMINAL.EXE", "GALLERY.EXE",
                               "CLASSIC.EXE"};

constexpr POINT IN_SINK{400, 100};         // the frame's input sink, over the content
constexpr POINT IN_CORE{400, 450};         // the core window itself
constexpr POINT ON_FRAME{400, 10};         // the frame's own title strip
constexpr POINT IN_ISLAND{1400, 300};      // a XAML island's input site
constexpr POINT IN_BRIDGE{1010, 590};      // the island's bridge, beside its site
constexpr POINT IN_WINUI{400, 850};        // WinUI 3's input site
constexpr POINT IN_CLASSIC{1400, 850};     // a classic window with scroll bars
constexpr POINT FIVE_BELOW{2300, 300};     // a window whose fifth ancestor is a frame
constexpr POINT SIX_BELOW{2310, 310};      // one whose sixth is

std::vector<scene::Win> Windows() {
  return {
      {"tavix", "Tavix", 0, {0, 0, 0, 0}},
      {"frame", "ApplicationFrameWindow", VIS, {0, 0, 800, 600}, nullptr, HOST_PID},
      {"sink", "ApplicationFrameInputSinkWindow", CHILD, {0, 32, 800, 300}, "frame"},
      {"core", "Windows.UI.Core.CoreWindow", CHILD, {0, 300, 800, 600}, "frame", CALC_PID},
      {"terminal", "CASCADIA_HOSTING_WINDOW_CLASS", VIS | SCROLLS, {1000, 0, 1800, 600}, nullptr, TERMINAL_PID},
      {"bridge", "Windows.UI.Composition.DesktopWindowContentBridge", CHILD | SCROLLS, {1000, 0, 1800, 600}, "terminal"},
      {"island", "Windows.UI.Input.InputSite.WindowClass", CHILD | SCROLLS, {1020, 0, 1800, 580}, "bridge"},
      {"gallery", "WinUIDesktopWin32WindowClass", VIS, {0, 700, 800, 1000}, nullptr, GALLERY_PID},
      {"wbridge", "Microsoft.UI.Content.DesktopChildSiteBridge", CHILD, {0, 700, 800, 1000}, "gallery"},
      {"wsite", "InputSiteWindowClass", CHILD | SCROLLS, {0, 700, 800, 1000}, "wbridge"},
      {"classic", "Pane", VIS | SCROLLS, {1000, 700, 1800, 1000}, nullptr, CLASSIC_PID},
      {"frame2", "ApplicationFrameWindow", VIS, {2000, 0, 2600, 600}, nullptr, HOST_PID},
      {"d1", "D", CHILD, {2010, 10, 2590, 590}, "frame2"},
      {"d2", "D", CHILD, {2020, 20, 2580, 580}, "d1"},
      {"d3", "D", CHILD, {2030, 30, 2570, 570}, "d2"},
      {"d4", "D", CHILD, {2040, 40, 2560, 560}, "d3"},
      {"d5", "D", CHILD | SCROLLS, {2050, 50, 2550, 550}, "d4"},
      {"d6", "D", CHILD | SCROLLS, {2305, 305, 2320, 320}, "d5"},
  };
}

// The hook hands the turn to our main window, which injects it.
Expect HandOver(UINT msg, int delta) { return {Effect::Post, "tavix", WM_INPUT_WHEEL, msg, static_cast<LPARAM>(delta)}; }

class InputSite : public scene::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    running.emplace();
    s.emplace(std::vector<scene::Proc>{{HOST_PID, "ApplicationFrameHost.exe"},
                                       {CALC_PID, "Calculator.exe"},
                                       {TERMINAL_PID, "Terminal.exe"},
                                       {GALLERY_PID, "Gallery.exe"},
                                       {CLASSIC_PID, "Classic.exe"}},
              Windows());
    SharedSettings& settings = running->settings();
    scene::FillDefaults(settings);
    for (const char* module : MODULES) {
      settings.Apps[settings.AppCount].DefIndex = APP_DEF;
      std::strcpy(settings.Apps[settings.AppCount++].Module, module);
    }
    settings.Defs[0].DefFlags = ALL_DEF_FLAGS;
    StoreMainWnd(settings, (*s)["tavix"]);
  }
  void TearDown() override {
    s.reset();
    running.reset();
    SimTest::TearDown();
  }

  void Configure(DWORD commonFlags, DWORD defFlags, bool middleDown = false) {
    running->settings().CommonFlags = commonFlags;
    running->settings().Defs[APP_DEF].DefFlags = defFlags;
    sim::SetMiddleButtonDown(middleDown);
    hook = {};
  }

  std::optional<scene::Running> running;
  std::optional<scene::Scene> s;
  HookState hook;
};

// Each row: the exact effects, and whether the event ends swallowed; a passed-on event must reach
// the next hook, and so the application, as it came.
TEST_F(InputSite, WheelOfEachKindOverEachSite) {
  struct Row {
    const char* what;
    DWORD def;
    UINT msg;
    POINT pt;
    int delta;
    bool swallowed;
    std::vector<Expect> effects;
  } rows[] = {
      {"the frame's input sink, nothing asked: the system's wheel", DF_VSCROLL | DF_HSCROLL, WM_MOUSEWHEEL, IN_SINK, 120,
       false, {}},
      {"the sink, reversed: injected reversed", DF_REVERSEV, WM_MOUSEWHEEL, IN_SINK, 120, true,
       {HandOver(WM_MOUSEWHEEL, -120)}},
      {"the core window, reversed", DF_REVERSEV | DF_VSCROLL, WM_MOUSEWHEEL, IN_CORE, -240, true,
       {HandOver(WM_MOUSEWHEEL, 240)}},
      {"the frame itself", DF_REVERSEV, WM_MOUSEWHEEL, ON_FRAME, 120, true, {HandOver(WM_MOUSEWHEEL, -120)}},
      {"a small delta stays small", DF_REVERSEV, WM_MOUSEWHEEL, IN_CORE, 15, true, {HandOver(WM_MOUSEWHEEL, -15)}},
      {"the other axis reversed only: the system's wheel", DF_REVERSEH, WM_MOUSEWHEEL, IN_CORE, 120, false, {}},
      {"-32768 reversed is the largest delta forward", DF_REVERSEV, WM_MOUSEWHEEL, IN_CORE, -32768, true,
       {HandOver(WM_MOUSEWHEEL, 32767)}},
      {"a XAML island with scroll styles: no line scrolls", DF_VSCROLL | DF_HSCROLL, WM_MOUSEWHEEL, IN_ISLAND, 120,
       false, {}},
      {"the island reversed", DF_REVERSEV | DF_VSCROLL, WM_MOUSEWHEEL, IN_ISLAND, 120, true,
       {HandOver(WM_MOUSEWHEEL, -120)}},
      {"the island's bridge", DF_REVERSEV, WM_MOUSEWHEEL, IN_BRIDGE, -120, true, {HandOver(WM_MOUSEWHEEL, 120)}},
      {"WinUI 3's input site reversed", DF_REVERSEV, WM_MOUSEWHEEL, IN_WINUI, 120, true,
       {HandOver(WM_MOUSEWHEEL, -120)}},
      {"horizontal over the sink, nothing asked: passed on, nothing posted", DF_HSCROLL, WM_MOUSEHWHEEL, IN_SINK, 120,
       false, {}},
      {"horizontal over the island, reversed: injected", DF_REVERSEH | DF_HSCROLL, WM_MOUSEHWHEEL, IN_ISLAND, 120, true,
       {HandOver(WM_MOUSEHWHEEL, -120)}},
      {"horizontal over WinUI 3, the other axis reversed only", DF_REVERSEV, WM_MOUSEHWHEEL, IN_WINUI, -120, false, {}},
      {"five levels below a frame: still its content", DF_REVERSEV | DF_VSCROLL, WM_MOUSEWHEEL, FIVE_BELOW, 120, true,
       {HandOver(WM_MOUSEWHEEL, -120)}},
      {"six levels below: the search stops, a classic window's line scroll", DF_VSCROLL, WM_MOUSEWHEEL, SIX_BELOW, 120,
       true, {{Effect::Post, "d6", WM_VSCROLL, SB_LINEUP, 0}}},
      {"a classic window keeps its line scrolls", DF_VSCROLL, WM_MOUSEWHEEL, IN_CLASSIC, 120, true,
       {{Effect::Post, "classic", WM_VSCROLL, SB_LINEUP, 0}}},
      {"a classic window keeps its repost", DF_REVERSEV, WM_MOUSEWHEEL, IN_CLASSIC, 120, true,
       {{Effect::Post, "classic", WM_MOUSEWHEEL, HighWord(-120), PointParam(IN_CLASSIC.x, IN_CLASSIC.y)}}},
  };
  for (const Row& row : rows) {
    Configure(0, row.def);
    const sim::InjectResult r = scene::RunSteps(hook, running->settings(), row.msg, row.pt, HighWord(row.delta));
    EXPECT_EQ(r.swallowed, row.swallowed) << row.what;
    if (!r.swallowed) {
      EXPECT_TRUE(PassedOnUnchanged(r, row.msg, row.pt, HighWord(row.delta))) << row.what;
    }
    EXPECT_TRUE(s->Matches(row.effects)) << row.what;
  }
}

// Through the installed hook, which keeps whether the window under the cursor is XAML content
// while it stays there: a turn over another window, or over a handle the system has given to a
// new window of another process or another parent, is judged by that window.
TEST_F(InputSite, EachWindowUnderTheCursorIsJudgedAsItIs) {
  Configure(0, DF_REVERSEV);
  // The application closes `name`'s window; the system gives its handle to a new top-level
  // window of `pid` in the same place.
  auto reuse = [&](const char* name, const char* cls, DWORD pid, RECT rect) {
    sim::DestroySceneWindow((*s)[name]);
    sim::WindowSpec spec;
    spec.cls = cls;
    spec.rect = rect;
    spec.pid = pid;
    spec.reuse = (*s)[name];
    sim::CreateSceneWindow(spec);
  };
  struct Step {
    const char* what;
    std::function<void()> change;
    POINT pt;
    const char* reposter;  // null: XAML content, the turn handed over
  } steps[] = {
      {"the island", nullptr, IN_ISLAND, nullptr},
      {"the island again", nullptr, IN_ISLAND, nullptr},
      {"a classic window", nullptr, IN_CLASSIC, "classic"},
      {"its handle now another process's core window",
       [&] { reuse("classic", "Windows.UI.Core.CoreWindow", CALC_PID, {1000, 700, 1800, 1000}); }, IN_CLASSIC, nullptr},
      {"the frame's core window", nullptr, IN_CORE, nullptr},
      {"its handle now a classic window of its own process, with no parent",
       [&] { reuse("core", "Pane", CALC_PID, {0, 300, 800, 600}); }, IN_CORE, "core"},
  };
  for (const Step& step : steps) {
    if (step.change) step.change();
    sim::ClearLog();
    EXPECT_TRUE(sim::Inject(WM_MOUSEWHEEL, step.pt, HighWord(120)).swallowed) << step.what;
    const Expect reposted{Effect::Post, step.reposter, WM_MOUSEWHEEL, HighWord(-120), PointParam(step.pt.x, step.pt.y)};
    EXPECT_TRUE(s->Matches({step.reposter != nullptr ? reposted : HandOver(WM_MOUSEWHEEL, -120)})) << step.what;
  }
}

// Only the wheel's own handling changes there: a turn with the wheel button held still clicks.
TEST_F(InputSite, WheelButtonClicksStayClicks) {
  Configure(CF_WHEELEXT, DF_REVERSEV, true);
  EXPECT_TRUE(scene::RunSteps(hook, running->settings(), WM_MOUSEWHEEL, IN_CORE, HighWord(120)).swallowed);
  EXPECT_TRUE(s->Matches(scene::XClick("core", XBUTTON2, PointParam(400, 150))));
}

// Through the installed hook: our own injected events go on as they are, whatever the settings
// would make of them; an event that another program injected, or that merely carries our mark,
// is handled as any other.
TEST_F(InputSite, OurOwnInjectedEventsPassOnUntouched) {
  struct Case {
    const char* what;
    POINT pt;
    DWORD flags;
    ULONG_PTR extra;
    bool swallowed;
    std::vector<Expect> effects;
  } cases[] = {
      {"ours over the core window", IN_CORE, LLMHF_INJECTED, OWN_INPUT_MARK, false, {}},
      {"ours over a classic window", IN_CLASSIC, LLMHF_INJECTED, OWN_INPUT_MARK, false, {}},
      {"another program's injected turn over the core window", IN_CORE, LLMHF_INJECTED, 0, true,
       {HandOver(WM_MOUSEWHEEL, -120)}},
      {"another program's over a classic window", IN_CLASSIC, LLMHF_INJECTED, OWN_INPUT_MARK + 1, true,
       {{Effect::Post, "classic", WM_VSCROLL, SB_LINEDOWN, 0}}},
      {"our mark without the injected flag", IN_CORE, 0, OWN_INPUT_MARK, true, {HandOver(WM_MOUSEWHEEL, -120)}},
  };
  for (const Case& c : cases) {
    Configure(0, DF_REVERSEV | DF_VSCROLL);
    const sim::InjectResult r = sim::InjectWith(WM_MOUSEWHEEL, c.pt, HighWord(120), c.flags, c.extra);
    EXPECT_EQ(r.swallowed, c.swallowed) << c.what;
    if (!r.swallowed) {
      EXPECT_TRUE(PassedOnUnchanged(r, WM_MOUSEWHEEL, c.pt, HighWord(120))) << c.what;
    }
    EXPECT_TRUE(s->Matches(c.effects)) << c.what;
  }
}

// The virtual wheel's notches are no wheel event the system could deliver: over an input site
// they are injected, reversed as the definition asks, and no line scroll goes to the site even
// when it has the scroll styles the line forms look for.
TEST_F(InputSite, VirtualWheelNotchesAreInjected) {
  const Expect held{Effect::Post, "tavix", WM_TRAY_STATE, APP_DEF, 1};
  const Expect released{Effect::Post, "tavix", WM_TRAY_STATE, 0, 0};
  auto pinned = [](POINT at) { return Expect{Effect::Cursor, nullptr, 0, static_cast<WPARAM>(at.x), static_cast<LPARAM>(at.y)}; };
  struct Case {
    const char* what;
    DWORD def;
    POINT anchor;
    POINT moveBy;  // one notch's pixels (NotchPix 4) up or left
    Expect notch;
  } cases[] = {
      {"up over the core window", DF_HWHEEL, IN_CORE, {0, -4}, HandOver(WM_MOUSEWHEEL, 120)},
      {"up, reversed", DF_REVERSEV | DF_HWHEEL, IN_CORE, {0, -4}, HandOver(WM_MOUSEWHEEL, -120)},
      {"up over an island with scroll styles", DF_VSCROLL | DF_HSCROLL | DF_HWHEEL, IN_ISLAND, {0, -4},
       HandOver(WM_MOUSEWHEEL, 120)},
      {"left over an island with scroll styles", DF_VSCROLL | DF_HSCROLL | DF_HWHEEL, IN_ISLAND, {-4, 0},
       HandOver(WM_MOUSEHWHEEL, -120)},
      {"left over WinUI 3, reversed", DF_REVERSEH | DF_HWHEEL, IN_WINUI, {-4, 0}, HandOver(WM_MOUSEHWHEEL, 120)},
  };
  for (const Case& c : cases) {
    Configure(CF_5BTNEXX1, c.def);
    const POINT to{c.anchor.x + c.moveBy.x, c.anchor.y + c.moveBy.y};
    EXPECT_TRUE(sim::Inject(WM_XBUTTONDOWN, c.anchor, HighWord(XBUTTON1)).swallowed) << c.what;
    EXPECT_TRUE(sim::Inject(WM_MOUSEMOVE, to).swallowed) << c.what;
    EXPECT_TRUE(sim::Inject(WM_XBUTTONUP, c.anchor, HighWord(XBUTTON1)).swallowed) << c.what;
    EXPECT_TRUE(s->Matches({held, pinned(c.anchor), c.notch, released})) << c.what;
  }
}

}  // namespace

// Over XAML content the turn goes as input: with Shift and ShiftH as a horizontal turn (which the
// content's own Shift handling would not undo), and Speed times the delta.
TEST_F(InputSite, ShiftAndSpeedReachTheContentAsInput) {
  struct Row {
    const char* what;
    bool shift;
    DWORD def;
    LONG speed;
    UINT msg;
    int delta;
    bool swallowed;
    std::vector<Expect> effects;
  } rows[] = {
      {"ShiftH without Shift: the system's wheel", false, DF_SHIFTH, 1, WM_MOUSEWHEEL, -120, false, {}},
      {"Shift without ShiftH: the system's wheel", true, 0, 1, WM_MOUSEWHEEL, -120, false, {}},
      {"Shift+wheel down: injected to the right", true, DF_SHIFTH, 1, WM_MOUSEWHEEL, -120, true,
       {HandOver(WM_MOUSEHWHEEL, 120)}},
      {"reversed back to the event's own delta, still turned sideways", true, DF_SHIFTH | DF_REVERSEH, 1, WM_MOUSEWHEEL,
       -120, true, {HandOver(WM_MOUSEHWHEEL, -120)}},
      {"Speed 3: three notches' delta", false, 0, 3, WM_MOUSEWHEEL, 120, true, {HandOver(WM_MOUSEWHEEL, 360)}},
      {"Speed 10 sideways, held within 16 bits", true, DF_SHIFTH, 10, WM_MOUSEWHEEL, -6000, true,
       {HandOver(WM_MOUSEHWHEEL, 30000)}},
      {"Speed 3 on a tilt", false, 0, 3, WM_MOUSEHWHEEL, -120, true, {HandOver(WM_MOUSEHWHEEL, -360)}},
  };
  for (const Row& row : rows) {
    Configure(0, row.def);
    sim::SetKeyDown(VK_SHIFT, row.shift);
    running->settings().Tail.Speed[APP_DEF] = row.speed;
    const sim::InjectResult r = scene::RunSteps(hook, running->settings(), row.msg, IN_CORE, HighWord(row.delta));
    EXPECT_EQ(r.swallowed, row.swallowed) << row.what;
    EXPECT_TRUE(s->Matches(row.effects)) << row.what;
  }
}
