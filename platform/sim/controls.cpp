// The standard controls: BUTTON (push buttons, check boxes, radio buttons, group boxes), EDIT
// (single line), STATIC and COMBOBOX (drop-down list), with the messages and notifications a
// dialog uses, and the user's actions on them that tests queue (sim::Click, sim::PickComboItem,
// sim::TypeText). The notifications a control sends to its parent are the system's own and are
// not logged as the product's sends.
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "world.h"

using namespace sim::detail;

namespace {

// A combo box's own message for the user clicking an entry of its open list (wParam: position).
constexpr UINT COMBO_PICK = WM_USER + 0x3F00;
// The limit of a single-line edit control before EM_LIMITTEXT, and with EM_LIMITTEXT 0.
constexpr DWORD DEFAULT_EDIT_LIMIT = 32767;
constexpr DWORD MAX_EDIT_LIMIT = 0x7FFFFFFE;
constexpr WPARAM BACKSPACE = 0x08;
constexpr LRESULT PUSHED = 0x0004;  // BST_PUSHED
constexpr LRESULT FOCUSED = 0x0008;  // BST_FOCUS

struct ComboItem {
  std::string text;  // UTF-8
  LRESULT data = 0;
};

struct ControlState {
  int check = BST_UNCHECKED;
  bool pressed = false;
  DWORD limit = DEFAULT_EDIT_LIMIT;
  // In UTF-16 units of the text.
  std::size_t selStart = 0;
  std::size_t selEnd = 0;
  // The first byte of a double-byte character typed into an ANSI edit, or the high surrogate
  // typed into a Unicode one, waiting for its second half.
  int pendingLead = -1;
  std::vector<ComboItem> items;
  int selection = -1;
  bool dropped = false;
};

std::map<std::uintptr_t, ControlState>& States() {
  static std::map<std::uintptr_t, ControlState> states;
  return states;
}

const bool RESET_HOOKED = [] {
  OnReset([] { States().clear(); });
  return true;
}();

ControlState& StateOf(HWND control) { return States()[Value(control)]; }

DWORD StyleOf(HWND control) {
  const Window* w = FindWindow(control);
  return w == nullptr ? 0 : w->style;
}

bool Enabled(HWND control) { return !(StyleOf(control) & WS_DISABLED); }

void Notify(HWND control, WORD code) {
  const Window* w = FindWindow(control);
  if (w == nullptr || w->parent == nullptr) return;
  CallProc(w->parent, WM_COMMAND, MAKEWPARAM(w->id, code), reinterpret_cast<LPARAM>(control));
}


std::vector<HWND> Siblings(HWND control) {
  std::vector<HWND> siblings;
  const Window* w = FindWindow(control);
  if (w == nullptr) return siblings;
  for (auto& [value, other] : world().windows)
    if (other.alive && other.parent == w->parent && (other.style & WS_CHILD)) siblings.push_back(ToHwnd(value));
  return siblings;
}

// The controls of a control's group: from the nearest WS_GROUP control at or before it up to
// the next WS_GROUP control, in the dialog's order.
std::vector<HWND> GroupOf(HWND control) {
  const std::vector<HWND> siblings = Siblings(control);
  auto self = std::find(siblings.begin(), siblings.end(), control);
  if (self == siblings.end()) return {};
  auto first = self;
  while (first != siblings.begin() && !(StyleOf(*first) & WS_GROUP)) --first;
  auto last = self + 1;
  while (last != siblings.end() && !(StyleOf(*last) & WS_GROUP)) ++last;
  return {first, last};
}

// ---- BUTTON ----

DWORD ButtonType(HWND button) { return StyleOf(button) & BS_TYPEMASK; }

bool HasCheck(DWORD type) {
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON || type == BS_3STATE ||
         type == BS_AUTO3STATE || type == BS_AUTORADIOBUTTON;
}

bool IsRadio(HWND control) {
  const Window* w = FindWindow(control);
  if (w == nullptr || strcasecmp(w->className.c_str(), "BUTTON") != 0) return false;
  return ButtonType(control) == BS_RADIOBUTTON || ButtonType(control) == BS_AUTORADIOBUTTON;
}

// What a click does: automatic boxes change their state first, then the parent hears of it.
void ButtonClicked(HWND button) {
  ControlState& s = StateOf(button);
  switch (ButtonType(button)) {
    case BS_AUTOCHECKBOX:
      s.check = s.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
      break;
    case BS_AUTO3STATE:
      s.check = s.check == BST_UNCHECKED ? BST_CHECKED : s.check == BST_CHECKED ? BST_INDETERMINATE : BST_UNCHECKED;
      break;
    case BS_AUTORADIOBUTTON:
      for (HWND other : GroupOf(button))
        if (other != button && IsRadio(other)) StateOf(other).check = BST_UNCHECKED;
      StateOf(button).check = BST_CHECKED;
      break;
    case BS_GROUPBOX:
      return;
    default:
      break;
  }
  Notify(button, BN_CLICKED);
}

LRESULT CALLBACK ButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case BM_GETCHECK:
      return HasCheck(ButtonType(button)) ? StateOf(button).check : BST_UNCHECKED;
    case BM_SETCHECK:
      if (HasCheck(ButtonType(button))) {
        const bool threeState = ButtonType(button) == BS_3STATE || ButtonType(button) == BS_AUTO3STATE;
        StateOf(button).check = wParam == BST_INDETERMINATE && !threeState ? BST_CHECKED : static_cast<int>(wParam);
      }
      return 0;
    case BM_GETSTATE: {
      const ControlState& s = StateOf(button);
      return s.check | (s.pressed ? PUSHED : 0) | (world().focus == button ? FOCUSED : 0);
    }
    case BM_CLICK:
      CallProc(button, WM_LBUTTONDOWN, MK_LBUTTON, 0);
      CallProc(button, WM_LBUTTONUP, 0, 0);
      return 0;
    case WM_LBUTTONDOWN:
      if (!Enabled(button) || ButtonType(button) == BS_GROUPBOX) return 0;
      StateOf(button).pressed = true;
      SetFocus(button);
      return 0;
    case WM_LBUTTONUP: {
      ControlState& s = StateOf(button);
      const bool wasPressed = s.pressed;
      s.pressed = false;
      if (wasPressed && Enabled(button)) ButtonClicked(button);
      return 0;
    }
    case WM_GETDLGCODE:
      switch (ButtonType(button)) {
        case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case BS_GROUPBOX: return DLGC_STATIC;
        default: return DLGC_BUTTON;
      }
    case WM_NCDESTROY:
      States().erase(Value(button));
      return DefWindowProcA(button, message, wParam, lParam);
    default:
      return DefWindowProcA(button, message, wParam, lParam);
  }
}

// ---- EDIT ----

std::u16string TextOf(HWND control) { return ToWide(FindWindow(control)->text); }

void ReplaceSelection(HWND edit, const std::u16string& with) {
  ControlState& s = StateOf(edit);
  std::u16string text = TextOf(edit);
  const std::size_t start = std::min(s.selStart, text.size());
  const std::size_t end = std::clamp(s.selEnd, start, text.size());
  text.replace(start, end - start, with);
  FindWindow(edit)->text = sim::Utf8(text);
  s.selStart = s.selEnd = start + with.size();
}

// One typed character: a UTF-16 unit in a Unicode edit, a byte in an ANSI one (a double-byte
// character arrives as two). It replaces the selection when the limit leaves room for it;
// backspace deletes the selection or the unit before the caret.
void Typed(HWND edit, WPARAM code) {
  ControlState& s = StateOf(edit);
  std::u16string typed;
  if (FindWindow(edit)->unicode || code == BACKSPACE) {
    // A character outside the basic plane comes as two messages, its surrogates.
    const char16_t unit = static_cast<char16_t>(code);
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      s.pendingLead = unit;
      return;
    }
    if (s.pendingLead >= 0xD800 && unit >= 0xDC00 && unit <= 0xDFFF) typed += static_cast<char16_t>(s.pendingLead);
    s.pendingLead = -1;
    typed += unit;
  } else {
    std::string bytes;
    if (s.pendingLead >= 0) bytes += static_cast<char>(s.pendingLead);
    bytes += static_cast<char>(code & 0xFF);
    s.pendingLead = -1;
    if (bytes.size() == 1 && IsDBCSLeadByteEx(CP_ACP, static_cast<BYTE>(code))) {
      s.pendingLead = static_cast<int>(code & 0xFF);
      return;
    }
    typed = sim::Widen(bytes, CP_ACP);
  }
  const std::u16string text = TextOf(edit);
  const std::size_t start = std::min(s.selStart, text.size());
  const std::size_t end = std::clamp(s.selEnd, start, text.size());
  if (code == BACKSPACE) {
    if (start == end && start == 0) return;
    if (start == end) s.selStart = start - 1;
    ReplaceSelection(edit, u"");
  } else {
    if (text.size() - (end - start) + typed.size() > s.limit) {
      Notify(edit, EN_MAXTEXT);
      return;
    }
    ReplaceSelection(edit, typed);
  }
  Notify(edit, EN_UPDATE);
  Notify(edit, EN_CHANGE);
}

LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETTEXT: {
      // Text set by a program is not held to the limit, which binds the user's typing only.
      const LRESULT done = DefWindowProcA(edit, message, wParam, lParam);
      ControlState& s = StateOf(edit);
      s.selStart = s.selEnd = 0;
      Notify(edit, EN_UPDATE);
      Notify(edit, EN_CHANGE);
      return done;
    }
    case EM_LIMITTEXT:
      StateOf(edit).limit = wParam == 0 ? MAX_EDIT_LIMIT : static_cast<DWORD>(wParam);
      return 0;
    case EM_GETLIMITTEXT:
      return StateOf(edit).limit;
    case EM_SETSEL: {
      ControlState& s = StateOf(edit);
      const std::size_t size = TextOf(edit).size();
      const long start = static_cast<long>(static_cast<int>(wParam));
      const long end = static_cast<long>(static_cast<int>(lParam));
      if (start < 0) {
        s.selStart = s.selEnd = std::min(s.selEnd, size);
        return 0;
      }
      s.selStart = std::min(static_cast<std::size_t>(start), size);
      s.selEnd = end < 0 ? size : std::min(static_cast<std::size_t>(end), size);
      if (s.selEnd < s.selStart) std::swap(s.selStart, s.selEnd);
      return 0;
    }
    case EM_GETSEL: {
      const ControlState& s = StateOf(edit);
      if (wParam != 0) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(s.selStart);
      if (lParam != 0) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(s.selEnd);
      return MAKELRESULT(s.selStart, s.selEnd);
    }
    case WM_CHAR:
      if (Enabled(edit) && !(StyleOf(edit) & ES_READONLY)) Typed(edit, wParam);
      return 0;
    case WM_LBUTTONDOWN:
      if (Enabled(edit)) SetFocus(edit);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_NCDESTROY:
      States().erase(Value(edit));
      return DefWindowProcA(edit, message, wParam, lParam);
    default:
      return DefWindowProcA(edit, message, wParam, lParam);
  }
}

// ---- STATIC ----

LRESULT CALLBACK StaticProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETDLGCODE) return DLGC_STATIC;
  return DefWindowProcA(control, message, wParam, lParam);
}

// ---- COMBOBOX ----

bool InRange(const ControlState& s, WPARAM index) {
  const int i = static_cast<int>(index);
  return i >= 0 && i < static_cast<int>(s.items.size());
}

LRESULT Insert(HWND combo, int index, LPARAM text) {
  ControlState& s = StateOf(combo);
  const int count = static_cast<int>(s.items.size());
  if (index == -1) index = count;
  if (index < 0 || index > count || text == 0) return CB_ERR;
  s.items.insert(s.items.begin() + index, ComboItem{TextArg(reinterpret_cast<const void*>(text)), 0});
  if (s.selection >= index) ++s.selection;
  return index;
}

// The position a new entry takes in a sorted list: after every entry not greater than it.
int SortedPosition(const ControlState& s, LPARAM text) {
  const std::string addedText = TextArg(reinterpret_cast<const void*>(text));
  const char* added = addedText.c_str();
  int position = 0;
  while (position < static_cast<int>(s.items.size()) && strcasecmp(s.items[position].text.c_str(), added) <= 0)
    ++position;
  return position;
}

std::string SelectedText(HWND combo) {
  const ControlState& s = StateOf(combo);
  return InRange(s, static_cast<WPARAM>(s.selection)) ? s.items[s.selection].text : std::string();
}

LRESULT CALLBACK ComboProc(HWND combo, UINT message, WPARAM wParam, LPARAM lParam) {
  ControlState& s = StateOf(combo);
  switch (message) {
    case CB_ADDSTRING:
      if (lParam == 0) return CB_ERR;
      return Insert(combo, (StyleOf(combo) & CBS_SORT) ? SortedPosition(s, lParam) : -1, lParam);
    case CB_INSERTSTRING:
      return Insert(combo, static_cast<int>(wParam), lParam);
    case CB_DELETESTRING: {
      if (!InRange(s, wParam)) return CB_ERR;
      const int index = static_cast<int>(wParam);
      s.items.erase(s.items.begin() + index);
      if (s.selection == index)
        s.selection = -1;
      else if (s.selection > index)
        --s.selection;
      return static_cast<LRESULT>(s.items.size());
    }
    case CB_RESETCONTENT:
      s.items.clear();
      s.selection = -1;
      return CB_OKAY;
    case CB_GETCOUNT:
      return static_cast<LRESULT>(s.items.size());
    case CB_GETCURSEL:
      return s.selection < 0 ? CB_ERR : s.selection;
    case CB_SETCURSEL:
      // An index outside the list (-1 among them) clears the selection and answers CB_ERR.
      if (!InRange(s, wParam)) {
        s.selection = -1;
        return CB_ERR;
      }
      s.selection = static_cast<int>(wParam);
      return s.selection;
    case CB_GETITEMDATA:
      return InRange(s, wParam) ? s.items[static_cast<int>(wParam)].data : CB_ERR;
    case CB_SETITEMDATA:
      if (!InRange(s, wParam)) return CB_ERR;
      s.items[static_cast<int>(wParam)].data = lParam;
      return TRUE;
    case CB_GETLBTEXT:
      if (!InRange(s, wParam) || lParam == 0) return CB_ERR;
      // The caller's buffer holds the whole text, as CB_GETLBTEXTLEN told it.
      return CopyTextOut(s.items[static_cast<int>(wParam)].text, TextLength(s.items[static_cast<int>(wParam)].text) + 1,
                         reinterpret_cast<void*>(lParam));
    case CB_GETLBTEXTLEN:
      return InRange(s, wParam) ? TextLength(s.items[static_cast<int>(wParam)].text) : CB_ERR;
    case CB_GETDROPPEDSTATE:
      return s.dropped ? TRUE : FALSE;
    case WM_GETTEXT:
      // A drop-down list shows the selected entry and nothing else.
      return CopyTextOut(SelectedText(combo), wParam, reinterpret_cast<void*>(lParam));
    case WM_GETTEXTLENGTH:
      return TextLength(SelectedText(combo));
    case WM_LBUTTONDOWN:
      if (!Enabled(combo)) return 0;
      SetFocus(combo);
      s.dropped = !s.dropped;
      Notify(combo, s.dropped ? CBN_DROPDOWN : CBN_CLOSEUP);
      return 0;
    case COMBO_PICK: {
      if (!s.dropped || !InRange(s, wParam)) return 0;
      s.dropped = false;
      const bool changed = s.selection != static_cast<int>(wParam);
      s.selection = static_cast<int>(wParam);
      Notify(combo, CBN_SELENDOK);
      Notify(combo, CBN_CLOSEUP);
      if (changed) Notify(combo, CBN_SELCHANGE);
      return 0;
    }
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_NCDESTROY:
      States().erase(Value(combo));
      return DefWindowProcA(combo, message, wParam, lParam);
    default:
      return DefWindowProcA(combo, message, wParam, lParam);
  }
}

// The user can act on a control only when it and every window it lies in are shown and enabled.
bool Reachable(HWND control) {
  for (const Window* w = FindWindow(control); w != nullptr; w = FindWindow(w->parent)) {
    if (!(w->style & WS_VISIBLE) || (w->style & WS_DISABLED)) return false;
    if (!(w->style & WS_CHILD)) return true;
  }
  return false;
}

HWND ReachableControl(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  return control != nullptr && Reachable(control) ? control : nullptr;
}

LPARAM Centre(HWND control) {
  RECT r;
  GetClientRect(control, &r);
  return MAKELPARAM(r.right / 2, r.bottom / 2);
}

}  // namespace

namespace sim::detail {

void RegisterStandardControls() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  const std::pair<const char*, WNDPROC> classes[] = {
      {"Button", ButtonProc}, {"Edit", EditProc}, {"Static", StaticProc}, {"ComboBox", ComboProc}};
  for (const auto& [name, proc] : classes) {
    WindowClass c;
    c.name = name;
    c.proc = proc;
    RegisterSystemClass(c);
  }
}

// The system's classes exist before any program runs, as they do on the real system.
const bool STANDARD_CONTROLS_REGISTERED = (RegisterStandardControls(), true);

}  // namespace sim::detail

namespace sim {

bool Click(HWND dialog, int id) {
  HWND control = ReachableControl(dialog, id);
  if (control == nullptr) return false;
  Enqueue(control, WM_LBUTTONDOWN, MK_LBUTTON, Centre(control));
  Enqueue(control, WM_LBUTTONUP, 0, Centre(control));
  return true;
}

bool PickComboItem(HWND dialog, int id, int position) {
  HWND combo = ReachableControl(dialog, id);
  if (combo == nullptr || position < 0 || position >= static_cast<int>(StateOf(combo).items.size())) return false;
  Enqueue(combo, WM_LBUTTONDOWN, MK_LBUTTON, Centre(combo));
  Enqueue(combo, WM_LBUTTONUP, 0, Centre(combo));
  Enqueue(combo, COMBO_PICK, static_cast<WPARAM>(position), 0);
  return true;
}

bool TypeText(HWND dialog, int id, const std::u16string& text) {
  HWND edit = ReachableControl(dialog, id);
  if (edit == nullptr) return false;
  Enqueue(edit, WM_LBUTTONDOWN, MK_LBUTTON, Centre(edit));
  Enqueue(edit, WM_LBUTTONUP, 0, Centre(edit));
  Enqueue(edit, EM_SETSEL, 0, -1);
  if (FindWindow(edit)->unicode) {
    for (char16_t c : text) Enqueue(edit, WM_CHAR, c, 1);
  } else {
    for (char c : sim::Narrow(text, CP_ACP)) Enqueue(edit, WM_CHAR, static_cast<BYTE>(c), 1);
  }
  return true;
}

}  // namespace sim
