#include "hook/input_site.h"

#include <cstring>

#include "hook/hand_over.h"

namespace {

// The window classes that read the wheel as input, each with where it was found. Compared
// exactly: the frameworks register them under these names.
constexpr const char* INPUT_SITE_CLASSES[] = {
    // A Store application's own content, owned by the application's process (the CoreWindow
    // documentation; Store applications get the wheel from the system on hover since 8.1).
    "Windows.UI.Core.CoreWindow",
    // The frame ApplicationFrameHost.exe makes for every Store application, and the input sink
    // it lays over the content, which is the window under the cursor there (UI trees of
    // Calculator and other Store applications published by automation users).
    "ApplicationFrameWindow",
    "ApplicationFrameInputSinkWindow",
    // A XAML island (DesktopWindowXamlSource) in a desktop program: the bridge window it puts in
    // its host, and the input site inside that. Reports of a dead wheel under peers' "scroll the
    // window under the cursor": Windows Terminal (github.com/microsoft/terminal/issues/10831,
    // microsoft/microsoft-ui-xaml/issues/2172), PowerToys Settings
    // (github.com/microsoft/PowerToys/issues/16470).
    "Windows.UI.Composition.DesktopWindowContentBridge",
    "Windows.UI.Input.InputSite.WindowClass",
    // WinUI 3 (Windows App SDK): the content's bridge window and its input site
    // (github.com/microsoft/microsoft-ui-xaml/issues/10319, microsoft/WindowsAppSDK/issues/4963);
    // the wheel dead in WinUI 3 applications under the same peers
    // (github.com/microsoft/WinUI-Gallery/issues/1064).
    "Microsoft.UI.Content.DesktopChildSiteBridge",
    "InputSiteWindowClass",
};

// The window and its first five ancestors: an input site is the window under the cursor or
// close above it (the sink in its frame, the site in its bridge).
constexpr int SEARCH_DEPTH = 6;
// Longer than every class of the table, so that a longer name never matches by its start.
constexpr int CLASS_NAME_SIZE = 64;

bool IsInputSiteClass(HWND window) {
  char name[CLASS_NAME_SIZE];
  if (GetClassNameA(window, name, sizeof name) == 0) return false;
  for (const char* cls : INPUT_SITE_CLASSES)
    if (std::strcmp(name, cls) == 0) return true;
  return false;
}

bool HasInputSiteNearby(HWND window) {
  for (int examined = 0; window != nullptr && examined < SEARCH_DEPTH; ++examined) {
    if (IsInputSiteClass(window)) return true;
    window = GetParent(window);
  }
  return false;
}

}  // namespace

// Asking the class of the window and of each ancestor is two calls across processes a window, at
// every wheel event and every held move. The verdict is kept while the lookup finds the same
// window under the cursor with the same parent and process id, and stays true meanwhile: a
// window's class is fixed when it is created; a window moved under another parent is read again;
// and a closed window's handle names a new window only after its slot in the system's handle
// table was reused tens of thousands of times (its upper 16 bits count the reuses). What it does
// not see is an ancestor above the parent moved elsewhere meanwhile: the frameworks put their
// sites at the window under the cursor or its parent (the sink in its frame, the site in its
// bridge, the core window itself), and the verdict is read anew as soon as another window is
// under the cursor.
bool IsInputSite(RememberedNames& names, HWND window) {
  if (window == nullptr || window != names.lookedUp.window) return HasInputSiteNearby(window);
  if (names.siteOf != names.lookedUp) {
    names.siteOf = names.lookedUp;
    names.inputSite = HasInputSiteNearby(window);
  }
  return names.inputSite;
}

// Another program may inject with any dwExtraInfo; such an event then passes on untouched, as
// it would with no hook at all.
bool IsOwnInput(const MSLLHOOKSTRUCT& rec) {
  return (rec.flags & LLMHF_INJECTED) != 0 && rec.dwExtraInfo == OWN_INPUT_MARK;
}

bool HandOverWheel(const SharedSettings& view, UINT msg, SHORT delta) {
  return HandOver(view, WM_INPUT_WHEEL, msg, static_cast<LPARAM>(delta));
}

// While the virtual wheel is held every wheel event is injected: its notches are no event of
// their own, and a real turn meanwhile goes to the anchor, where the cursor is held anyway.
EventOutcome DeliverToInputSite(UINT msg, SHORT delta, bool asCame, const SharedSettings& view,
                                const VirtualWheelState& wheel) {
  if (wheel.phase != WheelPhase::Held && asCame) return EventOutcome::PassOn;
  // With no main window to take it, or a queue too full, the turn goes on as it came.
  return HandOverWheel(view, msg, delta) ? EventOutcome::Swallow : EventOutcome::PassOn;
}

void InjectWheel(UINT msg, SHORT delta) {
  if (msg != WM_MOUSEWHEEL && msg != WM_MOUSEHWHEEL) return;
  INPUT input{};
  input.type = INPUT_MOUSE;
  // A signed amount: the 32-bit field carries the delta sign-extended.
  input.mi.mouseData = static_cast<DWORD>(static_cast<LONG>(delta));
  input.mi.dwFlags = msg == WM_MOUSEWHEEL ? MOUSEEVENTF_WHEEL : MOUSEEVENTF_HWHEEL;
  input.mi.dwExtraInfo = OWN_INPUT_MARK;
  // UIPI refuses input for an application of a higher integrity level, and says nothing; the
  // turn is then lost, as the system would lose it for any program.
  SendInput(1, &input, sizeof input);
}
