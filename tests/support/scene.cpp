#include "scene.h"

#include <cstring>
#include <sstream>

#include "dialogs/settings_dialog.h"
#include "hook/mouse_hook.h"
#include "settings/setting_table.h"
#include "settings/settings_file.h"
#include "shell/program_state.h"
#include "shell/menu.h"

namespace scene {

Scene::Scene(std::vector<Proc> processes, std::vector<Win> windows) {
  for (const Proc& p : processes)
    sim::AddProcess({.pid = p.pid, .exe = p.exe, .openable = p.openable, .modulesReadable = p.modulesReadable,
                     .baseNameReadable = p.baseNameReadable, .bits = p.bits, .aboveUs = p.aboveUs});
  for (const Win& w : windows) {
    sim::WindowSpec spec;
    spec.cls = w.cls;
    spec.style = w.style;
    spec.rect = w.rect;
    spec.pid = w.pid;
    if (w.parent) spec.parent = (*this)[w.parent];
    if (w.owner) spec.owner = (*this)[w.owner];
    windows_.emplace_back(w.name, sim::CreateSceneWindow(spec));
  }
}

HWND Scene::operator[](const std::string& name) const {
  for (auto& [n, h] : windows_)
    if (n == name) return h;
  ADD_FAILURE() << "no window named " << name << " in the scene";
  return nullptr;
}

std::string Scene::NameOf(HWND window) const {
  if (window == nullptr) return "(null)";
  for (auto& [n, h] : windows_)
    if (h == window) return n;
  std::ostringstream out;
  out << window;
  return out.str();
}

::testing::AssertionResult Scene::Matches(const std::vector<Expect>& expected) const {
  std::vector<sim::LogEntry> want;
  for (const Expect& e : expected)
    want.push_back({e.what, e.window ? (*this)[e.window] : nullptr, e.msg, e.wParam, e.lParam});
  const std::vector<sim::LogEntry> got = sim::Log();
  sim::ClearLog();
  if (got == want) return ::testing::AssertionSuccess();
  auto print = [&](std::ostringstream& out, const std::vector<sim::LogEntry>& log) {
    for (std::size_t i = 0; i < log.size(); ++i)
      out << "  " << i << ": " << sim::Describe(log[i]) << "  [" << NameOf(log[i].hwnd) << "]\n";
    if (log.empty()) out << "  (nothing)\n";
  };
  std::ostringstream out;
  out << "expected:\n";
  print(out, want);
  out << "actual:\n";
  print(out, got);
  if (got.size() > want.size()) out << (got.size() - want.size()) << " leftover entries\n";
  return ::testing::AssertionFailure() << out.str();
}

void HookedSceneTest::SetUp() {
  SimTest::SetUp();
  running_.emplace();
  scene_.emplace(Processes(), Windows());
  FillDefaults(settings());
  StoreMainWnd(settings(), (*scene_)["tavix"]);
}

void HookedSceneTest::TearDown() {
  scene_.reset();
  running_.reset();
  SimTest::TearDown();
}

Running::Running() {
  section_ = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, SHARED_SECTION_SIZE,
                                SHARED_SECTION_NAME);
  settings_ = static_cast<SharedSettings*>(MapViewOfFile(section_, FILE_MAP_WRITE, 0, 0, 0));
  InstallMouseHook(nullptr);
}

Running::~Running() {
  RemoveMouseHook();
  if (settings_) UnmapViewOfFile(settings_);
  if (section_) CloseHandle(section_);
}

KeyDefinition DefaultDefinition() {
  KeyDefinition d{};
  for (const FlagSetting& flag : DEFINITION_FLAG_SETTINGS)
    if (flag.byDefault != 0) d.DefFlags |= flag.bit;
  for (const NumberSetting& number : DEFINITION_NUMBER_SETTINGS)
    if (number.field != nullptr) d.*number.field = number.byDefault;
  return d;
}

void FillDefaults(SharedSettings& settings) {
  for (KeyDefinition& d : settings.Defs) d = DefaultDefinition();
  settings.Tail = DefaultTail();
}

namespace {

// The shell's globals as they are before WinMain runs; the hook starts afresh when installed.
void ForgetProgramState() {
  g_hInstance = nullptr;
  g_hMainWnd = nullptr;
  g_hSection = nullptr;
  g_shared = nullptr;
  for (HICON& icon : g_stateIcons) icon = nullptr;
  g_hDialog = nullptr;
  g_hMenu = nullptr;
  g_settingsPath[0] = '\0';
}

}  // namespace

void StartAfresh() {
  sim::Reset();
  ForgetProgramState();
}

void SimTest::SetUp() { StartAfresh(); }

void SimTest::TearDown() { StartAfresh(); }

int CountPosts(HWND window, UINT msg) {
  int count = 0;
  for (const sim::LogEntry& e : sim::Log())
    if (e.what == sim::Effect::Post && e.hwnd == window && e.msg == msg) ++count;
  return count;
}

LPARAM PointParam(LONG x, LONG y) { return MAKELPARAM(x, y); }
DWORD HighWord(int value) { return static_cast<DWORD>(static_cast<WORD>(value)) << 16; }

}  // namespace scene
