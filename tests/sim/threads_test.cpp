// Threads as Windows has them for a program with a low-level hook: each thread its own queue, the
// hook called on the thread that installed it while that thread waits for messages, input held
// while that thread is busy, up to the hook time-out, and the hook then dropped without a word.
#include <gtest/gtest.h>

#include "scene.h"

namespace {

constexpr UINT WM_BUSY = WM_USER + 1;  // lParam: how long the thread is busy, in ms

DWORD g_hookThread;   // the thread the hook procedure ran on
DWORD g_timerThread;  // the thread a thread timer's procedure ran on
int g_nextHookCalls;

LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
  g_hookThread = GetCurrentThreadId();
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
LRESULT CALLBACK NextHook(int code, WPARAM wParam, LPARAM lParam) {
  ++g_nextHookCalls;
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) { g_timerThread = GetCurrentThreadId(); }

LRESULT CALLBACK WorkerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_BUSY) {
    // Busy without looking at its queue, as a thread reading a file is.
    Sleep(static_cast<DWORD>(lParam));
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

struct Worker {
  HANDLE ready;
  HWND window;
};

// A thread with a window and a hook of its own and a thread timer, serving its queue until quit.
DWORD WINAPI WorkerMain(LPVOID parameter) {
  Worker& worker = *static_cast<Worker*>(parameter);
  worker.window = CreateWindowExA(0, "Worker", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  SetWindowsHookExA(WH_MOUSE_LL, Hook, nullptr, 0);
  SetTimer(nullptr, 0, 500, OnTimer);
  SetEvent(worker.ready);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  return 0;
}

class Threads : public scene::SimTest {
 protected:
  void SetUp() override {
    scene::SimTest::SetUp();
    g_hookThread = g_timerThread = 0;
    g_nextHookCalls = 0;
    WNDCLASSA wc{};
    wc.lpfnWndProc = WorkerProc;
    wc.lpszClassName = "Worker";
    RegisterClassA(&wc);
    // Installed first, so it is the next hook after the worker's.
    nextHook_ = SetWindowsHookExA(WH_MOUSE_LL, NextHook, nullptr, 0);
    worker_.ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    thread_ = CreateThread(nullptr, 0, WorkerMain, &worker_, 0, &tid_);
    ASSERT_EQ(WaitForSingleObject(worker_.ready, INFINITE), WAIT_OBJECT_0);
  }
  void Stop() {
    PostMessageA(worker_.window, WM_QUIT, 0, 0);
    EXPECT_EQ(WaitForSingleObject(thread_, INFINITE), WAIT_OBJECT_0);
    CloseHandle(thread_);
    CloseHandle(worker_.ready);
  }
  HHOOK nextHook_ = nullptr;
  Worker worker_{};
  HANDLE thread_ = nullptr;
  DWORD tid_ = 0;
};

TEST_F(Threads, EachThreadHasItsQueueItsHookAndItsTimers) {
  EXPECT_NE(tid_, GetCurrentThreadId());
  PostMessageA(worker_.window, WM_USER + 9, 0, 0);
  EXPECT_TRUE(sim::QueuedMessages().empty()) << "posted to the worker's window, queued for its thread";
  sim::Inject(WM_MOUSEMOVE, {10, 10});
  EXPECT_EQ(g_hookThread, tid_) << "called on the thread that installed it";
  MSG msg;
  // The main thread waits; the worker's timer comes due and runs on the worker.
  EXPECT_EQ(MsgWaitForMultipleObjectsEx(0, nullptr, 600, QS_ALLINPUT, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(g_timerThread, tid_);
  Stop();
  EXPECT_EQ(sim::InstalledHookCount(), 1) << "the worker's hook went with its thread";
}

// While the worker is busy the event waits for it, as long as the time-out allows; past it the
// event goes on down the chain and the system drops the worker's hook.
TEST_F(Threads, InputWaitsForABusyHookThreadUpToTheTimeOut) {
  struct Case {
    DWORD busyMs;
    DWORD waited;
    int hooksAfter;
  } cases[] = {{0, 0, 2}, {300, 300, 2}, {1000, 1000, 2}, {1500, 1000, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.busyMs);
    SetUp();
    DWORD waited = 0;
    bool nextHookCalled = false;
    sim::AtTime(100, [&] { PostMessageA(worker_.window, WM_BUSY, 0, static_cast<LPARAM>(c.busyMs)); });
    sim::AtTime(100, [&] {
      const DWORD at = sim::Now();
      sim::Inject(WM_MOUSEMOVE, {10, 10});
      waited = sim::Now() - at;
      nextHookCalled = g_nextHookCalls == 1;
    });
    EXPECT_EQ(MsgWaitForMultipleObjectsEx(0, nullptr, 3000, 0, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_EQ(waited, c.waited);
    EXPECT_TRUE(nextHookCalled) << "the event went on down the chain";
    EXPECT_EQ(sim::InstalledHookCount(), c.hooksAfter);
    Stop();
    TearDown();
  }
}

TEST_F(Threads, ADiskCallTakesItsDurationAndTheWorldGoesOnMeanwhile) {
  // A hook of ours on the waiting thread would keep the event waiting: only the worker's is left.
  UnhookWindowsHookEx(nextHook_);
  sim::SetDiskCallDuration(700);
  bool served = false;
  sim::AtTime(300, [&] {
    sim::Inject(WM_MOUSEMOVE, {10, 10});
    served = g_hookThread == tid_ && sim::Now() == 300;
  });
  WritePrivateProfileStringA("S", "K", "V", "C:\\T.INI");
  EXPECT_EQ(sim::Now(), 700u);
  EXPECT_TRUE(served) << "the hook's thread answered while ours waited for the disk";
  sim::SetDiskCallDuration(0);
  Stop();
}

}  // namespace
