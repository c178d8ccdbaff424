// A fast held move makes many notches in one event, more than a wheel message's 16-bit delta can
// carry. Whatever form the notches take, they never scroll the other way: the notches of one event
// are capped at the most whose delta fits, and the rest is dropped.
#include <algorithm>
#include <optional>
#include <sstream>
#include <vector>

#include "hook/mouse_hook.h"
#include "scene.h"

namespace {

using scene::HighWord;

constexpr DWORD APP_PID = 10, STORE_PID = 20;
constexpr POINT ANCHOR_PLAIN{500, 500};   // a window without scroll bars: wheel messages
constexpr POINT ANCHOR_LINED{1500, 500};  // a window with both: line scrolls
constexpr POINT ANCHOR_CORE{500, 1500};   // XAML content: the notches handed over as input

// The way the application is asked to scroll by one posted message: +1 forward (up) or right,
// -1 back (down) or left, 0 for a message that is no scroll.
int Direction(const sim::LogEntry& e) {
  const auto sign = [](int v) { return v > 0 ? 1 : v < 0 ? -1 : 0; };
  switch (e.msg) {
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL: return sign(static_cast<SHORT>(HIWORD(e.wParam)));
    case WM_VSCROLL: return e.wParam == SB_LINEUP ? 1 : e.wParam == SB_LINEDOWN ? -1 : 0;
    case WM_HSCROLL: return e.wParam == SB_LINERIGHT ? 1 : e.wParam == SB_LINELEFT ? -1 : 0;
    case WM_INPUT_WHEEL: return sign(static_cast<SHORT>(e.lParam));
    default: return 0;
  }
}

// The delta a wheel message or a hand-over carries; none for line scrolls.
std::optional<int> DeltaOf(const sim::LogEntry& e) {
  if (e.msg == WM_MOUSEWHEEL || e.msg == WM_MOUSEHWHEEL) return static_cast<SHORT>(HIWORD(e.wParam));
  if (e.msg == WM_INPUT_WHEEL) return static_cast<SHORT>(e.lParam);
  return std::nullopt;
}

class FastFlick : public scene::HookedSceneTest {
 protected:
  std::vector<scene::Proc> Processes() const override {
    return {{APP_PID, "App.exe"}, {STORE_PID, "Store.exe"}};
  }
  std::vector<scene::Win> Windows() const override {
    return {
        {"plain", "Plain", WS_VISIBLE, {0, 0, 1000, 1000}, nullptr, APP_PID},
        {"lined", "Lined", WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, {1000, 0, 2000, 1000}, nullptr, APP_PID},
        {"core", "Windows.UI.Core.CoreWindow", WS_VISIBLE, {0, 1000, 1000, 2000}, nullptr, STORE_PID},
        {"tavix", "Tavix", 0, {0, 0, 0, 0}},
    };
  }
  void SetUp() override {
    HookedSceneTest::SetUp();
    sim::SetScreenSize(2000, 2000);
    settings().CommonFlags = CF_5BTNEXX1;
    settings().Defs[0].NotchCnt = 0;  // both axes at once
  }

  // A hold at `anchor`, one move by (dx, dy), the release: the scrolls posted, in order.
  std::vector<sim::LogEntry> Flick(POINT anchor, LONG dx, LONG dy) {
    // Long after the last: no part of a line is left over from it.
    sim::AdvanceClock(10000);
    sim::MoveCursorFromAnotherProgram(anchor);
    sim::Inject(WM_XBUTTONDOWN, anchor, HighWord(XBUTTON1));
    sim::ClearLog();
    sim::Inject(WM_MOUSEMOVE, {anchor.x + dx, anchor.y + dy});
    std::vector<sim::LogEntry> scrolls;
    for (const sim::LogEntry& e : sim::Log())
      if (Direction(e) != 0) scrolls.push_back(e);
    sim::Inject(WM_XBUTTONUP, anchor, HighWord(XBUTTON1));
    sim::ClearLog();
    return scrolls;
  }

};

// Every form over every NotchPix, WheelDelta and distance, each way: the scrolls go the way the
// mouse went, a wheel delta carries the notches that fit in 16 bits, and nothing is posted for
// a move shorter than a notch.
TEST_F(FastFlick, NoDistanceScrollsTheOtherWay) {
  struct Form {
    const char* what;
    POINT anchor;
    DWORD flags;
    bool horizontal;
  } forms[] = {
      {"WM_MOUSEWHEEL", ANCHOR_PLAIN, 0, false},
      // A line for each whole WHEEL_DELTA of the delta.
      {"DF_VSCROLL lines", ANCHOR_LINED, DF_VSCROLL, false},
      {"WM_MOUSEHWHEEL", ANCHOR_PLAIN, DF_HWHEEL, true},
      {"DF_HSCROLL lines", ANCHOR_LINED, DF_HWHEEL | DF_HSCROLL, true},
      {"vertical hand-over to XAML content", ANCHOR_CORE, 0, false},
      {"horizontal hand-over to XAML content", ANCHOR_CORE, DF_HWHEEL, true},
  };
  const LONG notchPixes[] = {1, 4, 100};
  const LONG wheelDeltas[] = {30, 120, 360};
  const LONG distances[] = {1, 100, 280, 1000, 30000, 200000, 2000000000};
  for (const Form& form : forms)
    for (const LONG notchPix : notchPixes)
      for (const LONG wheelDelta : wheelDeltas)
        for (const LONG distance : distances)
          for (const int way : {1, -1}) {
            std::ostringstream where;
            where << form.what << ", NotchPix " << notchPix << ", WheelDelta " << wheelDelta << ", "
                  << distance << " px " << (way > 0 ? (form.horizontal ? "right" : "up") : (form.horizontal ? "left" : "down"));
            SCOPED_TRACE(where.str());
            settings().Defs[0].DefFlags = form.flags;
            settings().Defs[0].NotchPix = notchPix;
            settings().Defs[0].WheelDelta = wheelDelta;
            // Up is a smaller y; right a larger x.
            const LONG move = way > 0 ? distance : -distance;
            const std::vector<sim::LogEntry> scrolls =
                form.horizontal ? Flick(form.anchor, move, 0) : Flick(form.anchor, 0, -move);
            const LONG notches = std::min(distance / notchPix, 32767 / wheelDelta);
            const bool byDelta = form.flags == DF_VSCROLL;
            if (notches == 0 || (byDelta && notches * wheelDelta < WHEEL_DELTA)) {
              EXPECT_TRUE(scrolls.empty());
              continue;
            }
            EXPECT_FALSE(scrolls.empty());
            for (const sim::LogEntry& e : scrolls) {
              EXPECT_EQ(Direction(e), way) << sim::Describe(e);
              if (const std::optional<int> delta = DeltaOf(e)) {
                EXPECT_EQ(*delta, way * wheelDelta * notches) << sim::Describe(e);
              }
            }
          }
}

// The two flicks that once wrapped round: 100 notches of 360 gave -29 536, and 280 of 120 gave
// -31 936. Both now carry the 91 and 273 notches that fit, forward.
TEST_F(FastFlick, TheFlicksThatWrappedRound) {
  settings().Defs[0].NotchPix = 1;
  settings().Defs[0].DefFlags = 0;
  struct Case {
    LONG wheelDelta, pixels;
  } cases[] = {{360, 100}, {120, 280}};
  for (const Case& c : cases) {
    settings().Defs[0].WheelDelta = c.wheelDelta;
    const std::vector<sim::LogEntry> scrolls = Flick(ANCHOR_PLAIN, 0, -c.pixels);
    ASSERT_EQ(scrolls.size(), 1u) << c.wheelDelta;
    EXPECT_EQ(DeltaOf(scrolls[0]), 32760) << c.wheelDelta;
  }
}

}  // namespace
