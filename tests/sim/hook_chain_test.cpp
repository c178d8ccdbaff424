// The low-level mouse hook chain: what the next hook sees and what the application receives,
// whatever the first hook does with the event.
#include "scene.h"

namespace {

class HookChain : public scene::SimTest {};

enum class Act { RewriteAndPassOn, Swallow, ReturnZeroAlone, PassOnThenSwallow };
Act g_act;

constexpr POINT kAt{300, 200};
constexpr POINT kElsewhere{10, 20};

LRESULT CALLBACK FirstHook(int code, WPARAM wParam, LPARAM lParam) {
  auto& rec = *reinterpret_cast<MSLLHOOKSTRUCT*>(lParam);
  switch (g_act) {
    case Act::RewriteAndPassOn:
      rec.pt = kElsewhere;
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
  const Seen injected{WM_XBUTTONDOWN, kAt.x, scene::HighWord(XBUTTON2) | 0x5};
  struct Case {
    const char* what;
    Act act;
    bool swallowed;
    std::optional<Seen> nextHook;
    std::optional<Seen> received;
  };
  const Case cases[] = {
      {"rewritten and passed on: only the next hook sees the rewrite", Act::RewriteAndPassOn, false,
       Seen{WM_MBUTTONDOWN, kElsewhere.x, 0}, injected},
      {"swallowed without a call of the next hook", Act::Swallow, true, std::nullopt, std::nullopt},
      {"0 without a call of the next hook: the application still gets it", Act::ReturnZeroAlone, false, std::nullopt,
       injected},
      {"passed on, then swallowed by its answer", Act::PassOnThenSwallow, true, injected, std::nullopt},
  };
  for (const Case& c : cases) {
    g_act = c.act;
    const sim::InjectResult r = sim::Inject(injected.msg, kAt, injected.mouseData);
    EXPECT_EQ(r.swallowed, c.swallowed) << c.what;
    EXPECT_EQ(Of(r.nextHook), c.nextHook) << c.what;
    EXPECT_EQ(Of(r.received), c.received) << c.what;
  }
}

TEST_F(HookChain, AMovePassedOnMovesTheCursorToItsOwnPoint) {
  ASSERT_NE(SetWindowsHookExA(WH_MOUSE_LL, FirstHook, nullptr, 0), nullptr);
  g_act = Act::RewriteAndPassOn;
  sim::Inject(WM_MOUSEMOVE, kAt);
  EXPECT_EQ(sim::CursorPos().x, kAt.x);
  EXPECT_EQ(sim::CursorPos().y, kAt.y);
  g_act = Act::Swallow;
  sim::Inject(WM_MOUSEMOVE, kElsewhere);
  EXPECT_EQ(sim::CursorPos().x, kAt.x) << "a swallowed move leaves the cursor";
}

}  // namespace
