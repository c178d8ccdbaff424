// The X button down over an MDI client, handed by the hook to the running program's main window:
// the client is asked while the hook goes on serving input, and the children step.
#include "shell_fixture.h"

namespace {

using namespace shell_test;
using scene::HighWord;
using sim::Effect;

constexpr DWORD MDI_PID = 60;
constexpr POINT IN_CLIENT{100, 500};
constexpr DWORD PRESS_AT = 1000;
// Moves while the main window waits for the client's answer.
constexpr DWORD MOVES_AT[] = {1100, 1200, 1290};

class MdiStep : public ShellTest {};

TEST_F(MdiStep, TheChildrenStepWhileInputGoesOn) {
  struct Client {
    DWORD answerDelayMs;
    bool hung;
    bool hasActiveChild;
    bool goneWithItsAnswer;  // the application closes the client just after answering
  };
  struct Case {
    const char* what;
    Client client;
    WORD button;
    LPARAM stepped;  // WM_MDINEXT's lParam: 0 the next child, 1 the previous; -1 no step
  } cases[] = {
      {"answering at once", {0, false, true, false}, XBUTTON1, 0},
      {"answering after 300 ms", {300, false, true, false}, XBUTTON1, 0},
      {"X button 2: the previous child", {300, false, true, false}, XBUTTON2, 1},
      {"answering within the time-out", {999, false, true, false}, XBUTTON1, 0},
      {"answering after the time-out", {1500, false, true, false}, XBUTTON1, -1},
      {"hung: given up at once", {0, true, true, false}, XBUTTON1, -1},
      {"no active child", {300, false, false, false}, XBUTTON1, -1},
      {"the client gone by the answer", {300, false, true, true}, XBUTTON1, -1},
      {"another button: the client is not asked", {0, false, true, false}, 3, -1},
  };
  for (const Case& c : cases) {
    SetUp();
    scene::Scene s({{MDI_PID, "mdi.exe"}},
                   {{"frame", "MdiFrame", WS_VISIBLE | WS_OVERLAPPEDWINDOW, {0, 0, 800, 600}, nullptr, MDI_PID},
                    {"client", "MDIClient", WS_VISIBLE | WS_CHILD, {0, 50, 800, 600}, "frame"},
                    {"doc1", "Document", WS_VISIBLE | WS_CHILD, {0, 50, 400, 300}, "client"}});
    const HWND client = s["client"], doc = s["doc1"];
    sim::SetAnswerDelay(client, c.client.answerDelayMs);
    sim::SetHung(client, c.client.hung);
    sim::SetSendResponder(client, [&](UINT msg, WPARAM, LPARAM) -> LRESULT {
      if (msg != WM_MDIGETACTIVE) return 0;
      if (c.client.goneWithItsAnswer) sim::DestroySceneWindow(client);
      return c.client.hasActiveChild ? reinterpret_cast<LRESULT>(doc) : 0;
    });

    DWORD pressHeldMs = 1;
    bool pressSwallowed = false;
    sim::AtTime(PRESS_AT, [&] {
      pressSwallowed = sim::Inject(WM_XBUTTONDOWN, IN_CLIENT, HighWord(c.button)).swallowed;
      pressHeldMs = sim::Now() - PRESS_AT;
    });
    std::vector<DWORD> movesServedAt;
    for (DWORD at : MOVES_AT)
      sim::AtTime(at, [&, at] {
        const sim::InjectResult r = sim::Inject(WM_MOUSEMOVE, {200 + static_cast<LONG>(at % 100), 500});
        if (!r.swallowed && sim::Now() == at) movesServedAt.push_back(at);
      });
    sim::AtTime(4000, [] { CloseTavix(); });
    EXPECT_EQ(RunTavix(), 0) << c.what;

    EXPECT_TRUE(pressSwallowed) << c.what;
    EXPECT_EQ(pressHeldMs, 0u) << c.what << ": the press waits on no application";
    EXPECT_EQ(movesServedAt, std::vector<DWORD>(std::begin(MOVES_AT), std::end(MOVES_AT)))
        << c.what << ": each move is passed on at its own time";
    std::vector<sim::LogEntry> toTheApplication;
    for (const sim::LogEntry& e : sim::Log())
      if (e.hwnd == client) toTheApplication.push_back(e);
    std::vector<sim::LogEntry> expected;
    if (c.button == XBUTTON1 || c.button == XBUTTON2) expected.push_back({Effect::Send, client, WM_MDIGETACTIVE, 0, 0});
    if (c.stepped >= 0) expected.push_back({Effect::Post, client, WM_MDINEXT, reinterpret_cast<WPARAM>(doc), c.stepped});
    EXPECT_EQ(toTheApplication, expected) << c.what;
    EXPECT_EQ(sim::StrayPosts(), 0) << c.what;
    TearDown();
  }
}

}  // namespace
