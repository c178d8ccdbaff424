#include "shell_fixture.h"

#include "shell/main_window.h"
#include "shell/program_state.h"

namespace shell_test {

HINSTANCE Instance() { return GetModuleHandleA(nullptr); }

int RunTavix() {
  char commandLine[] = "";
  return WinMain(Instance(), nullptr, commandLine, SW_SHOWNORMAL);
}

HWND MainWindow() { return FindWindowA(MAIN_WINDOW_CLASS, nullptr); }

void CloseTavix() { PostMessageA(MainWindow(), WM_CLOSE, 0, 0); }

int GroupOf(HICON icon) { return sim::IconGroupOf(icon); }

std::vector<sim::TrayRequest> Requests(DWORD message) {
  std::vector<sim::TrayRequest> found;
  for (const sim::TrayRequest& r : sim::TrayRequests())
    if (r.message == message) found.push_back(r);
  return found;
}

std::string TextOf(HWND window) {
  char text[256];
  GetWindowTextA(window, text, sizeof text);
  return text;
}

}  // namespace shell_test
