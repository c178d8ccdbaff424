// The list view control (SysListView32) in report view: rows with sub-item texts, item data and
// item states, columns, extended styles and the sort styles, through its ANSI messages.
#include <algorithm>
#include <cstring>

#include "world.h"

using namespace sim::detail;

namespace {

// The list's own message for the user clicking a row (wParam: the row).
constexpr UINT ROW_CLICK = WM_USER + 0x3F10;

struct Row {
  std::vector<std::string> texts;  // sub-item k at position k; missing ones are empty
  LPARAM param = 0;
  UINT state = 0;
};

struct Column {
  int fmt = LVCFMT_LEFT;
  int cx = 0;
  std::string text;
  int subItem = 0;
};

struct ListView {
  std::vector<Row> rows;
  std::vector<Column> columns;
  DWORD exStyle = 0;
};

std::map<std::uintptr_t, ListView>& Lists() {
  static std::map<std::uintptr_t, ListView> lists;
  return lists;
}

// The alphabetical order of the sort styles, by levels as a word sort has them: first the
// characters without regard to case, leaving out the hyphen and the apostrophe (symbols, then
// digits, letters, half-width katakana and double-byte characters); then the case, a lower-case
// letter before its upper-case one; last the hyphens and apostrophes, a text with one after the
// same text without, so that "coop" and "co-op" stay together.
enum class Level { Characters, Case, Marks };

bool IsMark(char16_t c) { return c == '-' || c == '\''; }

// The weight at `level` of the character at `i`, which it moves past; -1 for one the level leaves out.
int NextWeight(const std::u16string& text, std::size_t& i, Level level) {
  const char16_t c = text[i++];
  if (IsMark(c)) return level == Level::Marks ? 0x20000 : -1;
  const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  if (level == Level::Case) return letter && c <= 'Z' ? 1 : 0;
  if (c >= '0' && c <= '9') return 0x100 + c;
  if (letter) return 0x200 + (c & ~0x20);
  if (c >= 0xFF61 && c <= 0xFF9F) return 0x300 + (c - 0xFF61);
  if (c >= 0x80) return 0x10000 + c;
  return c;
}

int CompareAt(const std::string& utf8A, const std::string& utf8B, Level level) {
  const std::u16string a = ToWide(utf8A), b = ToWide(utf8B);
  std::size_t i = 0, j = 0;
  for (;;) {
    int wa = -1, wb = -1;
    while (i < a.size() && wa < 0) wa = NextWeight(a, i, level);
    while (j < b.size() && wb < 0) wb = NextWeight(b, j, level);
    if (wa != wb) return wa < wb ? -1 : 1;
    if (wa < 0) return 0;
  }
}

int Collate(const std::string& a, const std::string& b) {
  for (Level level : {Level::Characters, Level::Case, Level::Marks})
    if (const int order = CompareAt(a, b, level)) return order;
  return 0;
}

// Equal for LVFI_STRING: the same text but for the case of its letters.
bool SameText(const std::string& a, const std::string& b) {
  return CompareAt(a, b, Level::Characters) == 0 && CompareAt(a, b, Level::Marks) == 0;
}

ListView& ListOf(HWND window) { return Lists()[Value(window)]; }

DWORD StyleOf(HWND window) { return static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)); }

bool ValidRow(const ListView& list, int row) { return row >= 0 && row < static_cast<int>(list.rows.size()); }

// A structure's text as the message carries it: ANSI for the A messages, UTF-16 for the W ones.
std::string Text(LPCSTR text) { return TextArg(text); }

std::string& SubItemText(Row& row, int subItem) {
  if (row.texts.size() <= static_cast<std::size_t>(subItem)) row.texts.resize(static_cast<std::size_t>(subItem) + 1);
  return row.texts[static_cast<std::size_t>(subItem)];
}

// Copies a text into a caller's buffer of `size` characters as the list view does (measured
// under Wine for the ANSI messages): whole characters while they fit, then the terminator only
// if there is room left, so a text that fills the buffer comes back unterminated. Returns the
// characters copied (bytes for an A message, UTF-16 units for a W one).
int CopyOut(const std::string& utf8, LPSTR buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  if (WideCall()) {
    const std::u16string text = ToWide(utf8);
    auto* out = reinterpret_cast<WCHAR*>(buffer);
    std::size_t n = 0;
    while (n < text.size()) {
      const std::size_t step = text[n] >= 0xD800 && text[n] <= 0xDBFF && n + 1 < text.size() ? 2 : 1;
      if (n + step > static_cast<std::size_t>(size)) break;
      n += step;
    }
    std::memcpy(out, text.data(), n * sizeof(WCHAR));
    if (n < static_cast<std::size_t>(size)) out[n] = 0;
    return static_cast<int>(n);
  }
  const std::string text = ToAnsi(utf8);
  std::size_t n = 0;
  while (n < text.size()) {
    const std::size_t step = IsDBCSLeadByteEx(CP_ACP, static_cast<BYTE>(text[n])) && n + 1 < text.size() ? 2 : 1;
    if (n + step > static_cast<std::size_t>(size)) break;
    n += step;
  }
  std::memcpy(buffer, text.data(), n);
  if (n < static_cast<std::size_t>(size)) buffer[n] = '\0';
  return static_cast<int>(n);
}

// A sub-item other than the item itself exists only under a column of its own.
bool ValidSubItem(const ListView& list, int subItem) {
  return subItem == 0 || (subItem > 0 && subItem < static_cast<int>(list.columns.size()));
}

// Only one row has the focus; with LVS_SINGLESEL only one row is selected.
void SetState(HWND window, ListView& list, int row, UINT state, UINT mask) {
  if (mask & state & LVIS_FOCUSED)
    for (Row& r : list.rows) r.state &= ~static_cast<UINT>(LVIS_FOCUSED);
  if ((mask & state & LVIS_SELECTED) && (StyleOf(window) & LVS_SINGLESEL))
    for (Row& r : list.rows) r.state &= ~static_cast<UINT>(LVIS_SELECTED);
  Row& r = list.rows[static_cast<std::size_t>(row)];
  r.state = (r.state & ~mask) | (state & mask);
}

// Where a new row goes: by its text under a sort style (after rows that sort equal), else at the
// position asked for, at the end when that lies beyond it.
int InsertPosition(HWND window, const ListView& list, const LVITEMA& item, const std::string& text) {
  const DWORD style = StyleOf(window);
  const bool ascending = (style & LVS_SORTASCENDING) != 0, descending = (style & LVS_SORTDESCENDING) != 0;
  if ((ascending || descending) && !(style & LVS_OWNERDRAWFIXED)) {
    auto after = [&](const Row& r) {
      const int order = Collate(text, r.texts.empty() ? std::string() : r.texts[0]);
      return ascending ? order >= 0 : order <= 0;
    };
    const auto at = std::partition_point(list.rows.begin(), list.rows.end(), after);
    return static_cast<int>(at - list.rows.begin());
  }
  return std::min(item.iItem, static_cast<int>(list.rows.size()));
}

LRESULT InsertItem(HWND window, ListView& list, const LVITEMA* item) {
  if (item == nullptr || item->iSubItem != 0 || item->iItem < 0) return -1;
  const bool hasText = (item->mask & LVIF_TEXT) && item->pszText != nullptr;
  const DWORD style = StyleOf(window);
  if (hasText && item->pszText == LPSTR_TEXTCALLBACKA && (style & (LVS_SORTASCENDING | LVS_SORTDESCENDING))) return -1;
  Row row;
  row.texts.push_back(hasText && item->pszText != LPSTR_TEXTCALLBACKA ? Text(item->pszText) : std::string());
  if (item->mask & LVIF_PARAM) row.param = item->lParam;
  const int at = InsertPosition(window, list, *item, row.texts[0]);
  list.rows.insert(list.rows.begin() + at, row);
  if (item->mask & LVIF_STATE) SetState(window, list, at, item->state, item->stateMask);
  return at;
}

LRESULT SetItem(HWND window, ListView& list, const LVITEMA* item) {
  if (item == nullptr || !ValidRow(list, item->iItem) || !ValidSubItem(list, item->iSubItem)) return FALSE;
  Row& row = list.rows[static_cast<std::size_t>(item->iItem)];
  if ((item->mask & LVIF_TEXT) && item->pszText != LPSTR_TEXTCALLBACKA)
    SubItemText(row, item->iSubItem) = Text(item->pszText);
  // Item data and state belong to the row, not to its sub-items.
  if (item->iSubItem == 0) {
    if (item->mask & LVIF_PARAM) row.param = item->lParam;
    if (item->mask & LVIF_STATE) SetState(window, list, item->iItem, item->state, item->stateMask);
  }
  return TRUE;
}

LRESULT GetItem(ListView& list, LVITEMA* item) {
  if (item == nullptr || !ValidRow(list, item->iItem) || !ValidSubItem(list, item->iSubItem)) return FALSE;
  Row& row = list.rows[static_cast<std::size_t>(item->iItem)];
  if (item->mask & LVIF_TEXT) CopyOut(SubItemText(row, item->iSubItem), item->pszText, item->cchTextMax);
  if (item->mask & LVIF_PARAM) item->lParam = row.param;
  if (item->mask & LVIF_STATE) item->state = row.state & item->stateMask;
  return TRUE;
}

LRESULT SetItemText(ListView& list, int rowIndex, const LVITEMA* item) {
  if (item == nullptr || !ValidRow(list, rowIndex) || !ValidSubItem(list, item->iSubItem)) return FALSE;
  // As in LVM_SETITEMA, a callback text is accepted but not a string: the stored text stays.
  if (item->pszText != LPSTR_TEXTCALLBACKA)
    SubItemText(list.rows[static_cast<std::size_t>(rowIndex)], item->iSubItem) = Text(item->pszText);
  return TRUE;
}

LRESULT GetItemText(ListView& list, int rowIndex, LVITEMA* item) {
  if (item == nullptr) return 0;
  if (!ValidRow(list, rowIndex) || !ValidSubItem(list, item->iSubItem))
    return CopyOut(std::string(), item->pszText, item->cchTextMax);
  return CopyOut(SubItemText(list.rows[static_cast<std::size_t>(rowIndex)], item->iSubItem), item->pszText,
                 item->cchTextMax);
}

bool Matches(const Row& row, const LVFINDINFOA& find) {
  if (find.flags & LVFI_PARAM) return row.param == find.lParam;
  if (find.psz == nullptr) return false;
  const std::u16string text = row.texts.empty() ? std::u16string() : ToWide(row.texts[0]);
  const std::u16string wanted = ToWide(TextArg(find.psz));
  if (find.flags & (LVFI_PARTIAL | LVFI_SUBSTRING))
    return text.size() >= wanted.size() && SameText(sim::Utf8(text.substr(0, wanted.size())), sim::Utf8(wanted));
  return SameText(sim::Utf8(text), sim::Utf8(wanted));
}

// The row after `start` (from the first row for -1) that matches, wrapping round with LVFI_WRAP.
LRESULT FindItem(const ListView& list, int start, const LVFINDINFOA* find) {
  if (find == nullptr || !(find->flags & (LVFI_PARAM | LVFI_STRING | LVFI_PARTIAL | LVFI_SUBSTRING | LVFI_WRAP)))
    return -1;
  const int count = static_cast<int>(list.rows.size());
  const int first = start < 0 ? 0 : start + 1;
  for (int i = first; i < count; ++i)
    if (Matches(list.rows[static_cast<std::size_t>(i)], *find)) return i;
  if (find->flags & LVFI_WRAP)
    for (int i = 0; i < std::min(first, count); ++i)
      if (Matches(list.rows[static_cast<std::size_t>(i)], *find)) return i;
  return -1;
}

// The next row after `start` by index (before it with LVNI_ABOVE) that has every state asked for.
LRESULT GetNextItem(const ListView& list, int start, UINT flags) {
  const UINT wanted = flags & (LVNI_FOCUSED | LVNI_SELECTED | LVNI_CUT | LVNI_DROPHILITED);
  const int count = static_cast<int>(list.rows.size());
  if (flags & (LVNI_TOLEFT | LVNI_TORIGHT)) return -1;  // report view has one column of rows
  const int step = (flags & LVNI_ABOVE) ? -1 : 1;
  int i = start < 0 ? (step > 0 ? 0 : -1) : start + step;
  for (; i >= 0 && i < count; i += step)
    if ((list.rows[static_cast<std::size_t>(i)].state & wanted) == wanted) return i;
  return -1;
}

LRESULT InsertColumn(ListView& list, int index, const LVCOLUMNA* column) {
  if (column == nullptr || index < 0) return -1;
  Column c;
  const int at = std::min(index, static_cast<int>(list.columns.size()));
  if (column->mask & LVCF_FMT) c.fmt = column->fmt;
  if (column->mask & LVCF_WIDTH) c.cx = column->cx;
  if (column->mask & LVCF_TEXT) c.text = Text(column->pszText);
  c.subItem = (column->mask & LVCF_SUBITEM) ? column->iSubItem : at;
  list.columns.insert(list.columns.begin() + at, c);
  return at;
}

LRESULT GetColumn(const ListView& list, int index, LVCOLUMNA* column) {
  if (column == nullptr || index < 0 || index >= static_cast<int>(list.columns.size())) return FALSE;
  const Column& c = list.columns[static_cast<std::size_t>(index)];
  if (column->mask & LVCF_FMT) column->fmt = c.fmt;
  if (column->mask & LVCF_WIDTH) column->cx = c.cx;
  if (column->mask & LVCF_TEXT) CopyOut(c.text, column->pszText, column->cchTextMax);
  if (column->mask & LVCF_SUBITEM) column->iSubItem = c.subItem;
  return TRUE;
}

LRESULT SetItemState(HWND window, ListView& list, int row, const LVITEMA* item) {
  if (item == nullptr) return FALSE;
  if (row == -1) {
    for (Row& r : list.rows) r.state = (r.state & ~item->stateMask) | (item->state & item->stateMask);
    return TRUE;
  }
  if (!ValidRow(list, row)) return FALSE;
  SetState(window, list, row, item->state, item->stateMask);
  return TRUE;
}

LRESULT CALLBACK ListViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ListView& list = ListOf(window);
  const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
  // The W messages carry the same structures with UTF-16 texts.
  TextCall call(message == LVM_INSERTITEMW || message == LVM_SETITEMW || message == LVM_GETITEMW ||
                message == LVM_SETITEMTEXTW || message == LVM_GETITEMTEXTW || message == LVM_FINDITEMW ||
                message == LVM_INSERTCOLUMNW || message == LVM_GETCOLUMNW);
  switch (message) {
    case LVM_GETITEMCOUNT: return static_cast<LRESULT>(list.rows.size());
    case LVM_INSERTITEMW: return InsertItem(window, list, reinterpret_cast<const LVITEMA*>(lParam));
    case LVM_SETITEMW: return SetItem(window, list, reinterpret_cast<const LVITEMA*>(lParam));
    case LVM_GETITEMW: return GetItem(list, reinterpret_cast<LVITEMA*>(lParam));
    case LVM_SETITEMTEXTW: return SetItemText(list, index, reinterpret_cast<const LVITEMA*>(lParam));
    case LVM_GETITEMTEXTW: return GetItemText(list, index, reinterpret_cast<LVITEMA*>(lParam));
    case LVM_FINDITEMW: return FindItem(list, index, reinterpret_cast<const LVFINDINFOA*>(lParam));
    case LVM_INSERTCOLUMNW: return InsertColumn(list, index, reinterpret_cast<const LVCOLUMNA*>(lParam));
    case LVM_GETCOLUMNW: return GetColumn(list, index, reinterpret_cast<LVCOLUMNA*>(lParam));
    case LVM_INSERTITEMA: return InsertItem(window, list, reinterpret_cast<const LVITEMA*>(lParam));
    case LVM_SETITEMA: return SetItem(window, list, reinterpret_cast<const LVITEMA*>(lParam));
    case LVM_GETITEMA: return GetItem(list, reinterpret_cast<LVITEMA*>(lParam));
    case LVM_SETITEMTEXTA: return SetItemText(list, index, reinterpret_cast<const LVITEMA*>(lParam));
    case LVM_GETITEMTEXTA: return GetItemText(list, index, reinterpret_cast<LVITEMA*>(lParam));
    case LVM_FINDITEMA: return FindItem(list, index, reinterpret_cast<const LVFINDINFOA*>(lParam));
    case LVM_GETNEXTITEM: return GetNextItem(list, index, LOWORD(lParam));
    case LVM_SETITEMSTATE: return SetItemState(window, list, index, reinterpret_cast<const LVITEMA*>(lParam));
    case LVM_GETITEMSTATE:
      return ValidRow(list, index) ? list.rows[static_cast<std::size_t>(index)].state & static_cast<UINT>(lParam) : 0;
    case LVM_INSERTCOLUMNA: return InsertColumn(list, index, reinterpret_cast<const LVCOLUMNA*>(lParam));
    case LVM_GETCOLUMNA: return GetColumn(list, index, reinterpret_cast<LVCOLUMNA*>(lParam));
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      const DWORD previous = list.exStyle;
      const DWORD mask = wParam == 0 ? ~DWORD{0} : static_cast<DWORD>(wParam);
      list.exStyle = (previous & ~mask) | (static_cast<DWORD>(lParam) & mask);
      return static_cast<LRESULT>(previous);
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return static_cast<LRESULT>(list.exStyle);
    case ROW_CLICK:
      if (!ValidRow(list, index)) return 0;
      SetFocus(window);
      SetState(window, list, index, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
      return 0;
    case WM_SETREDRAW: return 0;  // nothing is painted, so there is nothing to hold back
    case WM_NCDESTROY: Lists().erase(Value(window)); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

// A window the user can click: it and every window it lies in are visible and enabled.
bool Reachable(HWND window) {
  for (const Window* w = FindWindow(window); w != nullptr; w = FindWindow(w->parent)) {
    if (!(w->style & WS_VISIBLE) || (w->style & WS_DISABLED)) return false;
    if (!(w->style & WS_CHILD)) return true;
  }
  return false;
}

}  // namespace

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce) {
  static bool resetHooked = false;
  if (!resetHooked) {
    resetHooked = true;
    OnReset([] { Lists().clear(); });
  }
  if (ShouldFail("InitCommonControlsEx") || picce == nullptr || picce->dwSize != sizeof(INITCOMMONCONTROLSEX))
    return FALSE;
  // Like a class the process registers: it lasts until the process (the sim's world) ends.
  if ((picce->dwICC & ICC_LISTVIEW_CLASSES) && FindClass(WC_LISTVIEWA) == nullptr) {
    WindowClass c;
    c.name = WC_LISTVIEWA;
    c.proc = ListViewProc;
    c.atom = world().nextAtom++;
    world().classes["SYSLISTVIEW32"] = c;
  }
  return TRUE;
}

namespace sim {

bool ClickListRow(HWND dialog, int id, int row) {
  HWND list = GetDlgItem(dialog, id);
  if (list == nullptr || !Reachable(list)) return false;
  auto it = Lists().find(Value(list));
  if (it == Lists().end() || !ValidRow(it->second, row)) return false;
  Enqueue(list, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  Enqueue(list, WM_LBUTTONUP, 0, 0);
  Enqueue(list, ROW_CLICK, static_cast<WPARAM>(row), 0);
  return true;
}

}  // namespace sim
