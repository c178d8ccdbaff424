// Random mouse events through the installed hook, over random scenes and random section bytes,
// with platform calls failing at random, and windows closing and their handles reused by other
// processes' windows while the hook remembers names for them. After every event: nothing left open, no post to a null
// or destroyed window, nothing sent or waited for, and the record as it was. The main window's
// MDI steps that the hook hands over run too, each bounded by its time-out.
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_driver.h"
#include "hook/mdi.h"
#include "hook/mouse_hook.h"
#include "settings/shared_settings.h"
#include "sim.h"

namespace {

constexpr int EVENTS_PER_ROUND = 400;
// The main window waits about a second for an MDI client's answer, and never longer.
constexpr DWORD LONGEST_MDI_WAIT_MS = 1000;

const char* const EXES[] = {"App.exe", "EDITOR.EXE", "mdi.exe", "locked.exe", "アプリ.exe", "a", "", "ApplicationFrameHost.exe"};
const char* const CLASSES[] = {"Frame", "MDIClient", "mdiclient", "SCROLLBAR", "ListBox", "#32770", "Pane",
                               "MDICLIENTX"};
const UINT MESSAGES[] = {WM_MOUSEMOVE,   WM_MOUSEMOVE,   WM_MOUSEMOVE,     WM_MOUSEMOVE,   WM_LBUTTONDOWN,
                         WM_LBUTTONUP,   WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP,   WM_RBUTTONDBLCLK,
                         WM_MBUTTONDOWN, WM_MBUTTONUP,   WM_MBUTTONDBLCLK, WM_MOUSEWHEEL,  WM_MOUSEHWHEEL,
                         WM_XBUTTONDOWN, WM_XBUTTONUP,   WM_XBUTTONDBLCLK, WM_XBUTTONDOWN, WM_XBUTTONUP,
                         WM_USER + 9};
const char* const FAILING_APIS[] = {"OpenFileMappingA", "MapViewOfFile", "OpenProcess", "GetClassNameA",
                                    "GetWindowLongA",   "PostMessageA"};
const DWORD ANSWER_DELAYS_MS[] = {0, 0, 50, 300, 999, 1500};
const int HIGH_WORDS[] = {0, 1, 2, 3, 120, -120, 240, -1000, 32767, -32768};

struct Stats {
  unsigned long long events = 0, handedOver = 0, swallowed = 0;
} g_stats;

struct Round {
  explicit Round(fuzz::Random& r) : random(r) {}
  fuzz::Random& random;
  std::vector<HWND> windows;
  HWND main = nullptr;
  HANDLE section = nullptr;
  unsigned char* view = nullptr;
  SIZE_T size = 0;
  int processes = 0;

  void AddScene() {
    processes = 1 + static_cast<int>(random.Below(5));
    for (int p = 0; p < processes; ++p)
      sim::AddProcess({static_cast<DWORD>(10 + p), random.Pick(EXES), !random.OneIn(5), !random.OneIn(8),
                       !random.OneIn(8)});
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
      const bool closes = random.OneIn(10);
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
    s.CommonFlags = random.OneIn(5) ? static_cast<DWORD>(random.Next()) : static_cast<DWORD>(random.Below(16));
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
      d.DefFlags = random.OneIn(4) ? static_cast<DWORD>(random.Next()) : static_cast<DWORD>(random.Below(32));
      d.NotchPix = AnyNumber();
      d.WheelDelta = random.OneIn(3) ? AnyNumber() : 120;
      d.NotchCnt = AnyNumber();
    }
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

  void CheckPosts(std::size_t from, const std::string& who) {
    for (std::size_t i = from; i < sim::Log().size(); ++i) {
      const sim::LogEntry& e = sim::Log()[i];
      if (e.what == sim::Effect::Post && !IsWindow(e.hwnd)) fuzz::Fail(who + " posted to no window: " + sim::Describe(e));
    }
    if (sim::StrayPosts() != 0) fuzz::Fail(who + " posted to a null or destroyed window");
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

  void Event() {
    if (random.OneIn(30)) CloseOrReuseWindow();
    if (random.OneIn(20)) sim::FailNext(random.Pick(FAILING_APIS));
    if (random.OneIn(50) && view != nullptr) FillRecord();
    sim::SetMiddleButtonDown(random.OneIn(4));
    const UINT msg = random.Pick(MESSAGES);
    const DWORD data = (static_cast<DWORD>(static_cast<WORD>(random.OneIn(4) ? random.Next() : random.Pick(HIGH_WORDS))) << 16) |
                       (random.OneIn(3) ? static_cast<WORD>(random.Next()) : 0u);

    std::vector<unsigned char> before(view, view + (view ? size : 0));
    const int handles = sim::OpenHandleCount(), views = sim::MappedViewCount();
    const DWORD clock = sim::Now();
    const std::size_t logged = sim::Log().size();
    if (random.OneIn(100)) {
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
    for (std::size_t i = logged; i < sim::Log().size(); ++i)
      if (sim::Log()[i].what == sim::Effect::Send) fuzz::Fail(what + " sent from the hook: " + sim::Describe(sim::Log()[i]));
    CheckPosts(logged, what);
    if (view != nullptr && std::memcmp(before.data(), view, size) != 0) fuzz::Fail(what + " wrote the record");
    RunMdiSteps(logged);
  }

  void Play() {
    sim::Reset();
    AddScene();
    AddSection();
    if (!InstallMouseHook(nullptr)) fuzz::Fail("the hook would not install");
    for (int i = 0; i < EVENTS_PER_ROUND; ++i) Event();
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
                              " swallowed, " + std::to_string(g_stats.handedOver) + " MDI steps handed over";
                     });
}
