// The test side of the simulated window system: build a scene, drive input, read what happened.
// Everything here is outside the API the product sees; only tests and sim internals include it.
#pragma once
#include <tavix_platform.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace sim {

// Our own process: windows made with CreateWindowExA belong to it.
constexpr DWORD OWN_PROCESS_ID = 4000;
// The system's process that owns the desktop window (GetDesktopWindow). It is there from the
// start and, as a protected system process, can't be opened for reading its modules; AddProcess
// with this id replaces it.
constexpr DWORD SYSTEM_PROCESS_ID = 600;

// Code pages (code_pages.cpp): the system's ANSI code page, 932, 1252 or 65001 (932 unless set),
// and conversions as MultiByteToWideChar and WideCharToMultiByte make them (CP_ACP for the
// ANSI code page; a character the code page lacks becomes '?').
void SetAnsiCodePage(UINT codePage);
std::u16string Widen(const std::string& bytes, UINT codePage);
std::string Narrow(const std::u16string& text, UINT codePage);
std::string Utf8(const std::u16string& text);

// The user's UI language (GetUserDefaultUILanguage), a LANGID: Japanese (0x0411) unless set.
void SetUserUILanguage(WORD language);

// Forget every window, process, section, hook, file setting and log entry.
void Reset();

struct ProcessSpec {
  DWORD pid = 0;
  std::string exe;               // base file name of the first module, as the process has it
  bool openable = true;          // OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ) succeeds
  bool modulesReadable = true;   // EnumProcessModules succeeds
  bool baseNameReadable = true;  // GetModuleBaseNameA succeeds
  int bits = 32;                 // 32 or 64: a 32-bit caller can't read a 64-bit process's modules
  std::string folder = "C:\\Program Files\\Application";  // where the executable is, for its full path
  // Runs at a higher integrity level than ours (elevated): UIPI refuses our posts to its windows
  // with ERROR_ACCESS_DENIED, also to a child window it put inside a window of ours or of another
  // process, whose name the lookup then reads from the parent. Its token says high.
  bool aboveUs = false;
  // Its token's integrity level (a SECURITY_MANDATORY_*_RID). Above ours, the system gives our
  // hooks no input meant for its windows (an event over one of them reaches the application
  // without our hooks being called); an elevated program has it high and `aboveUs` set.
  DWORD integrity = SECURITY_MANDATORY_MEDIUM_RID;
  // OpenProcessToken on it succeeds; a protected or system process refuses.
  bool tokenReadable = true;
  // OpenProcess with PROCESS_QUERY_LIMITED_INFORMATION alone succeeds, as for any process but a few
  // of the system's own, also when `openable` is false (an elevated process).
  bool limitedOpenable = true;
};
void AddProcess(const ProcessSpec& process);
// The bitness of our own program's build (32 unless set): which processes' modules it can read.
void SetOwnBits(int bits);

struct WindowSpec {
  std::string cls;
  DWORD style = WS_VISIBLE;
  RECT rect{};  // screen coordinates; the client area is the whole rectangle
  HWND parent = nullptr;
  HWND owner = nullptr;
  DWORD pid = 0;  // 0: the parent's process, else our own
  std::string text;
  int id = 0;
  // A handle of a window that is gone, given again: the system reuses handles, for any process.
  HWND reuse = nullptr;
};
// A window of some application: no window procedure runs for it, messages to it are logged.
HWND CreateSceneWindow(const WindowSpec& window);
void SetWindowVisible(HWND window, bool visible);
// The application closes the window: it and its children are no windows any more.
void DestroySceneWindow(HWND window);
// Gives a window made earlier another owner, as any program can with SetWindowLongPtrA and
// GWLP_HWNDPARENT; as there, nothing stops a cycle (two popups owning each other).
void SetOwner(HWND window, HWND owner);
// The user or another program brings a window to the front (EVENT_SYSTEM_FOREGROUND follows), and
// an application moves or sizes its window (EVENT_OBJECT_LOCATIONCHANGE, OBJID_WINDOW). A
// foreground window that goes leaves the foreground to the topmost visible top-level window, else
// the desktop. A top-level scene window of the class "Progman" is the shell's desktop window
// (GetShellWindow); a window with WS_MAXIMIZE is maximised (IsZoomed).
void SetForeground(HWND window);
void MoveSceneWindow(HWND window, RECT rect);
// Any other event for the event hooks, as the system raises it (the cursor's moves, OBJID_CURSOR).
void RaiseEvent(DWORD event, HWND window, LONG object, LONG child);
int WinEventHookCount();
// The desktop window covers the screen; WindowFromPoint gives it where no other window is.
void SetScreenSize(int width, int height);

// Scaled displays (coordinates.cpp). Every rectangle and point of the sim is in physical pixels,
// the coordinates our per-monitor-aware program works in: the hook's points, WindowFromPoint,
// window rectangles, ScreenToClient. A window of another awareness works in coordinates of its
// own, which user32's PhysicalToLogicalPointForPerMonitorDPI gives (found with GetProcAddress,
// as on the real system; RemoveExport makes the system one before Windows 8.1).
struct Monitor {
  RECT rect{};    // physical pixels
  UINT dpi = 96;  // 96 is 100 %, 144 is 150 %, 192 is 200 %
};
// Replaces the monitors; the desktop window then covers them all. The primary monitor is the one
// at the origin, and its DPI is the system DPI (the documented default, the primary monitor's at
// sign-in). Without a call, one monitor at 96 dpi, the desktop window's rectangle.
void SetMonitors(const std::vector<Monitor>& monitors);
// As the DPI_AWARENESS_CONTEXT values name them.
enum class DpiAwareness { Unaware, SystemAware, PerMonitor, PerMonitorV2 };
// A top-level scene window's awareness; its children have the same, as documented. Scene windows
// start unaware, the default of a program that declares none; our own windows are per-monitor
// aware (v2), as Tavix's manifest makes them.
void SetDpiAwareness(HWND topLevel, DpiAwareness awareness);

// Answers of a scene window to sent messages. A hung window never answers: SendMessageTimeoutA
// with SMTO_ABORTIFHUNG fails at once, a plain SendMessageA would block the caller.
void SetSendResponder(HWND window, std::function<LRESULT(UINT, WPARAM, LPARAM)> responder);
void SetHung(HWND window, bool hung);
// A busy but not hung receiver: each sent message is answered `ms` later on the virtual clock,
// or not at all within a shorter SendMessageTimeoutA time-out. While our thread waits without
// SMTO_BLOCK, the timed steps (sim::AtTime) due meanwhile run, as the system goes on calling our
// hook; with SMTO_BLOCK the clock just moves on.
void SetAnswerDelay(HWND window, DWORD ms);

// What the product did that an observer could see, in order. Input is an event the product
// injected (SendInput) that came through the hook chain to the application: hwnd the window
// under the cursor, msg the wheel message, wParam the delta in the high word as the message
// carries it, lParam the cursor's screen point.
enum class Effect { Post, Send, Foreground, Cursor, Input };
struct LogEntry {
  Effect what;
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const LogEntry&) const = default;
};
const std::vector<LogEntry>& Log();
void ClearLog();
std::string Describe(const LogEntry& entry);

// One mouse event through the low-level hook chain, as the system runs it; over a window of a
// process above our integrity level (ProcessSpec::integrity) our hooks are not called at all
// (UIPI: a hook gets no input meant for a more privileged program). A hook that rewrites
// the message or the record and passes the event on changes what the hooks after it see, never
// what the application gets: that is the event as it came, or nothing when the first hook
// returned non-zero (as documented for LowLevelMouseProc, and measured under Wine).
struct MouseEvent {
  UINT msg = 0;
  MSLLHOOKSTRUCT rec{};
};
struct InjectResult {
  bool swallowed = false;
  std::optional<MouseEvent> nextHook;  // what the next hook was called with; none when it was not called
  std::optional<MouseEvent> received;  // what the application receives: the injected event, none when swallowed
  LRESULT result = 0;
};
InjectResult Inject(UINT msg, POINT pt, DWORD mouseData = 0);
// The mouse moved by dx, dy: a move event at the cursor's position plus that, kept inside the
// confinement of ClipCursor, as the system makes it of a mouse's relative motion.
InjectResult MoveMouse(int dx, int dy);
// The same for an event some program injected: MSLLHOOKSTRUCT's flags and dwExtraInfo as given.
InjectResult InjectWith(UINT msg, POINT pt, DWORD mouseData, DWORD flags, ULONG_PTR extraInfo);
// The first hook called with raw arguments, for the malformed calls a test needs.
LRESULT CallFirstHook(int code, WPARAM wParam, LPARAM lParam);
int InstalledHookCount();
// The system removes our low-level hooks without a word, as Windows 7 and later do with a hook
// that once ran past LowLevelHooksTimeout: the handles stay with the program, no event reaches
// the procedures any more, and UnhookWindowsHookEx fails on them.
void DropHooks();
// The time-out itself (1000 ms unless set): a hook call that takes longer on the virtual clock
// is removed that way, and the event goes on down the chain as it came.
void SetLowLevelHooksTimeout(DWORD ms);

// The mouse buttons. The system holds a button down from a press that passed every hook to its
// release that did (GetAsyncKeyState); an event a hook swallowed never reaches it, and neither do
// posted messages. An application sees a button down from the press message its windows got,
// as input or posted, to the release message; the process whose window got a press through
// input gets its release too, as an application that captures the mouse on a press does.
enum class Button { Left, Right, Middle, X1, X2 };
constexpr int BUTTON_COUNT = 5;
// What one side holds of each button: down or up after the last message of it, and the faults
// in the order of messages, which a real device never makes.
struct ButtonState {
  int presses = 0;
  bool down = false;
  int unpressedReleases = 0;  // a release that came while the button was up
  int repeatedPresses = 0;    // a press that came while it was down
  bool operator==(const ButtonState&) const = default;
};
struct ButtonSet {
  ButtonState of[BUTTON_COUNT];
  bool operator==(const ButtonSet&) const = default;
};
// The button of a button message (mouseData's or wParam's high word names an X button), if any.
std::optional<Button> ButtonOf(UINT msg, DWORD data);
ButtonSet SystemButtons();
// What the windows of one process have seen; all up when they saw no button message.
ButtonSet ButtonsSeenBy(DWORD pid);
// A button held down before the test began, as the system holds it.
void SetSystemButton(Button button, bool down);
void SetMiddleButtonDown(bool down);
// A key held down on the keyboard (VK_LCONTROL, VK_RSHIFT, ...), as the system holds it from the
// keyboard's events (GetAsyncKeyState): VK_CONTROL and VK_SHIFT are down while either side's is.
void SetKeyDown(int vk, bool down);
POINT CursorPos();
// Another program moves the cursor (SetCursorPos): no input, no hook call.
void MoveCursorFromAnotherProgram(POINT to);

// Applications reading the wheel messages posted to a scene window (wheel_readers.cpp), each
// message as it is posted, the time its post's. The system asks applications to add the deltas
// up and scroll the lines of a notch (SPI_GETWHEELSCROLLLINES, 3 by default) for each
// WHEEL_DELTA, so that a finer wheel scrolls as far as a notched one; an old application takes
// every message as a whole notch.
enum class WheelReading { AddsDeltas, CountsMessages };
void ReadWheelAs(HWND window, WheelReading reading);
struct WheelMessage {
  DWORD time;
  UINT msg;    // WM_MOUSEWHEEL or WM_MOUSEHWHEEL
  SHORT delta;
  WORD keys;   // the low word of wParam
  LPARAM point;
  bool operator==(const WheelMessage&) const = default;
};
// Every wheel message the window's reader got, in order.
std::vector<WheelMessage> WheelMessages(HWND window);
// The lines the reader scrolled along the message's axis: up or right positive (the sign of the
// delta), as far as its reading takes it.
long WheelLines(HWND window, UINT msg);
// Chromium's windows, as any Chromium or Electron application makes them: a top-level window of
// class "Chrome_WidgetWin_1" (any "Chrome_WidgetWin_" class), its content a
// "Chrome_RenderWidgetHostHWND" child that hands its wheel messages to it. Such a window reads a
// wheel message posted to it, or to a window inside it, as Chromium does
// (ui/views/win/hwnd_message_handler.cc, HandleMouseEventInternal): a WM_MOUSEWHEEL whose message
// time is that of the top-level window's last WM_MOUSEHWHEEL scrolls sideways.
struct ChromiumWheelRead {
  HWND top;          // the top-level Chromium window
  UINT posted;       // WM_MOUSEWHEEL or WM_MOUSEHWHEEL
  bool horizontal;   // how it was read
  SHORT delta;
  DWORD time;        // the message time
};
std::vector<ChromiumWheelRead> ChromiumWheelReads();

// Posts to a null window (a message to our own thread) or to a handle that is no window.
int StrayPosts();

int OpenHandleCount();
int MappedViewCount();

// The next `count` calls of the named API fail as documented for that call (PostMessageA as
// into a queue that holds its 10 000 messages already, ERROR_NOT_ENOUGH_QUOTA), once `after` more
// calls have succeeded: FailNext("WritePrivateProfileStringA", 1, 4) fails the fifth write.
void FailNext(const std::string& api, int count = 1, int after = 0);
// How often the named API has been called since the last Reset (the APIs that can be failed).
int Calls(const std::string& api);
// The same calls in order, each with what was held when it was made: the order in which a
// program acquires and releases its resources.
struct CallRecord {
  std::string api;
  int hooks;    // hooks installed
  int views;    // section views mapped
  int handles;  // kernel handles open
};
const std::vector<CallRecord>& CallTrace();

// The virtual clock, in milliseconds. Nothing in the sim waits on the wall clock.
DWORD Now();
void AdvanceClock(DWORD ms);
// GetTickCount, and so the time of every posted message, moves in steps of `ms` of the clock, as
// on Windows in steps of 10 to 16 ms (the timer resolution); 1 unless set.
void SetTickStep(DWORD ms);

// Threads (threads.cpp). The test's own thread is our program's main thread; CreateThread makes
// more, each with its own message queue, keyed by the thread that made each window. Exactly one
// thread runs at a time, until it waits; the scripted steps run on the main thread while it waits
// for messages, as on a program of one thread, else on a thread of the world's own, as the
// system's input and the user's actions do. A hook is called on the thread that
// installed it, by a message to it, only while that thread waits for messages: an event waits
// while the thread is busy, up to the hook time-out (SetLowLevelHooksTimeout), and after it goes
// on without the hook, which the system then removes. Meanwhile no other step runs: the system
// hands input on one event at a time.
// Our threads that have not ended, the main one first.
std::vector<DWORD> OwnThreads();
// The priority a thread of ours was given (SetThreadPriority), THREAD_PRIORITY_NORMAL unless set.
int ThreadPriorityOf(DWORD tid);
// Every call of the file and profile functions takes this long on the calling thread, which
// serves nothing meanwhile (a slow disk, a scanner, a network share): 0 unless set.
void SetDiskCallDuration(DWORD ms);

// Our executable's full path, in UTF-8 as every path of this control side.
void SetModuleFileName(const std::string& path);
// The user's environment (ExpandEnvironmentStringsA): a fresh profile's variables, USERPROFILE
// C:\Users\User, LOCALAPPDATA, APPDATA and ProgramFiles on drive C, SystemRoot and windir the
// Windows directory. Sets one more, or another value.
void SetUserEnvironment(const std::string& name, const std::string& value);

// The disk: drive paths ("C:\dir\file", UTF-8) are real files under a private temporary directory that
// Reset empties. Names match without regard to ASCII case, as on Windows. The drives' roots, the
// Windows directory and the executable's own directory always exist; other directories exist
// once made. The profile functions look a name without a directory up in WINDOWS_DIRECTORY.
constexpr char WINDOWS_DIRECTORY[] = "C:\\WINDOWS";
// Where the system's libraries live (GetSystemDirectoryA).
constexpr char SYSTEM_DIRECTORY[] = "C:\\WINDOWS\\system32";
// The host file behind a Windows path; empty for a path the sim does not map.
std::string HostPath(const std::string& windowsPath);
void MakeDirectory(const std::string& windowsPath);
// Writes the bytes as they are, making the directories on the way.
void WriteFile(const std::string& windowsPath, const std::string& bytes);
bool FileExists(const std::string& windowsPath);
// The file's bytes; empty when it does not exist.
std::string ReadFile(const std::string& windowsPath);
// A folder (made if need be) in which the user may only read, as under an access list that
// grants reading alone to it and to all it holds: adding, removing, renaming or writing a file
// there or below fails with ERROR_ACCESS_DENIED. The read-only attribute of a file is set with
// SetFileAttributesA, as by any program.
void DenyChanges(const std::string& folderPath);

// The registry (registry.cpp): the user's hive, keys named by their full path from
// "HKEY_CURRENT_USER", names matching without regard to case. A fresh world has the per-user
// Run key, empty, as every profile does.
struct RegistryValue {
  DWORD type = 0;
  std::string data;  // the bytes as stored: a string in UTF-16, as the registry keeps every one
  bool operator==(const RegistryValue&) const = default;
};
std::optional<RegistryValue> ReadRegistryValue(const std::string& key, const std::string& name);
// Makes the key if need be, as another program or the user with the registry editor would.
void WriteRegistryValue(const std::string& key, const std::string& name, DWORD type, const std::string& data);
// The user may only read the key and all below it, as under an access list that grants reading
// alone: opening or creating one of them with a right to change it fails with ERROR_ACCESS_DENIED.
void DenyRegistryChanges(const std::string& key);

// Message boxes. MessageBoxA is answered at once, without a modal loop: by the next scripted
// answer, or else as a user pressing Enter does, with the default button. Every box shown is
// recorded.
struct MessageBoxShown {
  HWND owner = nullptr;
  std::u16string text;  // as shown: an A call's converted with the ANSI code page
  std::u16string caption;
  UINT type = 0;
  int answer = 0;
};
const std::vector<MessageBoxShown>& MessageBoxes();
// The button (IDOK, IDCANCEL, ...) the user chooses in the next box; one the box lacks fails the test.
void AnswerNextMessageBox(int id);

// When our threads all wait (for messages: the main loop, a dialog's modal loop, a tracked popup
// menu; or for anything else), the sim runs the next scripted step, which may inject input, post
// messages or advance the clock. With no step left the test fails, since the real program would
// wait for ever.
void WhenIdle(std::function<void()> step);
// A step at a time on the virtual clock: it runs once that time has come, the clock moved to it
// first, whatever our threads do meanwhile: the world does not wait for them. With no WhenIdle
// step left while our threads wait, the earliest one runs. A thread that sleeps, waits for the
// disk or waits with SMTO_BLOCK serves nothing meanwhile: what the step sends it waits.
void AtTime(DWORD ms, std::function<void()> step);
// Steps not run yet, of both kinds.
int StepsLeft();
// Thrown out of a wait that would never end; the test fails with its message.
struct NoStepLeft : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Our own windows (CreateWindowExA): what a test reads that the API does not show directly.
int LastShowCommand(HWND window);  // the last ShowWindow command given, -1 before any
// Messages now queued for our thread, oldest first (posted messages; WM_QUIT is not among them).
std::vector<MSG> QueuedMessages();
bool QuitPosted();

// Menus. TrackPopupMenu sends the owner WM_INITMENUPOPUP for the menu (lParam 0, as Wine does
// for a window menu's handle too), then runs the menu's modal loop: our thread waits, so it runs
// the scripted steps, one of which chooses an item (or dismisses the menu); keys posted to our
// thread (WM_KEYDOWN of VK_UP, VK_DOWN, VK_RETURN, VK_ESCAPE) work the menu too. The choice is then
// posted to the owner: from a window's window menu (GetSystemMenu) as WM_SYSCOMMAND with the
// item's id and the cursor's screen position, from any other menu as WM_COMMAND with the id.
struct TrackedMenu {
  HMENU menu;
  UINT flags;
  int x;
  int y;
  HWND owner;
  bool ownerWasForeground;
  DWORD time;  // when it opened, on the virtual clock
};
std::vector<TrackedMenu> TrackedMenus();
bool MenuTracked();
// False, with the menu left open, for a disabled, grayed or missing item or with no menu open.
bool ChooseMenuItem(UINT id);
void DismissMenu();
// The item's text and MF_ state and type bits as the menu holds them, top to bottom.
struct MenuItemInfo {
  UINT id;
  UINT flags;
  std::u16string text;
  bool operator==(const MenuItemInfo&) const = default;
};
std::vector<MenuItemInfo> MenuItems(HMENU menu);
// The user opens a window's window menu from its taskbar button (or with Alt+Space): the window
// is sent WM_SYSCOMMAND with SC_KEYMENU and ' ', whose default handling sends WM_INITMENUPOPUP
// (the high word of lParam TRUE) and tracks the window menu at the window's corner, as
// TrackPopupMenu does, a choice then posted as a system command.
void OpenWindowMenu(HWND window);

// The notification area. While it is not ready every request fails, as at logon.
void SetTrayReady(bool ready);
struct TrayIcon {
  HWND hwnd = nullptr;
  UINT id = 0;
  UINT flags = 0;  // the NIF_ fields ever set
  UINT callbackMessage = 0;
  HICON icon = nullptr;
  std::u16string tip;
};
std::vector<TrayIcon> TrayIcons();
// Every Shell_NotifyIcon call: the bytes the caller said it filled (cbSize), the rest zero, as
// the shell reads them (an A call's tip in UTF-16).
struct TrayRequest {
  DWORD message = 0;
  DWORD cbSize = 0;
  NOTIFYICONDATAW data{};
  DWORD time = 0;
  BOOL result = FALSE;
};
const std::vector<TrayRequest>& TrayRequests();
// The user does `mouseMessage` (WM_LBUTTONDOWN, ...) over our icon: its window gets the
// callback message posted. False when no icon with a callback is shown.
bool ClickTrayIcon(UINT mouseMessage);

// The notification area is made anew (the shell restarted, or the display's DPI changed): every
// icon is gone, and the shell posts the registered message "TaskbarCreated" to every top-level
// window, past the filter of an elevated process's windows only where a window let it in.
void RestartTaskbar();

// The session and the power state, as the system reports them to top-level windows: a session
// event (WTS_SESSION_LOCK, WTS_SESSION_UNLOCK, ...) reaches the windows that registered with
// WTSRegisterSessionNotification, a power event (PBT_APMSUSPEND, PBT_APMRESUMEAUTOMATIC, ...)
// every one. Both are queued for our thread.
void ChangeSession(WPARAM event);
void BroadcastPowerEvent(WPARAM event);
// Our process runs elevated: UIPI keeps messages of other programs from its windows unless a
// window lets them in with ChangeWindowMessageFilterEx.
void SetElevated(bool elevated);

// Libraries (libraries.cpp). The system's libraries are in SYSTEM_DIRECTORY. LoadLibraryA with a
// bare name looks in the executable's folder first, as Windows does for a library that is not a
// known system one: a file of that name there (sim::WriteFile) is loaded instead, a stranger's
// library that exports nothing the program wants. The system as an older one: a library that is
// not there at all, or one that lacks a function (LoadLibraryA and GetProcAddress then fail as
// documented).
void RemoveLibrary(const std::string& name);
void RemoveExport(const std::string& library, const std::string& function);
// How many LoadLibraryA references to the library our program holds, not yet freed.
int LibraryLoads(const std::string& name);

// Icons and cursors. Each LoadIconA or LoadImageA of one of our icon groups gives a handle of
// its own, live until DestroyIcon; system icons and cursors are shared and not counted.
int LiveIconCount();
int IconGroupOf(HICON icon);        // the group a live icon was loaded from, else 0
int SystemCursorOf(HCURSOR cursor);  // the IDC_ ordinal of a system cursor, else 0

// List views (class SysListView32).
// A click on a row of a dialog's list, queued like the other actions: the list takes the
// keyboard focus, the row the focus and the selection, and every other row loses them. False,
// queuing nothing, for a row the list does not have or a list the user could not click.
bool ClickListRow(HWND dialog, int id, int row);

// Dialogs (dialogs.cpp describes how a test drives a modal dialog).
// The innermost dialog in a modal loop, null when none is open.
HWND CurrentDialog();
// The user's actions, queued as input for the modal loop to handle. Each returns false, queuing
// nothing, when the user could not do it: the control is missing, hidden or disabled, or a
// window it lies in is (a dialog under a nested one is disabled).
bool Click(HWND dialog, int id);                          // a mouse click on a button
bool PickComboItem(HWND dialog, int id, int position);    // opens the list and clicks an entry
// Replaces an edit box's text, typed a character at a time: UTF-16 units into a Unicode edit,
// the bytes of the ANSI code page into another.
bool TypeText(HWND dialog, int id, const std::u16string& text);
// A key pressed and released in the focus window (VK_ESCAPE, VK_RETURN), or in the dialog.
void PressKey(int vk);
// A dialog template as our module holds it: units as written, texts in UTF-8, class
// names in upper case (the predefined classes too when the template gives their ordinals).
struct DialogItemInfo {
  DWORD style = 0;
  DWORD exStyle = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  int id = 0;  // as written: a standard template's WORD id read as signed, so -1 stays -1
  std::string cls;
  std::string text;
};
struct DialogTemplateInfo {
  DWORD style = 0;
  DWORD exStyle = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  std::string cls;
  std::string caption;
  int pointSize = 0;
  std::string font;
  std::vector<DialogItemInfo> items;
};
// The template in the language given (LANGID), or as the loader finds it when 0: in the user's
// UI language, else the first of any.
std::optional<DialogTemplateInfo> DialogTemplateOf(int id, WORD language = 0);

}  // namespace sim
