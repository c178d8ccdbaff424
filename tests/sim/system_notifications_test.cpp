// What the system tells a program's windows (session and power events, the shell's
// "TaskbarCreated"), the message filter of an elevated process, and functions found at run time
// in libraries an older system may lack.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "sim.h"
#include "top_window.h"

namespace {

class SystemNotifications : public ::testing::Test {
 protected:
  void SetUp() override {
    sim::Reset();
    for (HWND& w : windows_) {
      w = MakeTopWindow("Top", DefWindowProcA);
      ASSERT_NE(w, nullptr);
    }
  }
  void TearDown() override { sim::Reset(); }

  template <typename F>
  static F Find(const char* library, const char* name) {
    HMODULE module = GetModuleHandleA(library);
    FARPROC found = module != nullptr ? GetProcAddress(module, name) : nullptr;
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(found));
  }
  // The windows that have `message` queued, in queue order.
  static std::vector<HWND> Receivers(UINT message) {
    std::vector<HWND> got;
    for (const MSG& m : sim::QueuedMessages())
      if (m.message == message) got.push_back(m.hwnd);
    return got;
  }

  using FilterFn = BOOL(WINAPI*)(HWND, UINT, DWORD, PCHANGEFILTERSTRUCT);
  using RegisterFn = BOOL(WINAPI*)(HWND, DWORD);
  using UnregisterFn = BOOL(WINAPI*)(HWND);
  HWND windows_[2] = {};
};

TEST_F(SystemNotifications, ARegisteredMessageIsTheSameForEveryoneWhateverTheCase) {
  const UINT created = RegisterWindowMessageA("TaskbarCreated");
  EXPECT_GE(created, 0xC000u);
  EXPECT_LE(created, 0xFFFFu);
  EXPECT_EQ(RegisterWindowMessageA("TASKBARCREATED"), created);
  EXPECT_NE(RegisterWindowMessageA("Other"), created);
  EXPECT_EQ(RegisterWindowMessageA(""), 0u);
}

TEST_F(SystemNotifications, FunctionsAreFoundAtRunTimeUnlessTheSystemIsOlder) {
  EXPECT_NE(Find<FilterFn>("user32.dll", "ChangeWindowMessageFilterEx"), nullptr);
  EXPECT_EQ(GetModuleHandleA("wtsapi32.dll"), nullptr) << "not loaded before someone loads it";
  HMODULE wts = LoadLibraryA("WTSAPI32");
  ASSERT_NE(wts, nullptr);
  EXPECT_EQ(sim::LibraryLoads("wtsapi32.dll"), 1);
  EXPECT_NE(Find<RegisterFn>("wtsapi32.dll", "WTSRegisterSessionNotification"), nullptr);
  EXPECT_EQ(GetProcAddress(wts, "NoSuchFunction"), nullptr);
  EXPECT_EQ(GetLastError(), 127u);  // ERROR_PROC_NOT_FOUND
  EXPECT_TRUE(FreeLibrary(wts));
  EXPECT_EQ(sim::LibraryLoads("wtsapi32.dll"), 0);
  EXPECT_EQ(GetModuleHandleA("wtsapi32.dll"), nullptr);

  sim::RemoveExport("user32.dll", "ChangeWindowMessageFilterEx");
  sim::RemoveLibrary("wtsapi32.dll");
  EXPECT_EQ(Find<FilterFn>("user32.dll", "ChangeWindowMessageFilterEx"), nullptr);
  EXPECT_EQ(LoadLibraryA("wtsapi32.dll"), nullptr);
  EXPECT_EQ(GetLastError(), 126u);  // ERROR_MOD_NOT_FOUND
}

// A bare name is looked for beside the executable first; the system's folder names the system's.
TEST_F(SystemNotifications, ALibraryBesideTheExecutableComesFirstForABareName) {
  sim::WriteFile("C:\\Program Files\\Tavix\\wtsapi32.dll", "MZ");
  HMODULE planted = LoadLibraryA("wtsapi32.dll");
  ASSERT_NE(planted, nullptr);
  EXPECT_EQ(GetProcAddress(planted, "WTSRegisterSessionNotification"), nullptr);
  EXPECT_EQ(sim::LibraryLoads("wtsapi32.dll"), 0) << "not the system's";
  char folder[MAX_PATH];
  ASSERT_EQ(GetSystemDirectoryA(folder, sizeof folder), std::strlen(sim::SYSTEM_DIRECTORY));
  const std::string path = std::string(folder) + "\\WTSAPI32.DLL";
  HMODULE system = LoadLibraryA(path.c_str());
  ASSERT_NE(system, nullptr);
  EXPECT_NE(system, planted);
  EXPECT_NE(GetProcAddress(system, "WTSRegisterSessionNotification"), nullptr);
  EXPECT_EQ(sim::LibraryLoads("wtsapi32.dll"), 1);
  EXPECT_TRUE(FreeLibrary(planted));
  EXPECT_TRUE(FreeLibrary(system));
  EXPECT_EQ(LoadLibraryA("C:\\Elsewhere\\wtsapi32.dll"), nullptr);
}

TEST_F(SystemNotifications, SessionEventsReachTheRegisteredWindowsPowerEventsEveryOne) {
  HMODULE wts = LoadLibraryA("wtsapi32.dll");
  auto registerFn = Find<RegisterFn>("wtsapi32.dll", "WTSRegisterSessionNotification");
  auto unregisterFn = Find<UnregisterFn>("wtsapi32.dll", "WTSUnRegisterSessionNotification");
  ASSERT_TRUE(registerFn(windows_[0], NOTIFY_FOR_THIS_SESSION));
  sim::ChangeSession(WTS_SESSION_UNLOCK);
  sim::BroadcastPowerEvent(PBT_APMRESUMEAUTOMATIC);
  EXPECT_EQ(Receivers(WM_WTSSESSION_CHANGE), std::vector<HWND>{windows_[0]});
  EXPECT_EQ(Receivers(WM_POWERBROADCAST), (std::vector<HWND>{windows_[1], windows_[0]}));
  EXPECT_EQ(sim::QueuedMessages()[0].wParam, static_cast<WPARAM>(WTS_SESSION_UNLOCK));

  EXPECT_TRUE(unregisterFn(windows_[0]));
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  sim::ChangeSession(WTS_SESSION_LOCK);
  EXPECT_TRUE(Receivers(WM_WTSSESSION_CHANGE).empty());
  FreeLibrary(wts);
}

TEST_F(SystemNotifications, TheTaskbarsMessagePassesTheFilterOfAnElevatedProcessOnlyWhereLetIn) {
  const UINT created = RegisterWindowMessageA("TaskbarCreated");
  auto filter = Find<FilterFn>("user32.dll", "ChangeWindowMessageFilterEx");
  struct Case {
    const char* what;
    bool elevated;
    bool letIn;
    std::vector<HWND> receivers;
  } cases[] = {
      {"not elevated: every window", false, false, {windows_[1], windows_[0]}},
      {"elevated: none", true, false, {}},
      {"elevated: the window that let it in", true, true, {windows_[0]}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    ASSERT_TRUE(filter(windows_[0], created, c.letIn ? MSGFLT_ALLOW : MSGFLT_RESET, nullptr));
    sim::SetElevated(c.elevated);
    sim::RestartTaskbar();
    EXPECT_EQ(Receivers(created), c.receivers);
  }
  CHANGEFILTERSTRUCT status{};
  EXPECT_FALSE(filter(windows_[0], created, MSGFLT_ALLOW, &status)) << "cbSize not set";
  status.cbSize = sizeof status;
  EXPECT_TRUE(filter(windows_[0], created, MSGFLT_ALLOW, &status));
  sim::WindowSpec spec;
  spec.cls = "App";
  spec.pid = 50;
  EXPECT_FALSE(filter(sim::CreateSceneWindow(spec), created, MSGFLT_ALLOW, nullptr)) << "another program's window";
}

}  // namespace
