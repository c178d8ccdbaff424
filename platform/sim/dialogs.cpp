// The dialog manager: dialogs built from the RT_DIALOG templates of our module's resources, the
// modal loop, the dialog box keyboard interface and the default dialog procedure.
//
// Test API (sim.h):
// - A test opens a dialog as the product does (DialogBoxParamA, or through the code that calls
//   it) after scripting what the user does while it is open: each sim::WhenIdle step runs when
//   the modal loop waits in GetMessageA, and the loop then handles what the step queued. Nested
//   dialogs (one opened from a button of another) take the following steps.
// - In a step, sim::CurrentDialog() is the innermost dialog in a modal loop. The user's actions
//   are queued as input, to be handled by the loop: sim::Click, sim::PickComboItem and
//   sim::TypeText (controls.cpp) on a control of that dialog, sim::PressKey(VK_ESCAPE) or
//   sim::PressKey(VK_RETURN) for the keyboard. An action the user could not do (the control is
//   missing, hidden or disabled, or its dialog is disabled under a nested one) returns false
//   and queues nothing. A step may also send messages itself, inject mouse events (the hook
//   runs) or call EndDialog.
// - sim::DialogTemplateOf(id) gives a template as the module holds it, texts in UTF-8.
// - A control class of its own (say a list view) is a system class registered with
//   RegisterSystemClass; the dialog manager creates a template's controls by class name through
//   CreateWindowExA, passing the item's creation data as the last argument.
//
// Geometry: dialog units become pixels with the base units of the dialog's font taken as 6 × 12
// pixels (a 9-point font at 96 dpi) for every font: x and widths × 6 / 4, y and heights × 12 / 8,
// rounded as MulDiv rounds. The sim draws no frame, so a dialog's window rectangle is its
// client area; it opens at its template position from the owner's upper-left corner.
//
// The loop: DialogBoxParamA creates the dialog (class "#32770") and its controls in template
// order, sends WM_INITDIALOG with the parameter (wParam: the first enabled visible control with
// WS_TABSTOP, which gets the focus when the procedure returns TRUE), shows the dialog, disables
// the owner and runs GetMessageA / IsDialogMessageA / DispatchMessageA until EndDialog. EndDialog
// enables the owner again at once; the dialog is destroyed when the loop ends. WM_QUIT ends the
// loop too (with 0, the quit posted again for the loop outside), as does the dialog being
// destroyed without EndDialog (with 0). No font objects: WM_SETFONT is not sent.
//
// Also here, as the dialog manager relies on them: EnableWindow (WM_CANCELMODE and WM_ENABLE
// sent as documented) and moving windows (SetWindowPos, MoveWindow; children move along, no
// messages are sent).
#include <strings.h>

#include <algorithm>
#include <map>

#include "resource_table.h"
#include "world.h"

using namespace sim::detail;

namespace {

constexpr char DIALOG_CLASS[] = "#32770";
constexpr int BASE_UNIT_X = 6;
constexpr int BASE_UNIT_Y = 12;

struct DialogRecord {
  DLGPROC proc = nullptr;
  HWND owner = nullptr;
  bool ownerDisabled = false;  // the loop disabled the owner and enables it again
  bool ended = false;
  INT_PTR result = 0;
  int defaultId = 0;  // set by DM_SETDEFID; 0: the template's default push button
};

std::map<std::uintptr_t, DialogRecord>& Dialogs() {
  static std::map<std::uintptr_t, DialogRecord> dialogs;
  return dialogs;
}

// Dialogs in a modal loop, outermost first.
std::vector<HWND>& ModalStack() {
  static std::vector<HWND> stack;
  return stack;
}

DialogRecord* Record(HWND dialog) {
  auto it = Dialogs().find(Value(dialog));
  return it == Dialogs().end() ? nullptr : &it->second;
}

const bool RESET_HOOKED = [] {
  OnReset([] {
    Dialogs().clear();
    ModalStack().clear();
  });
  return true;
}();

int MulDivRound(int value, int numerator, int denominator) {
  const long long product = static_cast<long long>(value) * numerator;
  const long long half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}


// Reads a dialog template, standard (DLGTEMPLATE) or extended (DLGTEMPLATEEX).
class TemplateReader {
 public:
  explicit TemplateReader(const std::vector<BYTE>& bytes) : bytes_(bytes) {}
  bool ok() const { return ok_; }

  WORD Word() {
    if (pos_ + 2 > bytes_.size()) {
      ok_ = false;
      return 0;
    }
    const WORD w = static_cast<WORD>(bytes_[pos_] | bytes_[pos_ + 1] << 8);
    pos_ += 2;
    return w;
  }
  DWORD Dword() {
    const DWORD low = Word();
    return low | static_cast<DWORD>(Word()) << 16;
  }
  short Short() { return static_cast<short>(Word()); }
  BYTE Byte() {
    if (pos_ + 1 > bytes_.size()) {
      ok_ = false;
      return 0;
    }
    return bytes_[pos_++];
  }
  std::u16string String() {
    std::u16string s;
    for (WORD c = Word(); ok_ && c != 0; c = Word()) s.push_back(static_cast<char16_t>(c));
    return s;
  }
  // A name or an ordinal: 0 for none, 0xFFFF and the ordinal, or a string.
  void NameOrOrdinal(std::u16string& name, int& ordinal) {
    const WORD first = Word();
    ordinal = -1;
    if (first == 0) return;
    if (first == 0xFFFF) {
      ordinal = Word();
      return;
    }
    name.push_back(static_cast<char16_t>(first));
    name += String();
  }
  void Skip(std::size_t count) {
    if (pos_ + count > bytes_.size()) ok_ = false;
    pos_ = std::min(bytes_.size(), pos_ + count);
  }
  void AlignDword() { pos_ = std::min(bytes_.size(), (pos_ + 3) & ~std::size_t{3}); }
  std::vector<BYTE> Bytes(std::size_t count) {
    std::vector<BYTE> out;
    if (pos_ + count > bytes_.size()) {
      ok_ = false;
      return out;
    }
    out.assign(bytes_.begin() + static_cast<long>(pos_), bytes_.begin() + static_cast<long>(pos_ + count));
    pos_ += count;
    return out;
  }

 private:
  const std::vector<BYTE>& bytes_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

// The predefined control classes, as a template names them by ordinal.
std::string ClassName(const std::u16string& name, int ordinal) {
  switch (ordinal) {
    case 0x80: return "BUTTON";
    case 0x81: return "EDIT";
    case 0x82: return "STATIC";
    case 0x83: return "LISTBOX";
    case 0x84: return "SCROLLBAR";
    case 0x85: return "COMBOBOX";
    default: break;
  }
  std::string text = sim::Utf8(name);
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

struct ParsedItem {
  sim::DialogItemInfo info;
  std::vector<BYTE> creationData;
};
struct ParsedTemplate {
  sim::DialogTemplateInfo info;
  std::vector<ParsedItem> items;
};

std::optional<ParsedTemplate> Parse(const std::vector<BYTE>& bytes) {
  TemplateReader r(bytes);
  ParsedTemplate t;
  sim::DialogTemplateInfo& d = t.info;
  const WORD version = r.Word();
  const WORD signature = r.Word();
  const bool extended = version == 1 && signature == 0xFFFF;
  int count = 0;
  if (extended) {
    r.Dword();  // help id
    d.exStyle = r.Dword();
    d.style = r.Dword();
  } else {
    d.style = version | static_cast<DWORD>(signature) << 16;
    d.exStyle = r.Dword();
  }
  count = r.Word();
  d.x = r.Short();
  d.y = r.Short();
  d.cx = r.Short();
  d.cy = r.Short();
  std::u16string menu, cls;
  int menuOrdinal = -1, classOrdinal = -1;
  r.NameOrOrdinal(menu, menuOrdinal);
  r.NameOrOrdinal(cls, classOrdinal);
  d.cls = cls.empty() && classOrdinal < 0 ? "" : ClassName(cls, classOrdinal);
  d.caption = sim::Utf8(r.String());
  if (d.style & DS_SETFONT) {
    d.pointSize = r.Word();
    if (extended) {
      r.Word();  // weight
      r.Byte();  // italic
      r.Byte();  // character set
    }
    d.font = sim::Utf8(r.String());
  }
  for (int i = 0; i < count && r.ok(); ++i) {
    r.AlignDword();
    ParsedItem item;
    sim::DialogItemInfo& c = item.info;
    if (extended) {
      r.Dword();  // help id
      c.exStyle = r.Dword();
      c.style = r.Dword();
    } else {
      c.style = r.Dword();
      c.exStyle = r.Dword();
    }
    c.x = r.Short();
    c.y = r.Short();
    c.cx = r.Short();
    c.cy = r.Short();
    c.id = extended ? static_cast<int>(r.Dword()) : r.Short();
    std::u16string itemClass, title;
    int itemClassOrdinal = -1, titleOrdinal = -1;
    r.NameOrOrdinal(itemClass, itemClassOrdinal);
    r.NameOrOrdinal(title, titleOrdinal);
    c.cls = ClassName(itemClass, itemClassOrdinal);
    c.text = sim::Utf8(title);
    const WORD extra = r.Word();
    item.creationData = r.Bytes(extra);
    t.items.push_back(std::move(item));
  }
  if (!r.ok()) return std::nullopt;
  d.items.reserve(t.items.size());
  for (const ParsedItem& item : t.items) d.items.push_back(item.info);
  return t;
}

int PixelsX(int units) { return MulDivRound(units, BASE_UNIT_X, 4); }
int PixelsY(int units) { return MulDivRound(units, BASE_UNIT_Y, 8); }

std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> children;
  for (auto& [value, w] : world().windows)
    if (w.alive && w.parent == parent && (w.style & WS_CHILD)) children.push_back(ToHwnd(value));
  return children;
}

DWORD ButtonType(HWND control) { return static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE)) & BS_TYPEMASK; }

bool IsPushButton(HWND control) {
  const Window* w = FindWindow(control);
  if (w == nullptr || strcasecmp(w->className.c_str(), "BUTTON") != 0) return false;
  return ButtonType(control) == BS_PUSHBUTTON || ButtonType(control) == BS_DEFPUSHBUTTON;
}

int DefaultId(HWND dialog) {
  const DialogRecord* record = Record(dialog);
  if (record != nullptr && record->defaultId != 0) return record->defaultId;
  for (HWND child : Children(dialog))
    if (IsPushButton(child) && ButtonType(child) == BS_DEFPUSHBUTTON)
      return GetDlgCtrlID(child);
  return 0;
}

HWND FirstTabStop(HWND dialog) {
  for (HWND child : Children(dialog)) {
    const DWORD style = static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE));
    if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED)) return child;
  }
  return nullptr;
}

// Sends a button's command to the dialog, as the button does when it is clicked.
void SendCommand(HWND dialog, int id) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// The procedure of the predefined dialog class: the dialog procedure first, then the defaults.
LRESULT CALLBACK DialogWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogRecord* record = Record(dialog);
  if (record != nullptr && record->proc != nullptr) {
    const INT_PTR handled = record->proc(dialog, message, wParam, lParam);
    if (message == WM_INITDIALOG) return handled;
    if (handled) return GetWindowLongPtrA(dialog, DWLP_MSGRESULT);
  }
  return DefDlgProcA(dialog, message, wParam, lParam);
}

void RegisterDialogClass() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  WindowClass c;
  c.name = DIALOG_CLASS;
  c.proc = DialogWindowProc;
  c.wndExtra = 3 * static_cast<int>(sizeof(LONG_PTR));  // DWLP_MSGRESULT, the procedure, DWLP_USER
  RegisterSystemClass(c);
}

// Builds the dialog and its controls; null when a window cannot be created.
// The texts are the template's own, whatever the code page: a dialog made by the W function is a
// Unicode window, and so are its controls.
void TakeTemplateText(HWND window, const std::string& text, bool unicode) {
  Window* w = FindWindow(window);
  w->text = text;
  w->unicode = unicode;
}

HWND CreateFromTemplate(const ParsedTemplate& t, HINSTANCE instance, HWND owner, DLGPROC proc, bool unicode) {
  RegisterDialogClass();
  RegisterStandardControls();
  const sim::DialogTemplateInfo& d = t.info;
  RECT origin{0, 0, 0, 0};
  if (owner != nullptr && !(d.style & DS_ABSALIGN)) GetWindowRect(owner, &origin);
  const char* cls = d.cls.empty() ? DIALOG_CLASS : d.cls.c_str();
  // Shown by the loop once initialised, whatever the template says.
  HWND dialog = CreateWindowExA(d.exStyle, cls, nullptr, d.style & ~static_cast<DWORD>(WS_VISIBLE),
                                origin.left + PixelsX(d.x), origin.top + PixelsY(d.y), PixelsX(d.cx), PixelsY(d.cy),
                                owner, nullptr, instance, nullptr);
  if (dialog == nullptr) return nullptr;
  TakeTemplateText(dialog, d.caption, unicode);
  DialogRecord& record = Dialogs()[Value(dialog)];
  record.proc = proc;
  record.owner = owner;
  if (d.style & WS_VISIBLE) {
    if (Window* w = FindWindow(dialog)) w->style |= WS_VISIBLE;
  }
  for (const ParsedItem& item : t.items) {
    const sim::DialogItemInfo& c = item.info;
    const LPVOID data = item.creationData.empty() ? nullptr : const_cast<BYTE*>(item.creationData.data());
    // A standard template's id is a WORD: -1 there is the id 0xFFFF.
    const std::uintptr_t id = static_cast<std::uintptr_t>(static_cast<WORD>(c.id));
    HWND control = CreateWindowExA(c.exStyle, c.cls.c_str(), nullptr, c.style | WS_CHILD, PixelsX(c.x),
                                   PixelsY(c.y), PixelsX(c.cx), PixelsY(c.cy), dialog,
                                   reinterpret_cast<HMENU>(id), instance, data);
    if (control == nullptr) {
      DestroyWindow(dialog);
      return nullptr;
    }
    TakeTemplateText(control, c.text, unicode);
  }
  return dialog;
}

}  // namespace

namespace sim {

HWND CurrentDialog() { return ModalStack().empty() ? nullptr : ModalStack().back(); }

std::optional<DialogTemplateInfo> DialogTemplateOf(int id, WORD language) {
  const std::vector<BYTE>* bytes = language == 0 ? FindDialogTemplate(MAKEINTRESOURCEA(id))
                                                 : FindModuleResourceIn(RT_DIALOG, MAKEINTRESOURCEA(id), language);
  if (bytes == nullptr) return std::nullopt;
  std::optional<ParsedTemplate> t = Parse(*bytes);
  if (!t) return std::nullopt;
  return t->info;
}

void PressKey(int vk) {
  HWND target = world().focus != nullptr ? world().focus : CurrentDialog();
  if (target == nullptr) return;
  Enqueue(target, WM_KEYDOWN, static_cast<WPARAM>(vk), 1);
  Enqueue(target, WM_KEYUP, static_cast<WPARAM>(vk), static_cast<LPARAM>(0xC0000001u));
}

}  // namespace sim

namespace {

// The modal run of a dialog from its template's bytes, for the A and the W functions alike.
INT_PTR RunDialog(const std::vector<BYTE>& bytes, HINSTANCE instance, HWND owner, DLGPROC dialogProc, LPARAM initParam,
                  bool unicode) {
  if (owner != nullptr && !IsWindow(owner)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  std::optional<ParsedTemplate> t = Parse(bytes);
  if (!t) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  HWND dialog = CreateFromTemplate(*t, instance, owner, dialogProc, unicode);
  if (dialog == nullptr) return -1;

  HWND focus = FirstTabStop(dialog);
  if (SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(focus), initParam) && focus != nullptr)
    SetFocus(focus);
  DialogRecord* record = Record(dialog);
  if (record != nullptr && !record->ended && IsWindow(dialog)) {
    ShowWindow(dialog, SW_SHOWNORMAL);
    if (owner != nullptr && IsWindowEnabled(owner)) {
      EnableWindow(owner, FALSE);
      record->ownerDisabled = true;
    }
    ModalStack().push_back(dialog);
    for (;;) {
      record = Record(dialog);
      if (record == nullptr || record->ended || !IsWindow(dialog)) break;
      MSG msg;
      const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
      if (got == 0) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        break;
      }
      if (got < 0) break;
      if (!IsDialogMessageA(dialog, &msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
    }
    auto& stack = ModalStack();
    stack.erase(std::remove(stack.begin(), stack.end(), dialog), stack.end());
  }
  record = Record(dialog);
  const INT_PTR result = record != nullptr && record->ended ? record->result : 0;
  if (record != nullptr && record->ownerDisabled) {
    record->ownerDisabled = false;
    EnableWindow(owner, TRUE);
  }
  if (IsWindow(dialog)) DestroyWindow(dialog);
  Dialogs().erase(Value(dialog));
  return result;
}

}  // namespace

INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc, LPARAM initParam) {
  if (ShouldFail("DialogBoxParamA")) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return -1;
  }
  const std::vector<BYTE>* bytes = FindDialogTemplate(templateName);
  if (bytes == nullptr) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return -1;
  }
  return RunDialog(*bytes, instance, owner, dialogProc, initParam, false);
}

// The template must be one of our module's resources as LockResource gave it: the sim knows
// its size only from there.
INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND owner, DLGPROC dialogProc,
                                LPARAM initParam) {
  if (ShouldFail("DialogBoxIndirectParamW")) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  const std::vector<BYTE>* bytes = ModuleResourceAt(dialogTemplate);
  if (bytes == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  return RunDialog(*bytes, instance, owner, dialogProc, initParam, true);
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
  DialogRecord* record = Record(dialog);
  if (record == nullptr || !IsWindow(dialog)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  record->ended = true;
  record->result = result;
  // The owner is enabled before the dialog goes, so that it is the window activated next.
  if (record->ownerDisabled) {
    record->ownerDisabled = false;
    EnableWindow(record->owner, TRUE);
  }
  ShowWindow(dialog, SW_HIDE);
  // Wakes the loop, which looks at the flag before it takes the next message.
  Enqueue(dialog, WM_NULL, 0, 0);
  return TRUE;
}

HWND GetDlgItem(HWND dialog, int id) {
  if (FindWindow(dialog) == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  for (HWND child : Children(dialog))
    if (FindWindow(child)->id == id) return child;
  SetLastError(1421);  // ERROR_CONTROL_ID_NOT_FOUND
  return nullptr;
}

int GetDlgCtrlID(HWND control) {
  const Window* w = FindWindow(control);
  return w != nullptr && (w->style & WS_CHILD) ? w->id : 0;
}

namespace {

// A control's text through the A or the W function given; empty for a control the dialog lacks.
template <class Char>
UINT DlgItemText(HWND dialog, int id, Char* text, int size, int (*get)(HWND, Char*, int)) {
  HWND control = GetDlgItem(dialog, id);
  if (control == nullptr) {
    if (text != nullptr && size > 0) *text = 0;
    return 0;
  }
  return static_cast<UINT>(get(control, text, size));
}

}  // namespace

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND control = GetDlgItem(dialog, id);
  return control == nullptr ? 0 : SendMessageA(control, message, wParam, lParam);
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND control = GetDlgItem(dialog, id);
  return control == nullptr ? 0 : SendMessageW(control, message, wParam, lParam);
}

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
  HWND control = GetDlgItem(dialog, id);
  return control != nullptr && SetWindowTextA(control, text);
}

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
  HWND control = GetDlgItem(dialog, id);
  return control != nullptr && SetWindowTextW(control, text);
}

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR text, int size) { return DlgItemText(dialog, id, text, size, GetWindowTextA); }

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR text, int size) { return DlgItemText(dialog, id, text, size, GetWindowTextW); }

BOOL IsDialogMessageA(HWND dialog, LPMSG msg) {
  if (msg == nullptr || FindWindow(dialog) == nullptr) return FALSE;
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
    SendCommand(dialog, IDCANCEL);
    return TRUE;
  }
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
    // A focused push button is the one pressed, else the default button, else IDOK.
    HWND focus = GetFocus();
    int id = 0;
    if (focus != nullptr && IsChild(dialog, focus) && IsPushButton(focus)) {
      id = GetDlgCtrlID(focus);
    } else {
      const LRESULT defId = SendMessageA(dialog, DM_GETDEFID, 0, 0);
      id = HIWORD(defId) == DC_HASDEFID ? LOWORD(defId) : IDOK;
    }
    HWND button = GetDlgItem(dialog, id);
    // A disabled default button cannot be chosen, by the keyboard either.
    if (button == nullptr || IsWindowEnabled(button)) SendCommand(dialog, id);
    return TRUE;
  }
  DispatchMessageA(msg);
  return TRUE;
}

LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE: {
      // Closing is cancelling, unless the cancel button is there and disabled.
      HWND cancel = GetDlgItem(dialog, IDCANCEL);
      if (cancel == nullptr || IsWindowEnabled(cancel))
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
      return 0;
    }
    case DM_GETDEFID: {
      const int id = DefaultId(dialog);
      return id == 0 ? 0 : MAKELRESULT(id, DC_HASDEFID);
    }
    case DM_SETDEFID:
      if (DialogRecord* record = Record(dialog)) record->defaultId = static_cast<int>(wParam);
      return TRUE;
    case WM_INITDIALOG:
    case WM_COMMAND:
      return 0;
    default:
      return DefWindowProcA(dialog, message, wParam, lParam);
  }
}

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
  if (rect == nullptr || FindWindow(dialog) == nullptr) return FALSE;
  rect->left = PixelsX(rect->left);
  rect->right = PixelsX(rect->right);
  rect->top = PixelsY(rect->top);
  rect->bottom = PixelsY(rect->bottom);
  return TRUE;
}

BOOL EnableWindow(HWND window, BOOL enable) {
  Window* w = FindWindow(window);
  if (w == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  const bool wasDisabled = (w->style & WS_DISABLED) != 0;
  if (!enable) CallProc(window, WM_CANCELMODE, 0, 0);
  if ((w = FindWindow(window)) == nullptr) return wasDisabled;
  w->style = enable ? (w->style & ~static_cast<DWORD>(WS_DISABLED)) : (w->style | WS_DISABLED);
  if (wasDisabled == static_cast<bool>(enable)) CallProc(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled;
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  Window* w = FindWindow(window);
  if (w == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  RECT r = w->rect;
  if (!(flags & SWP_NOMOVE)) {
    // A child's position is relative to its parent's client area.
    LONG left = x, top = y;
    if (w->style & WS_CHILD)
      if (const Window* p = FindWindow(w->parent)) left += p->rect.left, top += p->rect.top;
    const LONG dx = left - r.left, dy = top - r.top;
    r = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
    // Children keep their place in the window: the sim holds their rectangles on the screen.
    std::vector<HWND> pending = Children(window);
    while (!pending.empty()) {
      HWND child = pending.back();
      pending.pop_back();
      Window* c = FindWindow(child);
      c->rect = {c->rect.left + dx, c->rect.top + dy, c->rect.right + dx, c->rect.bottom + dy};
      for (HWND grandchild : Children(child)) pending.push_back(grandchild);
    }
    w = FindWindow(window);
  }
  if (!(flags & SWP_NOSIZE)) r = {r.left, r.top, r.left + cx, r.top + cy};
  const bool moved = r.left != w->rect.left || r.top != w->rect.top || r.right != w->rect.right ||
                     r.bottom != w->rect.bottom;
  w->rect = r;
  if (moved) RaiseWinEvent(EVENT_OBJECT_LOCATIONCHANGE, window, OBJID_WINDOW, CHILDID_SELF);
  if (!(flags & SWP_NOZORDER) && !(w->style & WS_CHILD) && insertAfter == HWND_TOP) BringWindowToTop(window);
  return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL) {
  return SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}
