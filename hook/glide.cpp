#include "hook/glide.h"

#include "hook/delivery.h"
#include "hook/hook_state.h"
#include "hook/key_state.h"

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

bool PostPart(HookState& state, const Glide& glide, int index, LONG part, WORD keys) {
  return PostWheelMessage(state, glide.target, MessageOf(index), static_cast<SHORT>(part), keys, glide.point);
}

// A part after the first carries the keys as they are when it goes.
bool PostLaterPart(HookState& state, const Glide& glide, int index, LONG part) {
  return PostPart(state, glide, index, part, KeyStateForPost(state.presses) & static_cast<WORD>(~glide.leftOut));
}

// A glide outlives the event that started it, and its target may close meanwhile: nothing is
// owed to a window that is gone.
bool TargetGone(const Glide& glide) { return !IsWindow(glide.target); }

void EndAt(HookState& state, int index) {
  Glide& glide = state.glides.axes[index];
  if (glide.target == nullptr) return;
  if (!TargetGone(glide)) {
    for (int post = 0; post < MAX_END_POSTS && glide.sent != glide.total; ++post) {
      const LONG part = Bounded(glide.total - glide.sent, MAX_PART);
      if (!PostLaterPart(state, glide, index, part)) break;
      glide.sent += part;
    }
  }
  glide = {};
}

// The part due by `now` of one axis's glide: one post a tick, of what 16 bits carry at most; more
// stays owed to the next tick.
void Continue(HookState& state, int index, DWORD now) {
  Glide& glide = state.glides.axes[index];
  if (glide.target == nullptr) return;
  if (TargetGone(glide)) {
    glide = {};
    return;
  }
  const LONG due = GlideDue(glide.total, now - glide.start);
  const LONG part = Bounded(due - glide.sent, MAX_PART);
  if (part == 0) return;
  const bool last = due == glide.total && part == glide.total - glide.sent;
  if (PostLaterPart(state, glide, index, part))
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

bool GlideNotch(HookState& state, ScrollAxis axis, HWND target, LPARAM point, WORD keys, WORD leftOut, SHORT delta,
                DWORD now) {
  const int index = Index(axis);
  Glide* const axes = state.glides.axes;
  if (axes[index].target != target || Opposite(axes[index].total, delta)) EndAt(state, index);
  const Glide& old = axes[index];
  Glide next{target, point, Bounded(old.total - old.sent + delta, MAX_OWED), 0, now, leftOut};
  const LONG first = Bounded(GlideDue(next.total, 0), MAX_PART);
  if (!PostPart(state, next, index, first, keys)) return false;
  next.sent = first;
  axes[index] = next.sent == next.total ? Glide{} : next;
  return true;
}

bool ContinueGlides(HookState& state, DWORD now) {
  for (int index = 0; index < 2; ++index) Continue(state, index, now);
  return Gliding(state.glides);
}

void EndGlide(HookState& state, ScrollAxis axis) { EndAt(state, Index(axis)); }

void EndGlides(HookState& state) {
  for (int index = 0; index < 2; ++index) EndAt(state, index);
}

bool Gliding(const Glides& glides) {
  return glides.axes[0].target != nullptr || glides.axes[1].target != nullptr;
}
