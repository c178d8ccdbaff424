// The cursor as the virtual wheel pins it: where SetCursorPos puts it, and what a confinement
// (ClipCursor, as games and remote-desktop clients set) makes of that.
#include "cases.h"
#include "fact.h"
#include "platform/win.h"

namespace {

void CursorAt(const char* name) {
  POINT at{};
  const BOOL read = GetCursorPos(&at);
  Fact(name, "%d %ld,%ld", read ? 1 : 0, static_cast<long>(at.x), static_cast<long>(at.y));
}

}  // namespace

void CursorCases() {
  // Clear of the top left corner, where a system tray window may sit.
  SetCursorPos(300, 300);
  CursorAt("cursor.set");
  const RECT above{0, 0, 640, 291};
  Fact("cursor.clip", "%d", ClipCursor(&above) ? 1 : 0);
  CursorAt("cursor.clip_moves_it_in");
  Fact("cursor.set_outside_clip", "%d", SetCursorPos(300, 300) ? 1 : 0);
  CursorAt("cursor.set_outside_clip_is_clamped");
  SetCursorPos(700, 295);
  CursorAt("cursor.clamped_short_of_right_and_bottom");
  ClipCursor(nullptr);
  SetCursorPos(300, 300);
  CursorAt("cursor.set_after_release");
}
