#include "shell_fixture.h"

#include "settings/settings_file.h"
#include "shell/instance.h"
#include "shell/main_window.h"
#include "shell/menu.h"

namespace shell_test {

namespace {

void ForgetProgramState() {
  g_hInstance = nullptr;
  g_hMainWnd = nullptr;
  g_hSection = nullptr;
  g_shared = nullptr;
  for (HICON& icon : g_stateIcons) icon = nullptr;
  g_hDialog = nullptr;
  g_hMenu = nullptr;
  g_iniPath[0] = '\0';
}

}  // namespace

void ShellTest::SetUp() {
  scene::SimTest::SetUp();
  ForgetProgramState();
}

void ShellTest::TearDown() {
  ForgetProgramState();
  scene::SimTest::TearDown();
}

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
