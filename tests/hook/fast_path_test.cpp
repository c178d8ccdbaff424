// The hook passes moves and the left, right and middle buttons on at once while the virtual wheel
// is idle; every event ends exactly as the full per-event steps would end it.
#include <cstring>
#include <optional>
#include <string>

#include "hook/mouse_hook.h"
#include "hook_steps.h"
#include "scene.h"

namespace {

using scene::HighWord;

constexpr DWORD APP_PID = 10;
constexpr POINT ANCHOR{150, 120};
constexpr POINT ELSEWHERE{450, 150};

scene::Scene AppScene() {
  return scene::Scene({{APP_PID, "App.exe"}},
                      {{"tavix", "Tavix", 0, {0, 0, 0, 0}},
                       {"frame", "AppFrame", WS_VISIBLE | WS_OVERLAPPEDWINDOW, {0, 0, 800, 600}, nullptr, APP_PID},
                       {"pane", "Pane", WS_VISIBLE | WS_CHILD | WS_VSCROLL, {100, 100, 300, 300}, "frame"},
                       {"list", "ListBox", WS_VISIBLE | WS_CHILD | WS_HSCROLL, {400, 100, 600, 300}, "frame"},
                       {"mdiclient", "MDIClient", WS_VISIBLE | WS_CHILD, {0, 400, 800, 600}, "frame"}});
}

void Configure(SharedSettings& settings, DWORD commonFlags, HWND main) {
  scene::FillDefaults(settings);
  settings.Defs[0].DefFlags |= DF_VSCROLL;
  settings.CommonFlags = commonFlags;
  StoreMainWnd(settings, main);
}

struct Kind {
  UINT msg;
  DWORD mouseData;
  bool idleFastPath;  // passed on at once while the virtual wheel is idle
};
const Kind KINDS[] = {
    {WM_MOUSEMOVE, 0x00010002, true},       {WM_LBUTTONDOWN, 0, true},          {WM_LBUTTONUP, 0, true},
    {WM_LBUTTONDBLCLK, 0, true},            {WM_RBUTTONDOWN, 0, true},          {WM_RBUTTONUP, 0, true},
    {WM_RBUTTONDBLCLK, 0, true},            {WM_MBUTTONDOWN, 0, true},          {WM_MBUTTONUP, 0, true},
    {WM_MBUTTONDBLCLK, 0, true},            {WM_MOUSEWHEEL, HighWord(120), false},
    {WM_MOUSEHWHEEL, HighWord(-240), false}, {WM_XBUTTONDOWN, HighWord(XBUTTON2), false},
    {WM_XBUTTONUP, HighWord(XBUTTON2), false}, {WM_XBUTTONDBLCLK, HighWord(XBUTTON1), false},
    {WM_USER + 77, 0, false},  // a message the hook knows nothing of
};
const DWORD FLAG_SETS[] = {0, CF_XSWAP | CF_WHEELEXT, CF_5BTNEXX1, CF_5BTNEXX2 | CF_XSWAP};

// How one event ended, and what was seen of it.
struct Ending {
  sim::InjectResult result;
  std::vector<sim::LogEntry> log;
};

bool SameEvent(const std::optional<sim::MouseEvent>& a, const std::optional<sim::MouseEvent>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || (a->msg == b->msg && a->rec.mouseData == b->rec.mouseData && a->rec.pt.x == b->rec.pt.x &&
                a->rec.pt.y == b->rec.pt.y);
}

bool SameEnding(const Ending& a, const Ending& b) {
  return a.result.swallowed == b.result.swallowed && a.log == b.log && SameEvent(a.result.nextHook, b.result.nextHook);
}

std::string Calls(std::size_t from) {
  std::string calls;
  for (std::size_t i = from; i < sim::CallTrace().size(); ++i) calls += sim::CallTrace()[i].api + " ";
  return calls;
}

class FastPath : public scene::SimTest {};

// Every kind of event, with the virtual wheel idle and held (started by X button 1 under
// CF_5BTNEXX1, then the flags changed), under each set of flags: the hook ends it as the full steps
// do, and an idle move or button makes no call but the pass-on.
TEST_F(FastPath, EveryEventEndsAsTheFullStepsEndIt) {
  for (const Kind& kind : KINDS)
    for (bool held : {false, true})
      for (DWORD flags : FLAG_SETS)
        for (POINT at : {ANCHOR, ELSEWHERE}) {
          sim::Reset();
          std::optional<scene::Running> running(std::in_place);
          const scene::Scene s = AppScene();
          const std::string what = "msg " + std::to_string(kind.msg) + (held ? " held" : " idle") + " flags " +
                                   std::to_string(flags) + " at " + std::to_string(at.x);

          // The full steps, on a hook state of their own.
          HookState full{};
          Configure(running->settings(), CF_5BTNEXX1, s["tavix"]);
          if (held) scene::RunSteps(full, running->settings(), WM_XBUTTONDOWN, ANCHOR, HighWord(XBUTTON1));
          Configure(running->settings(), flags, s["tavix"]);
          sim::ClearLog();
          Ending expected;
          expected.result = scene::RunSteps(full, running->settings(), kind.msg, at, kind.mouseData);
          expected.log = sim::Log();

          // The installed hook, from a fresh start.
          running.emplace();
          Configure(running->settings(), CF_5BTNEXX1, s["tavix"]);
          if (held) sim::Inject(WM_XBUTTONDOWN, ANCHOR, HighWord(XBUTTON1));
          Configure(running->settings(), flags, s["tavix"]);
          sim::ClearLog();
          const std::size_t traced = sim::CallTrace().size();
          Ending actual;
          actual.result = sim::Inject(kind.msg, at, kind.mouseData);
          actual.log = sim::Log();

          EXPECT_TRUE(SameEnding(actual, expected)) << what;
          if (kind.idleFastPath && !held) {
            EXPECT_EQ(Calls(traced), "CallNextHookEx ") << what;
          } else if (!IsRelease(kind.msg)) {
            // A release goes the way its press went, which needs no window looked up.
            EXPECT_NE(Calls(traced).find("WindowFromPoint"), std::string::npos) << what << ": the full lookup";
          }
        }
}

}  // namespace
