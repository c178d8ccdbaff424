// Posting and sending. Every post and send of the product is logged in order; posts to our own
// windows are also queued (message_queue.cpp), sends to them call the window procedure.
#include "world.h"

using namespace sim::detail;

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window == nullptr || FindWindow(window) == nullptr) ++world().strayPosts;
  if (window != nullptr && FindWindow(window) == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // A process above ours refuses (UIPI); a full queue says so with ERROR_NOT_ENOUGH_QUOTA, as
  // PostMessage's documentation gives for its limit of 10 000 messages.
  if (window != nullptr && ProcessAboveUs(FindWindow(window)->pid)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (ShouldFail("PostMessageA")) {
    SetLastError(1816);  // ERROR_NOT_ENOUGH_QUOTA
    return FALSE;
  }
  Record(sim::Effect::Post, window, message, wParam, lParam);
  NoteButtonMessage(window, message, wParam);
  NoteWheelMessage(window, message, wParam, lParam);
  if (window != nullptr && FindOwnWindow(window) == nullptr) ChromiumWindowGot(window, message, wParam);
  // Our own windows (and a null window: a message to our thread) get it in our queue too.
  if (window == nullptr || FindOwnWindow(window) != nullptr) Enqueue(window, message, wParam, lParam);
  return TRUE;
}

namespace {

// A send with its texts in the ANSI code page or, from the W function, in UTF-16.
LRESULT SendMessageAs(bool wide, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  TextCall call(wide);
  Window* w = FindWindow(window);
  if (w == nullptr) return 0;
  Record(sim::Effect::Send, window, message, wParam, lParam);
  if (w->proc != nullptr) return w->proc(window, message, wParam, lParam);
  world().clock += w->answerDelay;
  return w->responder ? w->responder(message, wParam, lParam) : 0;
}

}  // namespace

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageAs(false, window, message, wParam, lParam);
}

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageAs(true, window, message, wParam, lParam);
}

namespace {

// Without SMTO_BLOCK the waiting thread still serves the system's calls of its hooks.
void WaitForAnswer(DWORD ms, UINT flags) {
  const DWORD deadline = world().clock + ms;
  if (flags & SMTO_BLOCK)
    world().clock = deadline;
  else
    RunTimedStepsWhileSending(deadline);
}

}  // namespace

LRESULT SendMessageTimeoutA(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeout,
                            PDWORD_PTR result) {
  Trace("SendMessageTimeoutA");
  Window* w = FindWindow(window);
  if (w == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  Record(sim::Effect::Send, window, message, wParam, lParam);
  if (w->hung) {
    // A hung receiver: abort at once with SMTO_ABORTIFHUNG, else after the whole time-out.
    if (!(flags & SMTO_ABORTIFHUNG)) WaitForAnswer(timeout, flags);
    SetLastError(1460);  // ERROR_TIMEOUT
    return 0;
  }
  // Our own windows are called directly, the time-out ignored; a busy receiver answers late.
  if (w->proc == nullptr && w->answerDelay > timeout) {
    WaitForAnswer(timeout, flags);
    SetLastError(1460);  // ERROR_TIMEOUT
    return 0;
  }
  if (w->proc == nullptr) WaitForAnswer(w->answerDelay, flags);
  // The receiver may have gone while we waited.
  if (FindWindow(window) == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  w = FindWindow(window);
  LRESULT answer = w->proc != nullptr ? w->proc(window, message, wParam, lParam)
                                      : (w->responder ? w->responder(message, wParam, lParam) : 0);
  if (result != nullptr) *result = static_cast<DWORD_PTR>(answer);
  return 1;
}
