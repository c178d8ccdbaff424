// The hook's steps run with a hook state the test built, and what a test checks of an event.
#pragma once
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "hook/axis_machine.h"
#include "hook/event_outcome.h"
#include "hook/hook_state.h"
#include "scene.h"
#include "sim.h"

namespace scene {

// One event through the steps the hook runs once the section is open, `state` standing for the
// hook's own; the result as sim::Inject reports an event that went through the real hook: the
// next hook sees the steps' rewrite, the application the event as it came.
sim::InjectResult RunSteps(HookState& state, const SharedSettings& view, UINT msg, POINT pt, DWORD mouseData = 0);

// The event reached the next hook as it came (the application gets it as it came whenever it is passed on).
::testing::AssertionResult PassedOnUnchanged(const sim::InjectResult& result, UINT msg, POINT pt, DWORD mouseData);

// The X button click the wheel turned with the middle button held posts to `window`: the down,
// then the up, at the client point `client`, with the key state of a real click made with the
// middle button held (the X button's own flag set for the down only).
std::vector<Expect> XClick(const char* window, WORD button, LPARAM client);

}  // namespace scene

// Names, so that a failing comparison prints them.
void PrintTo(EventOutcome outcome, std::ostream* out);
void PrintTo(AxisPhase phase, std::ostream* out);
void PrintTo(WheelPhase phase, std::ostream* out);
