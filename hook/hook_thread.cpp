#include "hook/hook_thread.h"

#include "hook/hand_over.h"
#include "hook/input_site.h"
#include "hook/mdi.h"
#include "hook/mouse_hook.h"
#include "settings/shared_settings.h"

namespace {

constexpr char HOOK_WINDOW_CLASS[] = "TavixHook";
constexpr char HAND_OVER_WINDOW_CLASS[] = "TavixHandOver";
// The two windows' own messages; WM_MDI_STEP and WM_INPUT_WHEEL come from the hook itself.
constexpr UINT WM_HOOK_REQUEST = WM_APP + 1;  // wParam a HookRequest
constexpr UINT WM_THREAD_STOP = WM_APP + 2;

// A thread of ours with a message-only window: requests reach it from other threads, and no other
// program sees it.
struct Worker {
  HANDLE thread;
  HWND window;
};

// The main thread's. Without a hook thread the hook runs on the main thread; without a hand-over
// thread what the hook hands over goes to the main window.
Worker g_hookThread;
Worker g_handOverThread;
HINSTANCE g_hookInstance;
// The hook thread's: stopped, it takes no request to renew what it removed.
bool g_stopping;

// Handed to a thread at its start; it lives on the starting thread's stack until `ready` is set.
struct ThreadStart {
  HINSTANCE instance;
  const char* windowClass;
  int priority;
  // What the thread does once its window is there, before it says it is ready.
  void (*begin)(const ThreadStart& start);
  HWND handOverWindow;
  HANDLE ready;
  HWND window;
};

void Serve(HookRequest request) {
  if (g_stopping) return;
  switch (request) {
    case HookRequest::EndHold: EndInstalledHold(); break;
    case HookRequest::Pause: EndHoldAndGlides(); break;
    case HookRequest::Quiet: EndForQuietMonitor(); break;
    case HookRequest::EndHoldUnlessAllowed: EndInstalledHoldUnlessAllowed(); break;
    case HookRequest::Renew: RenewMouseHook(g_hookInstance); break;
  }
}

// No event comes once the hook is gone, so no more work is handed over.
void OnHookStop() {
  g_stopping = true;
  RemoveMouseHook();
  SetHandOverWindow(nullptr);
  PostQuitMessage(0);
}

LRESULT CALLBACK HookWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_HOOK_REQUEST: Serve(static_cast<HookRequest>(wParam)); return 0;
    case WM_THREAD_STOP: OnHookStop(); return 0;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

// The work the hook handed over. The MDI client may answer late, or not at all within its time-out:
// only later hand-overs wait for it, never input. A stop comes after every hand-over made before
// the hook was removed, so those are all done first.
LRESULT CALLBACK HandOverWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_MDI_STEP: StepMdiChildren(reinterpret_cast<HWND>(wParam), static_cast<WORD>(lParam)); return 0;
    case WM_INPUT_WHEEL: InjectWheel(static_cast<UINT>(wParam), static_cast<SHORT>(lParam)); return 0;
    case WM_THREAD_STOP: PostQuitMessage(0); return 0;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

void BeginHook(const ThreadStart& start) {
  g_stopping = false;
  SetHandOverWindow(start.handOverWindow);
  // A hook that can't be installed now is made up for by the watchdog's renewal, here.
  InstallMouseHook(start.instance);
}

DWORD WINAPI WorkerMain(LPVOID parameter) {
  ThreadStart& start = *static_cast<ThreadStart*>(parameter);
  SetThreadPriority(GetCurrentThread(), start.priority);
  const HWND window =
      CreateWindowExA(0, start.windowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, start.instance, nullptr);
  if (window != nullptr && start.begin != nullptr) start.begin(start);
  start.window = window;
  SetEvent(start.ready);
  if (window == nullptr) return 0;
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  DestroyWindow(window);
  return 0;
}

// Starts a thread and waits until it has its window, or has ended without one.
Worker StartWorker(ThreadStart start, WNDPROC procedure) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = procedure;
  wc.hInstance = start.instance;
  wc.lpszClassName = start.windowClass;
  // Registered already by an earlier start in this process, which is as good.
  RegisterClassA(&wc);
  start.ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (start.ready == nullptr) return {};
  HANDLE thread = CreateThread(nullptr, 0, WorkerMain, &start, 0, nullptr);
  if (thread != nullptr) {
    // Short: the thread makes a window, and the hook's installs the hook. Nothing of ours is
    // hooked on this thread, so it may wait without serving messages.
    WaitForSingleObject(start.ready, INFINITE);
    if (start.window == nullptr) {
      WaitForSingleObject(thread, INFINITE);
      CloseHandle(thread);
      thread = nullptr;
    }
  }
  CloseHandle(start.ready);
  return thread != nullptr ? Worker{thread, start.window} : Worker{};
}

// Its queue's work done, the thread ends.
void StopWorker(Worker& worker) {
  PostMessageA(worker.window, WM_THREAD_STOP, 0, 0);
  WaitForSingleObject(worker.thread, INFINITE);
  CloseHandle(worker.thread);
  worker = {};
}

}  // namespace

void StartMouseHook(HINSTANCE instance) {
  g_hookInstance = instance;
  // At normal priority: it waits for applications and injects, and the hook answers meanwhile.
  g_handOverThread = StartWorker({instance, HAND_OVER_WINDOW_CLASS, THREAD_PRIORITY_NORMAL, nullptr, nullptr, nullptr,
                                  nullptr},
                                 HandOverWindowProc);
  g_hookThread = StartWorker(
      {instance, HOOK_WINDOW_CLASS, HOOK_THREAD_PRIORITY, BeginHook, g_handOverThread.window, nullptr, nullptr},
      HookWindowProc);
  if (g_hookThread.thread == nullptr) {
    SetHandOverWindow(g_handOverThread.window);
    InstallMouseHook(instance);
  }
}

void AskMouseHook(HookRequest request) {
  if (g_hookThread.thread != nullptr)
    PostMessageA(g_hookThread.window, WM_HOOK_REQUEST, static_cast<WPARAM>(request), 0);
  else
    Serve(request);
}

void StopMouseHook() {
  if (g_hookThread.thread != nullptr) {
    StopWorker(g_hookThread);
  } else {
    RemoveMouseHook();
    SetHandOverWindow(nullptr);
  }
  if (g_handOverThread.thread != nullptr) StopWorker(g_handOverThread);
}

bool HookHasOwnThread() { return g_hookThread.thread != nullptr; }
