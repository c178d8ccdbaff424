// Random mouse events through the installed hook, over random scenes and random section bytes,
// with platform calls failing at random, and windows closing and their handles reused by other
// processes' windows while the hook remembers names for them, and processes above ours that
// refuse every post to their windows, children inside other processes' windows among them.
// After every event: nothing left
// open, no post to a null or destroyed window, nothing sent or waited for, and the record as it
// was. The main window's
// MDI steps that the hook hands over run too, each bounded by its time-out, and so do the wheel
// turns it hands over for XAML content, whose injected events must come through the hook
// without being handed over again.
// In half the rounds the events come from a device: a button is released only while pressed,
// the settings change and the hook is renewed between events, and failures that make the hook
// pass an event on unread are not provoked. Once every button is let go, no application and
// not the system holds a button down, none got a release without its press but where two
// buttons came to it as one, and no hold is left.
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_driver.h"
#include "hook/input_site.h"
#include "hook/line_accumulator.h"
#include "hook/mdi.h"
#include "hook/mouse_hook.h"
#include "settings/setting_table.h"
#include "hook/virtual_wheel.h"
#include "scene.h"
#include "settings/shared_settings.h"
#include "sim.h"

namespace {

constexpr int EVENTS_PER_ROUND = 400;
// The main window waits about a second for an MDI client's answer, and never longer.
constexpr DWORD LONGEST_MDI_WAIT_MS = 1000;

const char* const EXES[] = {"App.exe", "EDITOR.EXE", "mdi.exe", "locked.exe", "アプリ.exe", "a", "", "ApplicationFrameHost.exe"};
const char* const CLASSES[] = {"Frame", "MDIClient", "mdiclient", "SCROLLBAR", "ListBox", "#32770", "Pane",
                               "MDICLIENTX", "Windows.UI.Core.CoreWindow", "ApplicationFrameWindow",
                               "Windows.UI.Input.InputSite.WindowClass", "InputSiteWindowClassX",
                               "Chrome_WidgetWin_1", "Chrome_RenderWidgetHostHWND"};
const UINT MESSAGES[] = {WM_MOUSEMOVE,   WM_MOUSEMOVE,   WM_MOUSEMOVE,     WM_MOUSEMOVE,   WM_LBUTTONDOWN,
                         WM_LBUTTONUP,   WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP,   WM_RBUTTONDBLCLK,
                         WM_MBUTTONDOWN, WM_MBUTTONUP,   WM_MBUTTONDBLCLK, WM_MOUSEWHEEL,  WM_MOUSEHWHEEL,
                         WM_XBUTTONDOWN, WM_XBUTTONUP,   WM_XBUTTONDBLCLK, WM_XBUTTONDOWN, WM_XBUTTONUP,
                         WM_USER + 9};
const char* const FAILING_APIS[] = {"OpenFileMappingA", "MapViewOfFile", "OpenProcess", "GetClassNameA",
                                    "GetWindowLongA",   "PostMessageA",  "GetCursorPos"};
const DWORD ANSWER_DELAYS_MS[] = {0, 0, 50, 300, 999, 1500};
const int HIGH_WORDS[] = {0, 1, 2, 3, 120, -120, 240, -1000, 32767, -32768, 30, -15, 60};
// Time between events: a fine wheel's, a pause, and one past twice the double-click time.
const DWORD PAUSES_MS[] = {0, 0, 0, 8, 12, 400, 1001, 5000};

// Failures a device round provokes: they leave the section's reading and the posts alone.
const char* const DEVICE_FAILING_APIS[] = {"OpenProcess", "GetClassNameA", "GetWindowLongA"};
// Each button's messages: its press, its release and its second press.
struct ButtonMessages {
  sim::Button button;
  UINT down, up, doubleClick;
  DWORD data;
};
constexpr ButtonMessages BUTTON_MESSAGES[] = {
    {sim::Button::Left, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, 0},
    {sim::Button::Right, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, 0},
    {sim::Button::Middle, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, 0},
    {sim::Button::X1, WM_XBUTTONDOWN, WM_XBUTTONUP, WM_XBUTTONDBLCLK, XBUTTON1 << 16},
    {sim::Button::X2, WM_XBUTTONDOWN, WM_XBUTTONUP, WM_XBUTTONDBLCLK, XBUTTON2 << 16},
};

struct Stats {
  unsigned long long events = 0, handedOver = 0, swallowed = 0, injected = 0, deviceRounds = 0;
} g_stats;

struct Round {
  explicit Round(fuzz::Random& r) : random(r) {}
  fuzz::Random& random;
  bool device = false;
  bool held[sim::BUTTON_COUNT]{};  // the device's buttons
  std::vector<HWND> windows;
  HWND main = nullptr;
  HANDLE section = nullptr;
  unsigned char* view = nullptr;
  SIZE_T size = 0;
  int processes = 0;

  void AddScene() {
    processes = 1 + static_cast<int>(random.Below(5));
    for (int p = 0; p < processes; ++p)
      sim::AddProcess({.pid = static_cast<DWORD>(10 + p), .exe = random.Pick(EXES), .openable = !random.OneIn(5),
                       .modulesReadable = !random.OneIn(8), .baseNameReadable = !random.OneIn(8),
                       .aboveUs = random.OneIn(4)});
    sim::WindowSpec tavix;
    tavix.cls = "Tavix";
    tavix.style = 0;
    main = sim::CreateSceneWindow(tavix);
    const int count = 1 + static_cast<int>(random.Below(14));
    for (int i = 0; i < count; ++i) {
      sim::WindowSpec spec;
      spec.cls = random.Pick(CLASSES);
      spec.style = (random.OneIn(6) ? 0 : WS_VISIBLE) | (random.OneIn(3) ? WS_VSCROLL : 0) |
                   (random.OneIn(3) ? WS_HSCROLL : 0) | (random.OneIn(8) ? WS_DISABLED : 0) |
                   (random.OneIn(3) ? SBS_VERT : 0);
      const LONG x = static_cast<LONG>(random.Between(-300, 2000)), y = static_cast<LONG>(random.Between(-300, 1100));
      spec.rect = {x, y, x + static_cast<LONG>(random.Between(0, 900)), y + static_cast<LONG>(random.Between(0, 700))};
      if (!windows.empty() && random.OneIn(2)) {
        spec.parent = windows[random.Below(static_cast<std::uint32_t>(windows.size()))];
        // A child of another process inside it: its name read from the parent's.
        if (random.OneIn(4)) spec.pid = static_cast<DWORD>(10 + random.Below(static_cast<std::uint32_t>(processes)));
      } else {
        spec.pid = static_cast<DWORD>(10 + random.Below(static_cast<std::uint32_t>(processes + 1)));
        if (!windows.empty() && random.OneIn(4)) {
          spec.style |= WS_POPUP;
          spec.owner = windows[random.Below(static_cast<std::uint32_t>(windows.size()))];
        }
      }
      const HWND window = sim::CreateSceneWindow(spec);
      windows.push_back(window);
      sim::SetAnswerDelay(window, random.Pick(ANSWER_DELAYS_MS));
      sim::SetHung(window, random.OneIn(10));
      const HWND answer = random.OneIn(3) ? nullptr : windows[random.Below(static_cast<std::uint32_t>(windows.size()))];
      // A window that closes mid-press takes its application's press with it.
      const bool closes = !device && random.OneIn(10);
      sim::SetSendResponder(window, [window, answer, closes](UINT, WPARAM, LPARAM) {
        if (closes) sim::DestroySceneWindow(window);
        return reinterpret_cast<LRESULT>(answer);
      });
    }
  }

  // The section as start-up makes it, one too small made by another program, or none.
  void AddSection() {
    const std::uint32_t kind = random.Below(8);
    if (kind == 0) return;
    size = kind == 1 ? static_cast<SIZE_T>(random.Between(1, SHARED_SECTION_SIZE - 1)) : SHARED_SECTION_SIZE;
    section = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, static_cast<DWORD>(size),
                                 SHARED_SECTION_NAME);
    view = static_cast<unsigned char*>(MapViewOfFile(section, FILE_MAP_WRITE, 0, 0, 0));
    FillRecord();
  }

  HWND AnyWindow() {
    switch (random.Below(5)) {
      case 0: return nullptr;
      case 1: return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(random.Next() & 0xFFFFFFFF));
      case 2: return main;
      default: return windows[random.Below(static_cast<std::uint32_t>(windows.size()))];
    }
  }

  template <std::size_t N>
  DWORD AnyFlags(const FlagSetting (&flags)[N]) {
    return static_cast<DWORD>(random.Next()) & FlagBits(flags);
  }

  LONG AnyNumber() {
    return random.OneIn(4) ? static_cast<LONG>(random.Next()) : static_cast<LONG>(random.Between(-5, 130));
  }

  // Random bytes, or a record of random but plausible fields, as any program may write it.
  void FillRecord() {
    if (size < SHARED_SECTION_SIZE || random.OneIn(6)) {
      for (SIZE_T i = 0; i < size; ++i) view[i] = static_cast<unsigned char>(random.Next());
      if (size >= sizeof(DWORD) && random.OneIn(2)) std::memcpy(view, &main, sizeof(DWORD));
      return;
    }
    SharedSettings& s = *reinterpret_cast<SharedSettings*>(view);
    std::memset(&s, 0, sizeof s);
    StoreMainWnd(s, random.OneIn(4) ? AnyWindow() : main);
    // Any bits, or any mix of the flags the setting table knows.
    s.CommonFlags = random.OneIn(5) ? static_cast<DWORD>(random.Next()) : AnyFlags(COMMON_FLAG_SETTINGS);
    s.AppCount = random.OneIn(5) ? AnyNumber() : static_cast<LONG>(random.Below(MAX_APP_ENTRIES + 1));
    for (AppEntry& e : s.Apps) {
      e.DefIndex = random.OneIn(5) ? AnyNumber() : static_cast<LONG>(random.Below(MAX_DEFINITIONS));
      std::string name = random.Pick(EXES);
      for (char& c : name) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
      if (random.OneIn(6))
        std::memset(e.Module, static_cast<int>(random.Next()), sizeof e.Module);
      else
        std::memcpy(e.Module, name.c_str(), name.size() + 1);
    }
    for (KeyDefinition& d : s.Defs) {
      for (char& c : d.Name) c = static_cast<char>(random.Next());
      d.DefFlags = random.OneIn(4) ? static_cast<DWORD>(random.Next()) : AnyFlags(DEFINITION_FLAG_SETTINGS);
      d.NotchPix = AnyNumber();
      d.WheelDelta = random.OneIn(3) ? AnyNumber() : 120;
      d.NotchCnt = AnyNumber();
    }
    for (LONG& speed : s.Tail.Speed) speed = random.OneIn(3) ? AnyNumber() : static_cast<LONG>(random.Between(1, 10));
  }

  POINT AnyPoint() {
    return {static_cast<LONG>(random.Between(-400, 2400)), static_cast<LONG>(random.Between(-400, 1400))};
  }

  // The main window's part of a hand-over: its wait is bounded, and it posts only to a client.
  void RunMdiSteps(std::size_t from) {
    const std::vector<sim::LogEntry> log(sim::Log().begin() + static_cast<std::ptrdiff_t>(from), sim::Log().end());
    for (const sim::LogEntry& e : log) {
      if (e.what != sim::Effect::Post || e.msg != WM_MDI_STEP) continue;
      ++g_stats.handedOver;
      const DWORD before = sim::Now();
      const std::size_t logged = sim::Log().size();
      StepMdiChildren(reinterpret_cast<HWND>(e.wParam), static_cast<WORD>(e.lParam));
      if (sim::Now() - before > LONGEST_MDI_WAIT_MS)
        fuzz::Fail("an MDI step waited " + std::to_string(sim::Now() - before) + " ms");
      CheckPosts(logged, "the MDI step");
    }
  }

  // The main window's part of a wheel turn handed over: one event injected, which our hook lets
  // through as it is, so that it never comes back as another hand-over.
  void RunInjections(std::size_t from) {
    const std::vector<sim::LogEntry> log(sim::Log().begin() + static_cast<std::ptrdiff_t>(from), sim::Log().end());
    for (const sim::LogEntry& e : log) {
      if (e.what != sim::Effect::Post || e.msg != WM_INPUT_WHEEL) continue;
      ++g_stats.injected;
      const std::size_t logged = sim::Log().size();
      InjectWheel(static_cast<UINT>(e.wParam), static_cast<SHORT>(e.lParam));
      for (std::size_t i = logged; i < sim::Log().size(); ++i)
        if (sim::Log()[i].what == sim::Effect::Post && sim::Log()[i].msg == WM_INPUT_WHEEL)
          fuzz::Fail("an injected wheel turn was handed over again: " + sim::Describe(sim::Log()[i]));
      CheckPosts(logged, "the injection");
    }
  }

  void CheckPosts(std::size_t from, const std::string& who) {
    for (std::size_t i = from; i < sim::Log().size(); ++i) {
      const sim::LogEntry& e = sim::Log()[i];
      if (e.what == sim::Effect::Post && !IsWindow(e.hwnd)) fuzz::Fail(who + " posted to no window: " + sim::Describe(e));
    }
    if (sim::StrayPosts() != 0) fuzz::Fail(who + " posted to a null or destroyed window");
  }

  // A game or a remote-desktop client confines the cursor, or lets it go.
  void Confine() {
    if (random.OneIn(2)) {
      ClipCursor(nullptr);
      return;
    }
    const POINT corner = AnyPoint();
    const RECT rect{corner.x, corner.y, corner.x + static_cast<LONG>(random.Between(0, 900)),
                    corner.y + static_cast<LONG>(random.Between(0, 700))};
    ClipCursor(&rect);
  }

  // An application closes a window; the system may give its handle to a new window of any
  // process, as it reuses handles. The hook has names remembered for such windows.
  void CloseOrReuseWindow() {
    if (windows.empty()) return;
    const HWND window = windows[random.Below(static_cast<std::uint32_t>(windows.size()))];
    if (IsWindow(window)) {
      sim::DestroySceneWindow(window);
      return;
    }
    sim::WindowSpec spec;
    spec.cls = random.Pick(CLASSES);
    const LONG x = static_cast<LONG>(random.Between(-300, 2000)), y = static_cast<LONG>(random.Between(-300, 1100));
    spec.rect = {x, y, x + static_cast<LONG>(random.Between(0, 900)), y + static_cast<LONG>(random.Between(0, 700))};
    spec.pid = static_cast<DWORD>(10 + random.Below(static_cast<std::uint32_t>(processes + 1)));
    spec.reuse = window;
    sim::CreateSceneWindow(spec);
  }

  // A device's button message in place of `msg`: X buttons 1 and 2 only, a press of a button
  // that is up and the release of one that is down.
  UINT AsTheDeviceMakesIt(UINT msg, DWORD& data) {
    if (msg == WM_XBUTTONDOWN || msg == WM_XBUTTONUP || msg == WM_XBUTTONDBLCLK)
      data = (random.OneIn(2) ? scene::HighWord(XBUTTON1) : scene::HighWord(XBUTTON2)) | LOWORD(data);
    const std::optional<sim::Button> button = sim::ButtonOf(msg, data);
    if (!button) return msg;
    const ButtonMessages& m = BUTTON_MESSAGES[static_cast<int>(*button)];
    bool& down = held[static_cast<int>(*button)];
    down = !down;
    if (!down) return m.up;
    return msg == m.doubleClick ? msg : m.down;
  }

  // What the settings dialog's OK and the watchdog do between events.
  void ChangeBetweenEvents() {
    if (view == nullptr || size < SHARED_SECTION_SIZE) return;
    SharedSettings& s = *reinterpret_cast<SharedSettings*>(view);
    if (random.OneIn(30)) {
      s.CommonFlags = AnyFlags(COMMON_FLAG_SETTINGS);
      EndHoldUnlessAllowed(InstalledHookState(), s);
    }
    if (random.OneIn(60)) RenewMouseHook(nullptr);
  }

  void Event() {
    if (random.OneIn(20)) sim::FailNext(device ? random.Pick(DEVICE_FAILING_APIS) : random.Pick(FAILING_APIS));
    // Not in a device round: a press posted to a window that then closed never has its release
    // seen there, which the end of such a round would count as a button held down.
    if (!device && random.OneIn(30)) CloseOrReuseWindow();
    if (random.OneIn(40)) Confine();
    sim::AdvanceClock(random.Pick(PAUSES_MS));
    ServeTimers();
    if (device) ChangeBetweenEvents();
    if (!device && random.OneIn(50) && view != nullptr) FillRecord();
    if (random.OneIn(10)) ServeTimers();
    if (!device) sim::SetMiddleButtonDown(random.OneIn(4));
    UINT msg = random.Pick(MESSAGES);
    DWORD data = (static_cast<DWORD>(static_cast<WORD>(random.OneIn(4) ? random.Next() : random.Pick(HIGH_WORDS))) << 16) |
                 (random.OneIn(3) ? static_cast<WORD>(random.Next()) : 0u);
    if (device) msg = AsTheDeviceMakesIt(msg, data);
    Inject(msg, data);
  }

  // The hook's thread waits for messages between events: its timers run, the smooth wheel's
  // glides and the posts held back for Chromium windows.
  void ServeTimers() {
    const std::size_t logged = sim::Log().size();
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    CheckPosts(logged, "a timer of the hook");
  }

  void Inject(UINT msg, DWORD data) {
    std::vector<unsigned char> before(view, view + (view ? size : 0));
    const int handles = sim::OpenHandleCount(), views = sim::MappedViewCount();
    const DWORD clock = sim::Now();
    const std::size_t logged = sim::Log().size();
    if (!device && random.OneIn(100)) {
      MSLLHOOKSTRUCT rec{AnyPoint(), data, 0, 0, 0};
      sim::CallFirstHook(random.OneIn(2) ? -1 : 2, msg, random.OneIn(2) ? 0 : reinterpret_cast<LPARAM>(&rec));
    } else if (sim::Inject(msg, AnyPoint(), data).swallowed) {
      ++g_stats.swallowed;
    }
    ++g_stats.events;

    const std::string what = "event " + std::to_string(msg) + " data " + std::to_string(data);
    if (sim::OpenHandleCount() != handles || sim::MappedViewCount() != views)
      fuzz::Fail(what + " left a handle or a view open");
    if (sim::Now() != clock) fuzz::Fail(what + " waited " + std::to_string(sim::Now() - clock) + " ms in the hook");
    int lines[2] = {0, 0};
    for (std::size_t i = logged; i < sim::Log().size(); ++i) {
      const sim::LogEntry& e = sim::Log()[i];
      if (e.what == sim::Effect::Send) fuzz::Fail(what + " sent from the hook: " + sim::Describe(e));
      if (e.what == sim::Effect::Post && (e.msg == WM_VSCROLL || e.msg == WM_HSCROLL)) ++lines[e.msg == WM_HSCROLL];
    }
    // A real notch counts at most the highest Speed times, its cap of lines with it.
    const int most = MAX_SCROLL_LINES * static_cast<int>(SPEED_SETTING.max);
    if (lines[0] > most || lines[1] > most)
      fuzz::Fail(what + " scrolled more than " + std::to_string(most) + " lines of an axis");
    CheckPosts(logged, what);
    if (view != nullptr && std::memcmp(before.data(), view, size) != 0) fuzz::Fail(what + " wrote the record");
    RunMdiSteps(logged);
    RunInjections(logged);
  }

  // Every button let go, then what everyone holds.
  void CheckEveryPressEnded() {
    for (const ButtonMessages& m : BUTTON_MESSAGES) {
      bool& down = held[static_cast<int>(m.button)];
      if (down) Inject(m.up, m.data);
      down = false;
    }
    auto check = [](const std::string& who, const sim::ButtonSet& set) {
      for (int i = 0; i < sim::BUTTON_COUNT; ++i) {
        const sim::ButtonState& b = set.of[i];
        if (b.down) fuzz::Fail(who + " holds button " + std::to_string(i) + " down after every button was let go");
        if (b.unpressedReleases > b.repeatedPresses)
          fuzz::Fail(who + " got a release of button " + std::to_string(i) + " without its press");
      }
    };
    check("the system", sim::SystemButtons());
    for (DWORD pid : {DWORD{10}, DWORD{11}, DWORD{12}, DWORD{13}, DWORD{14}, DWORD{15}, sim::OWN_PROCESS_ID,
                      sim::SYSTEM_PROCESS_ID})
      check("process " + std::to_string(pid), sim::ButtonsSeenBy(pid));
    if (InstalledHookState().virtualWheel.phase != WheelPhase::Idle) fuzz::Fail("a hold outlived its trigger");
  }

  void Play() {
    sim::Reset();
    device = random.OneIn(2);
    if (device) ++g_stats.deviceRounds;
    AddScene();
    AddSection();
    if (!InstallMouseHook(nullptr)) fuzz::Fail("the hook would not install");
    for (int i = 0; i < EVENTS_PER_ROUND; ++i) Event();
    if (device) CheckEveryPressEnded();
    RemoveMouseHook();
    if (view) UnmapViewOfFile(view);
    if (section) CloseHandle(section);
    if (sim::OpenHandleCount() != 0 || sim::MappedViewCount() != 0) fuzz::Fail("the round left handles or views");
  }
};

}  // namespace

int main(int argc, char** argv) {
  const fuzz::Run run = fuzz::ParseArguments(argc, argv);
  return fuzz::Drive("hook", run, [](fuzz::Random& random) { Round(random).Play(); },
                     [] {
                       return std::to_string(g_stats.events) + " hook events, " + std::to_string(g_stats.swallowed) +
                              " swallowed, " + std::to_string(g_stats.handedOver) + " MDI steps handed over, " +
                              std::to_string(g_stats.injected) + " wheel turns injected, " +
                              std::to_string(g_stats.deviceRounds) + " rounds from a device";
                     });
}
