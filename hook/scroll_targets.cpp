#include "hook/scroll_targets.h"

namespace {

constexpr int CLASS_NAME_SIZE = 30;
// Orientation, alignment and size-box bits of a scroll bar's style.
constexpr DWORD SCROLL_BAR_KIND_MASK = 0xF;

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualIgnoringAsciiCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (AsciiUpper(*a) != AsciiUpper(*b)) return false;
  return *a == *b;
}

void FindScrollBarsAmong(HWND parent, HWND* slots) {
  EnumChildWindows(parent, FindScrollBarProc, reinterpret_cast<LPARAM>(slots));
}

}  // namespace

BOOL CALLBACK FindScrollBarProc(HWND window, LPARAM slots) {
  HWND* bars = reinterpret_cast<HWND*>(slots);
  char cls[CLASS_NAME_SIZE] = "";
  GetClassNameA(window, cls, CLASS_NAME_SIZE);
  if (!EqualIgnoringAsciiCase(cls, "SCROLLBAR")) return TRUE;
  const DWORD style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
  if (!(style & WS_VISIBLE)) return TRUE;
  // A bar with an alignment or size-box bit is neither kind: a size box scrolls nothing.
  const DWORD kind = style & SCROLL_BAR_KIND_MASK;
  if (kind == SBS_VERT) {
    if (IsWindowEnabled(window) && bars[0] == nullptr) bars[0] = window;
  } else if (kind == SBS_HORZ) {
    if (IsWindowEnabled(window) && bars[1] == nullptr) bars[1] = window;
  }
  return TRUE;
}

void DiscoverScrollTargets(VirtualWheelState& vw, HWND window) {
  const DWORD style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
  if (style & WS_VSCROLL) vw.vScrollTarget = window;
  if (style & WS_HSCROLL) vw.hScrollTarget = window;
  if (vw.vScrollTarget != nullptr && vw.hScrollTarget != nullptr) return;

  HWND bars[2] = {vw.vScrollBar, vw.hScrollBar};
  FindScrollBarsAmong(window, bars);
  // A null parent asks for the top-level windows.
  if (bars[0] == nullptr || bars[1] == nullptr) FindScrollBarsAmong(GetParent(window), bars);
  vw.vScrollBar = bars[0];
  vw.hScrollBar = bars[1];

  // A window with its own scroll bar scrolls itself; a control reports to its parent.
  if (vw.vScrollTarget != nullptr)
    vw.vScrollBar = nullptr;
  else if (vw.vScrollBar != nullptr)
    vw.vScrollTarget = GetParent(vw.vScrollBar);
  if (vw.hScrollTarget != nullptr)
    vw.hScrollBar = nullptr;
  else if (vw.hScrollBar != nullptr)
    vw.hScrollTarget = GetParent(vw.hScrollBar);
}

HWND LiveScrollTarget(VirtualWheelState& wheel, ScrollAxis axis) {
  const bool vertical = axis == ScrollAxis::Vertical;
  HWND& target = vertical ? wheel.vScrollTarget : wheel.hScrollTarget;
  if (target != nullptr && !IsWindow(target)) target = (vertical ? wheel.vScrollBar : wheel.hScrollBar) = nullptr;
  return target;
}
