// Paused, the hook stays out of the way: every kind of event under every set of flags passes on
// as it came, at once, and nothing is posted; a hold of the virtual wheel ends as the pause starts.
#include <string>

#include "hook/mouse_hook.h"
#include "hook_steps.h"
#include "scene.h"

namespace {

using scene::HighWord;

constexpr DWORD APP_PID = 10;
constexpr POINT ANCHOR{150, 120};

scene::Scene AppScene() {
  return scene::Scene({{APP_PID, "App.exe"}},
                      {{"tavix", "Tavix", 0, {0, 0, 0, 0}},
                       {"frame", "AppFrame", WS_VISIBLE | WS_OVERLAPPEDWINDOW, {0, 0, 800, 600}, nullptr, APP_PID},
                       {"pane", "Pane", WS_VISIBLE | WS_CHILD | WS_VSCROLL, {100, 100, 300, 300}, "frame"},
                       {"mdiclient", "MDIClient", WS_VISIBLE | WS_CHILD, {0, 400, 800, 600}, "frame"}});
}

void Configure(SharedSettings& settings, DWORD commonFlags, HWND main) {
  scene::FillDefaults(settings);
  settings.Defs[0].DefFlags |= DF_VSCROLL | DF_HSCROLL | DF_REVERSEV;
  settings.CommonFlags = commonFlags;
  StoreMainWnd(settings, main);
}

struct Kind {
  UINT msg;
  DWORD mouseData;
};
const Kind KINDS[] = {
    {WM_MOUSEMOVE, 0},
    {WM_LBUTTONDOWN, 0},
    {WM_LBUTTONUP, 0},
    {WM_RBUTTONDBLCLK, 0},
    {WM_MBUTTONDOWN, 0},
    {WM_MBUTTONUP, 0},
    {WM_MOUSEWHEEL, HighWord(120)},
    {WM_MOUSEWHEEL, HighWord(-7)},
    {WM_MOUSEHWHEEL, HighWord(-240)},
    {WM_XBUTTONDOWN, HighWord(XBUTTON1)},
    {WM_XBUTTONUP, HighWord(XBUTTON1)},
    {WM_XBUTTONDOWN, HighWord(XBUTTON2)},
    {WM_XBUTTONDBLCLK, HighWord(XBUTTON2)},
    {WM_USER + 77, 0},
};
const DWORD ALL_FLAGS = CF_XSWAP | CF_WHEELEXT | CF_5BTNEXX1;
const DWORD FLAG_SETS[] = {0, ALL_FLAGS, CF_5BTNEXX2 | CF_XSWAP | CF_WHEELEXT};
const POINT POINTS[] = {ANCHOR, {50, 500}};

class Paused : public scene::SimTest {};

TEST_F(Paused, EveryEventPassesOnAsItCameAndNothingIsPosted) {
  for (DWORD flags : FLAG_SETS)
    for (POINT at : POINTS)
      for (const Kind& kind : KINDS) {
        sim::Reset();
        scene::Running running;
        const scene::Scene s = AppScene();
        Configure(running.settings(), flags, s["tavix"]);
        StoreHookPaused(true);
        EndHoldAndGlides();
        SCOPED_TRACE(testing::Message() << "msg " << kind.msg << " data " << kind.mouseData << " flags " << flags
                                        << " at " << at.x << "," << at.y);
        sim::ClearLog();
        const std::size_t traced = sim::CallTrace().size();
        const sim::InjectResult r = sim::Inject(kind.msg, at, kind.mouseData);
        EXPECT_TRUE(scene::PassedOnUnchanged(r, kind.msg, at, kind.mouseData));
        EXPECT_TRUE(s.Matches({}));
        ASSERT_EQ(sim::CallTrace().size(), traced + 1);
        EXPECT_EQ(sim::CallTrace().back().api, "CallNextHookEx") << "no section, no lookup";
      }
}

// Pausing during a hold ends it as a release does, telling the main window, and the moves after
// it move the cursor again. Resumed, the hook works as before.
TEST_F(Paused, APauseDuringAHoldEndsIt) {
  scene::Running running;
  const scene::Scene s = AppScene();
  Configure(running.settings(), CF_5BTNEXX1, s["tavix"]);
  EXPECT_TRUE(sim::Inject(WM_XBUTTONDOWN, ANCHOR, HighWord(XBUTTON1)).swallowed);
  EXPECT_TRUE(sim::Inject(WM_MOUSEMOVE, {ANCHOR.x, ANCHOR.y + 40}).swallowed) << "held: the move becomes notches";
  sim::ClearLog();

  StoreHookPaused(true);
  EndHoldAndGlides();
  EXPECT_TRUE(MouseHookPaused());
  EXPECT_TRUE(s.Matches({{sim::Effect::Post, "tavix", WM_TRAY_STATE, 0, 0}}));
  const POINT below{ANCHOR.x, ANCHOR.y + 80};
  EXPECT_TRUE(scene::PassedOnUnchanged(sim::Inject(WM_MOUSEMOVE, below), WM_MOUSEMOVE, below, 0));
  // The trigger's release comes while paused: swallowed as its press was, so that no application
  // gets an X button release without its press, and the tray hears nothing more.
  EXPECT_TRUE(sim::Inject(WM_XBUTTONUP, below, HighWord(XBUTTON1)).swallowed);
  EXPECT_TRUE(s.Matches({}));
  StoreHookPaused(true);
  EndHoldAndGlides();
  EXPECT_TRUE(s.Matches({})) << "pausing a paused hook with no hold posts nothing";

  StoreHookPaused(false);
  EXPECT_FALSE(MouseHookPaused());
  EXPECT_TRUE(s.Matches({}));
  EXPECT_TRUE(sim::Inject(WM_XBUTTONDOWN, ANCHOR, HighWord(XBUTTON1)).swallowed);
  EXPECT_TRUE(s.Matches({{sim::Effect::Post, "tavix", WM_TRAY_STATE, 0, 1}}));
}

}  // namespace
