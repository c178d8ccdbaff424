// How a step of the hook ends an event: swallowed, passed on, or handed on to the next step.
#pragma once

enum class EventOutcome { Swallow, PassOn, Deliver };
