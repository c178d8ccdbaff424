#include "hook_steps.h"

#include "hook/mouse_hook.h"

namespace scene {

sim::InjectResult RunSteps(HookState& state, const SharedSettings& view, UINT msg, POINT pt, DWORD mouseData) {
  MSLLHOOKSTRUCT rec{};
  rec.pt = pt;
  rec.mouseData = mouseData;
  rec.time = sim::Now();
  const sim::MouseEvent injected{msg, rec};
  sim::InjectResult result;
  result.swallowed = RunHookSteps(state, msg, rec, view) == EventOutcome::Swallow;
  if (!result.swallowed) {
    result.nextHook = sim::MouseEvent{msg, rec};
    result.received = injected;
  }
  return result;
}

::testing::AssertionResult PassedOnUnchanged(const sim::InjectResult& result, UINT msg, POINT pt, DWORD mouseData) {
  if (result.swallowed || !result.nextHook || !result.received) return ::testing::AssertionFailure() << "swallowed";
  const sim::MouseEvent& next = *result.nextHook;
  if (next.msg == msg && next.rec.mouseData == mouseData && next.rec.pt.x == pt.x && next.rec.pt.y == pt.y)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << std::hex << "passed on as msg " << next.msg << " data "
                                       << next.rec.mouseData << std::dec << " at " << next.rec.pt.x << ","
                                       << next.rec.pt.y << "; came as msg " << std::hex << msg << " data "
                                       << mouseData << std::dec << " at " << pt.x << "," << pt.y;
}

std::vector<Expect> XClick(const char* window, WORD button, LPARAM client) {
  const WORD own = button == XBUTTON1 ? MK_XBUTTON1 : button == XBUTTON2 ? MK_XBUTTON2 : 0;
  return {{sim::Effect::Post, window, WM_XBUTTONDOWN, MAKEWPARAM(MK_MBUTTON | own, button), client},
          {sim::Effect::Post, window, WM_XBUTTONUP, MAKEWPARAM(MK_MBUTTON, button), client}};
}

}  // namespace scene

void PrintTo(EventOutcome outcome, std::ostream* out) {
  switch (outcome) {
    case EventOutcome::Swallow: *out << "Swallow"; return;
    case EventOutcome::PassOn: *out << "PassOn"; return;
    case EventOutcome::Deliver: *out << "Deliver"; return;
  }
}

void PrintTo(AxisPhase phase, std::ostream* out) {
  switch (phase) {
    case AxisPhase::Undecided: *out << "Undecided"; return;
    case AxisPhase::Vertical: *out << "Vertical"; return;
    case AxisPhase::Horizontal: *out << "Horizontal"; return;
  }
}

void PrintTo(WheelPhase phase, std::ostream* out) { *out << (phase == WheelPhase::Held ? "Held" : "Idle"); }
