// Random sessions of the running program: the settings and association dialogs opened from the
// tray, random clicks, picks, typing and keys in them, mouse events through the hook meanwhile,
// then the program closed. After every step: only the section's handle and view open, no post to
// a null or destroyed window, the record within the loader's ranges; at the end nothing left
// open, and the file that the session saved loads, saves and loads back the same.
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_driver.h"
#include "record_checks.h"
#include "resources/association_dialog_ids.h"
#include "resources/settings_dialog_ids.h"
#include "scene.h"
#include "settings/setting_table.h"
#include "settings/settings_file.h"
#include "shell/main_window.h"
#include "shell/private_messages.h"
#include "shell/program_state.h"
#include "sim.h"

namespace {

constexpr int STEPS_PER_ROUND = 80;
constexpr char INI_PATH[] = "C:\\Program Files\\Tavix\\Tavix.INI";

// The dialogs' own controls, and every setting's control from the setting table.
const std::vector<int> BUTTONS = [] {
  std::vector<int> ids = {IDOK, IDCANCEL, IDC_VWHEEL, IDC_RENAME, IDC_EDIT, IDC_HFIRST, IDC_HBOTH, IDC_HSWITCH, IDC_ASSIGN};
  for (const FlagSetting& f : COMMON_FLAG_SETTINGS) ids.push_back(f.control);
  for (const FlagSetting& f : DEFINITION_FLAG_SETTINGS) ids.push_back(f.control);
  return ids;
}();
const std::vector<int> COMBOS = [] {
  std::vector<int> ids = {IDC_DEFLIST};
  for (const NumberSetting& n : DEFINITION_NUMBER_SETTINGS) ids.push_back(n.control);
  return ids;
}();
const std::vector<int> EDITS = [] {
  std::vector<int> ids = {IDC_DEFNAME};
  for (const NumberSetting& n : DEFINITION_NUMBER_SETTINGS) ids.push_back(n.control);
  return ids;
}();
const char* const TEXTS[] = {"", "0", "1", "-1", "100", "101", "-2147483649", "99999999999", "abc", " padded ",
                             "\"quoted\"", "定義の名前", "ｱｲｳ"};
const UINT MENU_ITEMS[] = {IDM_SETTINGS, IDM_ASSOCIATE};
const UINT TRAY_CLICKS[] = {WM_RBUTTONDOWN, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK};
const UINT MOUSE[] = {WM_MOUSEMOVE, WM_MOUSEWHEEL, WM_MOUSEHWHEEL, WM_XBUTTONDOWN, WM_XBUTTONUP, WM_LBUTTONDOWN};
const char* const EXES[] = {"editor.exe", "Mdi.exe", "VIEWER.EXE", "アプリ.exe"};

struct Stats {
  unsigned long long sessions = 0, steps = 0, dialogsOpened = 0;
} g_stats;

struct Round {
  explicit Round(fuzz::Random& r) : random(r) {}
  fuzz::Random& random;
  int stepsLeft = STEPS_PER_ROUND;

  std::string LongText() {
    std::string text;
    const std::size_t length = random.Between(90, 130);
    while (text.size() < length) text += random.OneIn(3) ? "ア" : random.OneIn(5) ? " " : "n";
    return text;
  }

  void AddScene() {
    for (DWORD p = 0; p < 4; ++p) {
      sim::AddProcess({50 + p, random.Pick(EXES), !random.OneIn(4)});
      sim::WindowSpec spec;
      spec.cls = p == 1 ? "MDIClient" : "AppWindow";
      spec.style = WS_VISIBLE | WS_VSCROLL | WS_HSCROLL;
      spec.rect = {static_cast<LONG>(p * 400), 0, static_cast<LONG>(p * 400 + 380), 600};
      spec.pid = 50 + p;
      sim::CreateSceneWindow(spec);
    }
  }

  void AddSettingsFile() {
    for (int i = static_cast<int>(random.Below(12)); i > 0; --i) {
      const std::string section = "DEF0" + std::to_string(random.Below(10));
      WritePrivateProfileStringA(section.c_str(), random.OneIn(2) ? "Name" : "NotchCnt",
                                 random.OneIn(3) ? LongText().c_str() : random.Pick(TEXTS), INI_PATH);
    }
    for (int i = static_cast<int>(random.Below(5)); i > 0; --i)
      WritePrivateProfileStringA("APPENTRY", random.Pick(EXES), std::to_string(random.Below(11)).c_str(), INI_PATH);
  }

  void Check(const char* when) {
    if (sim::StrayPosts() != 0) fuzz::Fail(std::string("a post to a null or destroyed window ") + when);
    if (g_shared == nullptr) return;
    // The shell's handle and view of the section, a handle of each of the hook's threads (kept
    // until they are joined), and the hook's view while it has one.
    const int threads = static_cast<int>(sim::OwnThreads().size()) - 1;
    if (sim::OpenHandleCount() != 1 + threads || sim::MappedViewCount() < 1 || sim::MappedViewCount() > 2)
      fuzz::Fail("open: " + std::to_string(sim::OpenHandleCount()) + " handles, " +
                 std::to_string(sim::MappedViewCount()) + " views " + when);
    SharedSettings record = *g_shared;
    const std::string fault = fuzz::RecordFault(record);
    if (!fault.empty()) fuzz::Fail("the record: " + fault + " " + when);
  }

  void InDialog(HWND dialog) {
    switch (random.Below(8)) {
      case 0:
      case 1: sim::Click(dialog, random.Pick(BUTTONS)); break;
      case 2: sim::PickComboItem(dialog, random.Pick(COMBOS), static_cast<int>(random.Below(12))); break;
      case 3:
        sim::TypeText(dialog, random.Pick(EDITS), sim::Widen(random.OneIn(3) ? LongText() : random.Pick(TEXTS), CP_ACP));
        break;
      case 4: sim::ClickListRow(dialog, IDC_APPLIST, static_cast<int>(random.Below(6))); break;
      case 5: sim::PressKey(random.OneIn(2) ? VK_ESCAPE : VK_RETURN); break;
      default: Mouse(); break;
    }
  }

  void Mouse() {
    const POINT at{static_cast<LONG>(random.Between(0, 1700)), static_cast<LONG>(random.Between(0, 700))};
    // A notch up, or X button 0 to 2.
    sim::Inject(random.Pick(MOUSE), at, static_cast<DWORD>(random.OneIn(2) ? 120 : random.Below(3)) << 16);
  }

  void Step() {
    ++g_stats.steps;
    Check("before a step");
    if (--stepsLeft <= 0) {
      if (sim::MenuTracked()) sim::DismissMenu();
      PostMessageA(FindWindowA(MAIN_WINDOW_CLASS, nullptr), WM_CLOSE, 0, 0);
      return;
    }
    if (sim::MenuTracked()) {
      if (random.OneIn(4))
        sim::DismissMenu();
      else if (sim::ChooseMenuItem(random.Pick(MENU_ITEMS)))
        ++g_stats.dialogsOpened;
    } else if (const HWND dialog = sim::CurrentDialog()) {
      InDialog(dialog);
    } else if (random.OneIn(2)) {
      sim::ClickTrayIcon(random.Pick(TRAY_CLICKS));
    } else {
      Mouse();
    }
    sim::WhenIdle([this] { Step(); });
  }

  SharedSettings Load(const WCHAR* path) {
    SharedSettings s;
    std::memset(&s, 0xA5, sizeof s);
    kept = LoadDefinitions(s, path);
    LoadAppEntries(s, path);
    return s;
  }
  DWORD kept = 0;

  void Play() {
    scene::StartAfresh();
    AddScene();
    AddSettingsFile();
    sim::WhenIdle([this] { Step(); });
    char commandLine[] = "";
    try {
      WinMain(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOWNORMAL);
    } catch (const sim::NoStepLeft& stuck) {
      fuzz::Fail(stuck.what());
    }
    ++g_stats.sessions;
    if (sim::OpenHandleCount() != 0 || sim::MappedViewCount() != 0 || sim::InstalledHookCount() != 0)
      fuzz::Fail("the program left handles, views or its hook behind");
    Check("at the end");

    // What the session saved reads back and saves the same.
    const std::u16string path = sim::Widen(INI_PATH, CP_ACP);
    const SharedSettings first = Load(path.c_str());
    const std::string fault = fuzz::RecordFault(first);
    if (!fault.empty()) fuzz::Fail("the saved file loads out of range: " + fault);
    SaveSettings(path.c_str(), first.CommonFlags, first.Defs, first.Tail, kept);
    const std::string saved = sim::ReadFile(INI_PATH);
    const SharedSettings second = Load(path.c_str());
    if (std::memcmp(&first, &second, sizeof first) != 0) fuzz::Fail("the saved file read back differently");
    SaveSettings(path.c_str(), second.CommonFlags, second.Defs, second.Tail, kept);
    if (sim::ReadFile(INI_PATH) != saved) fuzz::Fail("a second save wrote a different file");
  }
};

}  // namespace

int main(int argc, char** argv) {
  const fuzz::Run run = fuzz::ParseArguments(argc, argv);
  return fuzz::Drive("dialogs", run, [](fuzz::Random& random) { Round(random).Play(); },
                     [] {
                       return std::to_string(g_stats.sessions) + " sessions, " + std::to_string(g_stats.steps) +
                              " steps, " + std::to_string(g_stats.dialogsOpened) + " dialogs opened from the menu";
                     });
}
