#include "hook/glide.h"

namespace {

// A part is one message, its delta 16 bits wide.
constexpr LONG MAX_PART = 32767;
// A glide owes at most what this many parts carry, so ending it takes a bounded number of posts.
// Each notch sends two fifths of what is owed at once, so the rest of a spin of the largest
// deltas, as fast as events come, settles below two parts' worth: the bound is never met while
// the target takes the posts.
constexpr int MAX_END_POSTS = 8;
constexpr LONG MAX_OWED = MAX_END_POSTS * MAX_PART;

int Index(ScrollAxis axis) { return axis == ScrollAxis::Vertical ? 0 : 1; }

UINT MessageOf(int index) { return index == 0 ? WM_MOUSEWHEEL : WM_MOUSEHWHEEL; }

LONG Bounded(LONG value, LONG bound) { return value > bound ? bound : value < -bound ? -bound : value; }

bool Opposite(LONG a, LONG b) { return (a > 0 && b < 0) || (a < 0 && b > 0); }

bool PostPart(const Glide& glide, int index, LONG part) {
  return PostMessageA(glide.target, MessageOf(index), MAKEWPARAM(glide.keys, static_cast<WORD>(part)), glide.point) !=
         FALSE;
}

// A glide outlives the event that started it, and its target may close meanwhile: nothing is
// owed to a window that is gone.
bool TargetGone(const Glide& glide) { return !IsWindow(glide.target); }

void EndAt(Glides& glides, int index) {
  Glide& glide = glides.axes[index];
  if (glide.target == nullptr) return;
  if (!TargetGone(glide)) {
    for (int post = 0; post < MAX_END_POSTS && glide.sent != glide.total; ++post) {
      const LONG part = Bounded(glide.total - glide.sent, MAX_PART);
      if (!PostPart(glide, index, part)) break;
      glide.sent += part;
    }
  }
  glide = {};
}

// The parts due by `now` of one axis's glide, in as many posts as 16 bits need.
void Continue(Glides& glides, int index, DWORD now) {
  Glide& glide = glides.axes[index];
  if (glide.target == nullptr) return;
  if (TargetGone(glide)) {
    glide = {};
    return;
  }
  const LONG due = GlideDue(glide.total, now - glide.start);
  const LONG part = Bounded(due - glide.sent, MAX_PART);
  if (part == 0) return;
  const bool last = due == glide.total && part == glide.total - glide.sent;
  if (PostPart(glide, index, part))
    glide.sent += part;
  else if (last)
    glide.sent = glide.total;
  if (glide.sent == glide.total) glide = {};
}

}  // namespace

LONG GlideDue(LONG total, DWORD elapsed) {
  if (elapsed >= GLIDE_MS - GLIDE_AHEAD_MS) return total;
  const long long left = GLIDE_MS - GLIDE_AHEAD_MS - elapsed;
  constexpr long long WHOLE = static_cast<long long>(GLIDE_MS) * GLIDE_MS * GLIDE_MS;
  // Truncated toward zero, so a negative glide is the positive one's mirror.
  return total - static_cast<LONG>(total * left * left * left / WHOLE);
}

bool GlideNotch(Glides& glides, ScrollAxis axis, HWND target, LPARAM point, WORD keys, SHORT delta, DWORD now) {
  const int index = Index(axis);
  if (glides.axes[index].target != target || Opposite(glides.axes[index].total, delta)) EndAt(glides, index);
  const Glide& old = glides.axes[index];
  Glide next{target, point, keys, Bounded(old.total - old.sent + delta, MAX_OWED), 0, now};
  const LONG first = Bounded(GlideDue(next.total, 0), MAX_PART);
  if (!PostPart(next, index, first)) return false;
  next.sent = first;
  glides.axes[index] = next.sent == next.total ? Glide{} : next;
  return true;
}

bool ContinueGlides(Glides& glides, DWORD now) {
  for (int index = 0; index < 2; ++index) Continue(glides, index, now);
  return Gliding(glides);
}

void EndGlide(Glides& glides, ScrollAxis axis) { EndAt(glides, Index(axis)); }

void EndGlides(Glides& glides) {
  for (int index = 0; index < 2; ++index) EndAt(glides, index);
}

bool Gliding(const Glides& glides) {
  return glides.axes[0].target != nullptr || glides.axes[1].target != nullptr;
}
