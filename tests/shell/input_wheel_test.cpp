// The wheel over XAML content, through the running program: a reversed turn is swallowed, the
// main window injects it, and the injected event goes through our own hook to the application
// once, as input.
#include "shell/program_state.h"
#include "shell_fixture.h"

namespace {

using namespace shell_test;
using scene::HighWord;
using sim::Effect;

class InputWheel : public ShellTest {};

constexpr POINT IN_CORE{400, 300};

TEST_F(InputWheel, AReversedTurnReachesTheCoreWindowOnceAsInput) {
  struct Case {
    const char* what;
    const char* reverse;  // the definition's key, or none
    UINT msg;
    int delta;
    bool swallowed;
    int received;  // the delta the core window gets as input, 0 for none injected
  } cases[] = {
      {"reversed vertically", "ReverseV", WM_MOUSEWHEEL, 120, true, -120},
      {"reversed horizontally", "ReverseH", WM_MOUSEHWHEEL, -120, true, 120},
      {"nothing asked: the system's own wheel, nothing injected", nullptr, WM_MOUSEWHEEL, 120, false, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    if (c.reverse != nullptr) WritePrivateProfileStringA("DEF00", c.reverse, "1", INI_PATH);
    scene::Scene s({{50, "ApplicationFrameHost.exe"}, {51, "Calculator.exe"}},
                   {{"frame", "ApplicationFrameWindow", WS_VISIBLE, {0, 0, 800, 600}, nullptr, 50},
                    {"core", "Windows.UI.Core.CoreWindow", WS_VISIBLE | WS_CHILD, {0, 32, 800, 600}, "frame", 51}});
    bool swallowed = false;
    sim::AtTime(1000, [&] {
      SetCursorPos(IN_CORE.x, IN_CORE.y);
      sim::ClearLog();
      swallowed = sim::Inject(c.msg, IN_CORE, HighWord(c.delta)).swallowed;
    });
    sim::AtTime(2000, [] { CloseTavix(); });
    EXPECT_EQ(RunTavix(), 0) << c.what;

    EXPECT_EQ(swallowed, c.swallowed) << c.what;
    std::vector<sim::LogEntry> input;
    for (const sim::LogEntry& e : sim::Log())
      if (e.what == Effect::Input) input.push_back(e);
    std::vector<sim::LogEntry> expected;
    if (c.received != 0)
      expected.push_back({Effect::Input, s["core"], c.msg, HighWord(c.received), scene::PointParam(IN_CORE.x, IN_CORE.y)});
    EXPECT_EQ(input, expected) << c.what;
    EXPECT_EQ(sim::Calls("SendInput"), c.received != 0 ? 1 : 0) << c.what << ": one injection, never again for it";
    EXPECT_EQ(sim::StrayPosts(), 0) << c.what;
    TearDown();
  }
}

// Any program can post to our main window; only the two wheel messages are injected.
TEST_F(InputWheel, OnlyWheelMessagesAreInjected) {
  sim::AtTime(1000, [] {
    PostMessageA(MainWindow(), WM_INPUT_WHEEL, WM_LBUTTONDOWN, 0);
    PostMessageA(MainWindow(), WM_INPUT_WHEEL, WM_MOUSEMOVE, 120);
  });
  sim::AtTime(2000, [] { CloseTavix(); });
  EXPECT_EQ(RunTavix(), 0);
  EXPECT_EQ(sim::Calls("SendInput"), 0);
}

}  // namespace
