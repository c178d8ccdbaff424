// State shared by the sim's implementation files. Not for tests: they use sim.h.
#pragma once
#include "sim.h"

#include <deque>
#include <map>
#include <set>
#include <memory>
#include <thread>

namespace sim::detail {

// The first module of every process, ours included: the instance handle of the executable.
constexpr std::uintptr_t FIRST_MODULE = 0x400000;

struct Window {
  std::string cls;
  std::string text;  // UTF-8, whichever function set it (see the texts below)
  bool unicode = false;  // made by a W function: its messages carry UTF-16 (WM_CHAR)
  DWORD style = 0;
  DWORD exStyle = 0;
  RECT rect{};
  HWND parent = nullptr;
  HWND owner = nullptr;
  DWORD pid = 0;
  DWORD tid = 0;
  int id = 0;
  WNDPROC proc = nullptr;    // our own windows only; scene windows have none
  std::string className;     // the class as registered (cls keeps the name as given)
  HINSTANCE instance = nullptr;
  HMENU menu = nullptr;      // the menu handle of a top-level window, the id of a child
  LONG_PTR userData = 0;
  LONG_PTR dlgResult = 0;
  std::vector<BYTE> extra;   // the window extra bytes (cbWndExtra), read by byte offset
  int lastShow = -1;            // the last ShowWindow command, -1 before any
  bool destroying = false;      // DestroyWindow is running for it
  bool alive = true;
  // Made with HWND_MESSAGE as its parent: it takes messages and is nowhere on the screen.
  bool messageOnly = false;
  bool hung = false;
  DWORD answerDelay = 0;  // ms a sent message takes to be answered
  // A top-level scene window's own; children share their top-level window's (coordinates.cpp).
  DpiAwareness awareness = DpiAwareness::Unaware;
  std::function<LRESULT(UINT, WPARAM, LPARAM)> responder;
};

struct Process {
  ProcessSpec spec;
};

// A registered window class (RegisterClassA) or a system class (RegisterSystemClass).
struct WindowClass {
  std::string name;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int clsExtra = 0;
  int wndExtra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  std::string menuName;
  ATOM atom = 0;
};

struct Section {
  std::string name;
  int fd = -1;
  SIZE_T size = 0;
  int handles = 0;
  int views = 0;
};

struct View {
  std::shared_ptr<Section> section;
  void* base = nullptr;
  SIZE_T mapped = 0;
};

enum class HandleKind { Section, Process, Key, Thread, Event, Token };
struct Handle {
  HandleKind kind;
  std::shared_ptr<Section> section;
  DWORD pid = 0;  // a process's id; a thread's id for a thread
  DWORD access = 0;
  std::shared_ptr<struct KernelEvent> event = nullptr;
};
struct KernelEvent {
  bool manualReset = false;
  bool signalled = false;
};

struct Hook {
  HOOKPROC proc;
  HHOOK handle;
  DWORD tid;  // the thread that installed it, on which the system calls it
};

// A timer of SetTimer: its WM_TIMER is made when the thread looks at its queue, finds no posted
// message and the timer is due; making it starts the next period.
struct Timer {
  HWND hwnd;
  UINT_PTR id;
  UINT elapse;
  DWORD due;
  TIMERPROC proc;
  DWORD tid;  // the window's thread, or the thread that set a thread timer
};

// What a blocked thread waits for (threads.cpp). The thread runs again once `ready` holds or the
// deadline has come.
struct Wait {
  std::function<bool()> ready;
  std::optional<DWORD> deadline;
  // A wait for messages: the system's calls of the thread's hooks and messages sent to its
  // windows from other threads are served meanwhile.
  bool serves = false;
  // The thread's own timers end the wait (the clock is moved on to them).
  bool timers = false;
  // Scripted steps may run on the thread meanwhile (the main thread waiting for messages, the
  // world thread), nested in what it waits in.
  bool steps = false;
};

// A call another thread makes on a thread of ours: a hook call or a sent message. It runs when
// the thread waits for messages.
struct SentCall {
  std::function<void()> run;
  bool started = false;
  bool done = false;
};

// A thread of our process, or the world's own (the scripted steps run on it, as input comes from
// the system). Only one runs at a time: each runs until it waits, and the virtual clock decides
// what comes next.
struct Thread {
  DWORD tid = 0;
  bool isWorld = false;
  // The message queue: posted messages in order, and the quit flag of PostQuitMessage.
  std::deque<MSG> posted;
  bool quitPending = false;
  int quitCode = 0;
  // Messages posted since the thread last looked at its queue: MsgWaitForMultipleObjects without
  // MWMO_INPUTAVAILABLE wakes only for these, as on Windows.
  std::size_t unseenPosted = 0;
  std::size_t arrivals = 0;  // messages ever posted to it
  DWORD lastError = 0;
  int priority = 0;
  std::deque<SentCall*> sent;
  const Wait* wait = nullptr;  // while blocked
  // The step it is to run next.
  std::function<void()> step;
  LPTHREAD_START_ROUTINE proc = nullptr;
  LPVOID param = nullptr;
  DWORD exitCode = STILL_ACTIVE;
  bool started = false;
  bool finished = false;
  bool killed = false;
  std::thread impl;
};

struct World {
  World();  // the desktop window and the system process that owns it are there from the start
  std::map<std::uintptr_t, Window> windows;  // key: handle value
  std::vector<HWND> topLevel;                // Z order, topmost first
  std::map<DWORD, Process> processes;
  std::map<std::uintptr_t, Handle> handles;
  std::vector<View> views;
  std::vector<Hook> hooks;  // most recently installed first
  std::vector<LogEntry> log;
  std::map<std::string, WindowClass> classes;  // key: upper-case class name
  ATOM nextAtom = 0xC000;
  // Scripted steps, run on the world thread when our threads wait (sim::WhenIdle, sim::AtTime).
  std::deque<std::function<void()>> idleSteps;
  std::multimap<DWORD, std::function<void()>> timedSteps;
  std::size_t stepsRun = 0;
  // How long each disk call takes (sim::SetDiskCallDuration).
  DWORD diskCallMs = 0;
  std::vector<Timer> timers;
  // Empty: one monitor, the desktop window's rectangle at 96 dpi (coordinates.cpp).
  std::vector<Monitor> monitors;
  UINT_PTR nextThreadTimer = 1;
  UINT doubleClickTime = 500;
  struct Failure {
    int after = 0;  // calls that succeed first
    int count = 0;  // calls that fail then
  };
  std::map<std::string, Failure> failures;
  std::vector<MessageBoxShown> messageBoxes;
  std::deque<int> messageBoxAnswers;
  std::map<std::string, int> calls;
  std::vector<CallRecord> trace;
  std::uintptr_t nextWindow = 0x10020;
  std::uintptr_t nextHandle = 0x100;
  std::uintptr_t nextHook = 0x7000;
  HWND desktop = reinterpret_cast<HWND>(std::uintptr_t{0x10010});
  HWND foreground = nullptr;
  HWND active = nullptr;
  HWND focus = nullptr;
  POINT cursor{0, 0};
  // The confinement of ClipCursor, none while the cursor is free.
  std::optional<RECT> clip;
  // The mouse buttons as the system holds them (GetAsyncKeyState): changed only by input that
  // passed every hook.
  ButtonSet systemButtons{};
  // Each process's view of the buttons, from the input and the posted messages its windows got.
  std::map<DWORD, ButtonSet> seen;
  // The part of it that came as input: what GetKeyState tells the process's thread.
  std::map<DWORD, ButtonSet> seenAsInput;
  // The process whose window got a button's press through input keeps the mouse until the
  // release; a press over no window gives the release to none.
  std::optional<DWORD> capture[BUTTON_COUNT];
  DWORD lastInput = 0;  // GetLastInputInfo
  DWORD clock = 0;
  // GetTickCount moves in steps of this many milliseconds of the clock.
  DWORD tickStep = 1;
  std::string modulePath = "C:\\Program Files\\Tavix\\Tavix.exe";  // UTF-8, as every path inside
  // Hook chain dispatch: position of the hook now running, and what the second hook was called with.
  std::size_t chainPos = 0;
  // Hook chain steps taken so far: whether a hook passed its event on shows in a change.
  std::size_t chainSteps = 0;
  std::optional<MouseEvent> secondSaw;
  int strayPosts = 0;  // PostMessageA to a null window or to a handle that is no window
};

World& world();

// Every Reset() runs these, so that areas keeping state of their own start afresh too.
void OnReset(std::function<void()> hook);

Window* FindWindow(HWND window);
// The window under a screen point, as WindowFromPoint finds it, without counting as a call.
HWND WindowAt(POINT point);
// A button message reached a window (posted to it, or as input): its process's view changes.
void NoteButtonMessage(HWND window, UINT msg, WPARAM wParam);
// A wheel message was posted to a window: its application's reader, if it has one, reads it
// (wheel_readers.cpp).
void NoteWheelMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
// A mouse event came from the device (the last input's time), and, when no hook swallowed it,
// reached the system as it came: the buttons held and the application under the point or with
// the mouse captured.
void InputCame(UINT msg, const MSLLHOOKSTRUCT& rec, bool swallowed);
// The process runs at a higher integrity level than ours (ProcessSpec::aboveUs).
bool ProcessAboveUs(DWORD pid);
// One of our own windows: a window with a window procedure, alive.
Window* FindOwnWindow(HWND window);
// Calls the window procedure of one of our windows without logging: the sim's own sends
// (WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_SETTEXT from SetWindowTextA, ...). 0 for others.
LRESULT CallProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// A class every process has, like the system's control classes; it survives Reset. A dialog
// manager or control model registers its classes here once (for example from a static
// initialiser or an OnReset hook).
void RegisterSystemClass(const WindowClass& windowClass);
const WindowClass* FindClass(LPCSTR className);
// The standard control classes (BUTTON, EDIT, STATIC, COMBOBOX, controls.cpp), registered once;
// the dialog manager calls it before it builds a dialog.
void RegisterStandardControls();
// Queues a message for one of our windows (or a thread message for hwnd null); no logging.
// Queues a message for the thread of one of our windows (or for the calling thread when hwnd is
// null); no logging.
void Enqueue(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Threads (threads.cpp). The test's own thread is our program's main thread.
Thread& CurrentThread();
Thread& MainThread();
// A thread of ours that has not ended, by id; null for any other.
Thread* FindThread(DWORD tid);
// Blocks the calling thread until `wait` is over: true when `ready` held, false at the deadline.
// Meanwhile the other threads run and the world goes on: due steps run and the clock moves on
// to the next thing that happens. With nothing left to happen, the test fails (throws
// sim::NoStepLeft on the main thread): the real program would wait for ever.
bool Block(const Wait& wait);
// Runs `call` on `target` once it waits for messages; the caller waits, serving its own sent
// calls. `input`: an injected event waiting for a hook, during which no scripted step runs (the
// system hands input on one event at a time). False when the deadline came before the call began.
bool CallOn(Thread& target, SentCall& call, std::optional<DWORD> deadline, bool input);
// The calls waiting for the current thread, served now: it looks at its queue.
void ServeSentCalls();
// The timed steps due by now, run before the calling thread looks at its queue: the world does
// not wait for it. Stops once a message for the thread is queued.
void CatchUp();
// A call that takes `ms` on the virtual clock: the thread serves nothing meanwhile.
void Busy(DWORD ms);
// A call of the file or profile functions, taking the time the test gave (sim::SetDiskCallDuration).
void DiskCall();

// The thread would block until something happens: until a message (or a due timer) is there for
// it, or a scripted step has run, serving sent calls meanwhile. `where` names the waiting call.
void WaitIdle();
// Our thread waits `deadline` out in a sent message without SMTO_BLOCK: the system goes on calling
// its hooks, so the timed steps due meanwhile run (they inject input); posted messages wait.
void RunTimedStepsWhileSending(DWORD deadline);
// The earliest due time of a live timer of the thread, if any (timers.cpp).
std::optional<DWORD> NextTimerDue(const Thread& thread);
bool TimerDue(const Thread& thread);
// Whether a queued message passes GetMessageA's window and range filter.
bool MatchesFilter(const MSG& m, HWND window, UINT filterMin, UINT filterMax);
// Makes the WM_TIMER of the thread's first due timer that passes the filter; with `remove`, its
// next period starts.
bool TakeTimer(const Thread& thread, LPMSG msg, HWND window, UINT filterMin, UINT filterMax, bool remove);
// A thread ended: its hooks and timers go with it.
void ForgetThread(DWORD tid);
// Ends every thread but the main one (sim::Reset).
void EndThreads();
// A function a system library exports, found by GetProcAddress (libraries.cpp). An area that
// implements one registers it once, like a system class.
void RegisterExport(const char* library, const char* name, FARPROC function);
// The window menu opened by the system for SC_KEYMENU (menus.cpp): set up by the window, tracked
// at its corner until the user chooses or dismisses.
void TrackWindowMenu(HWND window);
// Our process runs elevated (sim::SetElevated, session.cpp).
bool OwnProcessElevated();
// The window belongs to a process whose ProcessSpec::integrity is above our level (security.cpp):
// our hooks get no input over it.
bool AboveOwnIntegrity(HWND window);
// A process's token level: its `integrity`, at least high when it is `aboveUs`.
DWORD IntegrityOf(const ProcessSpec& process);
// A message another program (the shell) posts to every top-level window, which UIPI keeps from
// the windows of an elevated process unless the window let it in (session.cpp).
void PostFromOtherProgramToAll(UINT message, WPARAM wParam, LPARAM lParam);
// An event for the event hooks (win_events.cpp): queued for each hook that asked for it, and
// delivered out of context when our thread next looks at its queue (DeliverWinEvents).
void RaiseWinEvent(DWORD event, HWND window, LONG object, LONG child);
void DeliverWinEvents();
HWND ToHwnd(std::uintptr_t value);
std::uintptr_t Value(const void* handle);
bool ShouldFail(const char* api);
// GetTickCount now: the clock at the last step of the tick (sim::SetTickStep).
DWORD Tick();
// A message was posted to a scene window: a Chromium window reads it (chromium_window.cpp).
void ChromiumWindowGot(HWND window, UINT message, WPARAM wParam);
// Counts and traces a call that no test makes fail, so that its place in the order shows.
void Trace(const char* api);
void Record(Effect what, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
HANDLE NewHandle(Handle handle);
Handle* FindHandle(HANDLE handle);
// Closes the backing memory once neither a handle nor a view keeps the section alive.
void ReleaseSection(const std::shared_ptr<Section>& section);

// Texts (code_pages.cpp). The sim keeps every text a window, menu, box or tip shows in UTF-8,
// so that A and W functions are thin front ends over the same state: an A function converts
// with the ANSI code page on its way in and out, a W function from and to UTF-16.
std::string FromAnsi(const char* text);
std::string FromWide(const WCHAR* text);
std::string ToAnsi(const std::string& utf8);
std::u16string ToWide(const std::string& utf8);
// Whether the message being handled carries its texts as UTF-16: set by the W functions that
// send or call a window procedure with a text, for the length of that call.
bool WideCall();
class TextCall {
 public:
  explicit TextCall(bool wide);
  ~TextCall();
  TextCall(const TextCall&) = delete;
  TextCall& operator=(const TextCall&) = delete;

 private:
  bool saved_;
};
// A text argument of the message being handled (lParam or a structure's pointer), and a text
// handed back: copied into the caller's buffer of `size` characters, cut and terminated; the
// characters copied (bytes for an A call) are returned. The length as the caller counts it.
std::string TextArg(const void* text);
LRESULT CopyTextOut(const std::string& utf8, WPARAM size, void* buffer);
LRESULT TextLength(const std::string& utf8);

}  // namespace sim::detail
