#include "dialog_script.h"

#include "sim.h"

namespace scene {

void Then(std::function<void(HWND dialog)> step) {
  sim::WhenIdle([step] { step(sim::CurrentDialog()); });
}

HWND TopmostWindow() {
  HWND topmost = nullptr;
  EnumWindows(
      [](HWND window, LPARAM out) {
        *reinterpret_cast<HWND*>(out) = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&topmost));
  return topmost;
}

}  // namespace scene
