// The low-level mouse hook chain: what the next hook sees and what the application receives,
// whatever the first hook does with the event.
#include "scene.h"

namespace {

class HookChain : public scene::SimTest {};

enum class Act { RewriteAndPassOn, Swallow, ReturnZeroAlone, PassOnThenSwallow };
Act g_act;

constexpr POINT AT{300, 200};
constexpr POINT ELSEWHERE{10, 20};

LRESULT CALLBACK FirstHook(int code, WPARAM wParam, LPARAM lParam) {
  auto& rec = *reinterpret_cast<MSLLHOOKSTRUCT*>(lParam);
  switch (g_act) {
    case Act::RewriteAndPassOn:
      rec.pt = ELSEWHERE;
      rec.mouseData = 0;
      return CallNextHookEx(nullptr, code, WM_MBUTTONDOWN, lParam);
    case Act::Swallow: return 1;
    case Act::ReturnZeroAlone: return 0;
    case Act::PassOnThenSwallow:
      CallNextHookEx(nullptr, code, wParam, lParam);
      return 1;
  }
  return 0;
}

struct Seen {
  UINT msg;
  LONG x;
  DWORD mouseData;
  bool operator==(const Seen&) const = default;
};
std::optional<Seen> Of(const std::optional<sim::MouseEvent>& e) {
  if (!e) return std::nullopt;
  return Seen{e->msg, e->rec.pt.x, e->rec.mouseData};
}

TEST_F(HookChain, TheApplicationGetsTheEventAsItCameOrNothing) {
  ASSERT_NE(SetWindowsHookExA(WH_MOUSE_LL, FirstHook, nullptr, 0), nullptr);
  const Seen injected{WM_XBUTTONDOWN, AT.x, scene::HighWord(XBUTTON2) | 0x5};
  struct Case {
    const char* what;
    Act act;
    bool swallowed;
    std::optional<Seen> nextHook;
    std::optional<Seen> received;
  };
  const Case cases[] = {
      {"rewritten and passed on: only the next hook sees the rewrite", Act::RewriteAndPassOn, false,
       Seen{WM_MBUTTONDOWN, ELSEWHERE.x, 0}, injected},
      {"swallowed without a call of the next hook", Act::Swallow, true, std::nullopt, std::nullopt},
      {"0 without a call of the next hook: the application still gets it", Act::ReturnZeroAlone, false, std::nullopt,
       injected},
      {"passed on, then swallowed by its answer", Act::PassOnThenSwallow, true, injected, std::nullopt},
  };
  for (const Case& c : cases) {
    g_act = c.act;
    const sim::InjectResult r = sim::Inject(injected.msg, AT, injected.mouseData);
    EXPECT_EQ(r.swallowed, c.swallowed) << c.what;
    EXPECT_EQ(Of(r.nextHook), c.nextHook) << c.what;
    EXPECT_EQ(Of(r.received), c.received) << c.what;
  }
}

TEST_F(HookChain, AMovePassedOnMovesTheCursorToItsOwnPoint) {
  ASSERT_NE(SetWindowsHookExA(WH_MOUSE_LL, FirstHook, nullptr, 0), nullptr);
  g_act = Act::RewriteAndPassOn;
  sim::Inject(WM_MOUSEMOVE, AT);
  EXPECT_EQ(sim::CursorPos().x, AT.x);
  EXPECT_EQ(sim::CursorPos().y, AT.y);
  g_act = Act::Swallow;
  sim::Inject(WM_MOUSEMOVE, ELSEWHERE);
  EXPECT_EQ(sim::CursorPos().x, AT.x) << "a swallowed move leaves the cursor";
}

}  // namespace
