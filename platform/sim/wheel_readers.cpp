// Applications reading the wheel: a scene window given a reader takes every wheel message posted
// to it, as its application would from its queue, and scrolls by it.
#include <map>

#include "world.h"

using namespace sim::detail;

namespace {

// The lines a notch scrolls, SPI_GETWHEELSCROLLLINES's default.
constexpr long LINES_PER_NOTCH = 3;

struct Axis {
  long lines = 0;
  // Delta times the lines of a notch not yet a whole line, signed as the deltas that made it.
  long rest = 0;
};

struct Reader {
  sim::WheelReading reading;
  Axis axes[2];
  std::vector<sim::WheelMessage> messages;
};

std::map<std::uintptr_t, Reader>& Readers() {
  static std::map<std::uintptr_t, Reader> readers;
  static const bool registered = (OnReset([] { readers.clear(); }), true);
  (void)registered;
  return readers;
}

// As the WM_MOUSEWHEEL documentation asks: the deltas added up, a line for each WHEEL_DELTA
// divided by the lines of a notch.
void AddDelta(Axis& axis, SHORT delta) {
  axis.rest += delta * LINES_PER_NOTCH;
  axis.lines += axis.rest / WHEEL_DELTA;
  axis.rest %= WHEEL_DELTA;
}

void CountNotch(Axis& axis, SHORT delta) {
  if (delta > 0) axis.lines += LINES_PER_NOTCH;
  if (delta < 0) axis.lines -= LINES_PER_NOTCH;
}

}  // namespace

namespace sim::detail {

void NoteWheelMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_MOUSEWHEEL && msg != WM_MOUSEHWHEEL) return;
  auto it = Readers().find(Value(window));
  if (it == Readers().end()) return;
  Reader& reader = it->second;
  const SHORT delta = static_cast<SHORT>(HIWORD(wParam));
  reader.messages.push_back({world().clock, msg, delta, LOWORD(wParam), lParam});
  Axis& axis = reader.axes[msg == WM_MOUSEWHEEL ? 0 : 1];
  if (reader.reading == sim::WheelReading::AddsDeltas)
    AddDelta(axis, delta);
  else
    CountNotch(axis, delta);
}

}  // namespace sim::detail

namespace sim {

void ReadWheelAs(HWND window, WheelReading reading) { Readers()[Value(window)] = Reader{reading, {}, {}}; }

std::vector<WheelMessage> WheelMessages(HWND window) {
  auto it = Readers().find(Value(window));
  return it == Readers().end() ? std::vector<WheelMessage>{} : it->second.messages;
}

long WheelLines(HWND window, UINT msg) {
  auto it = Readers().find(Value(window));
  return it == Readers().end() ? 0 : it->second.axes[msg == WM_MOUSEWHEEL ? 0 : 1].lines;
}

}  // namespace sim
