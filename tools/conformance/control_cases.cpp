// The standard controls as the dialogs drive them: drop-down combo boxes, check boxes and radio
// buttons, and the report list view of the association dialog, sorted by its first column.
#include <cstdio>
#include <cstring>
#include <string>

#include "cases.h"
#include "fact.h"
#include "platform/win.h"

namespace {

int g_notifications = 0;

LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND) ++g_notifications;
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

HWND Control(HWND host, const char* cls, DWORD style, int id) {
  return CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 200, 200, host,
                         reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
}

LRESULT Send(HWND control, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendMessageA(control, msg, wParam, lParam);
}

LPARAM Text(const char* text) { return reinterpret_cast<LPARAM>(text); }

std::string ComboText(HWND combo, int index) {
  char buffer[128] = "";
  const LRESULT n = Send(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
  return n < 0 ? "err" : buffer;
}

std::string ComboItems(HWND combo) {
  std::string all;
  const int count = static_cast<int>(Send(combo, CB_GETCOUNT));
  for (int i = 0; i < count; ++i) all += (i ? "," : "") + ComboText(combo, i);
  return all;
}

int InsertRow(HWND list, int at, const char* text, LPARAM data) {
  LVITEMA item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = at;
  item.pszText = const_cast<LPSTR>(text);
  item.lParam = data;
  return static_cast<int>(Send(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

// The text of a cell read into a buffer of `size` bytes filled with '#' beforehand, byte for
// byte up to its terminator or the buffer's end: whether a text that fills it is terminated shows.
std::string Cell(HWND list, int row, int column, int size) {
  char buffer[64];
  std::memset(buffer, '#', sizeof buffer);
  LVITEMA item{};
  item.mask = LVIF_TEXT;
  item.iSubItem = column;
  item.pszText = buffer;
  item.cchTextMax = size;
  const LRESULT n = Send(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  std::string shown;
  char hex[3];
  for (int i = 0; i < size; ++i) {
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(buffer[i]));
    shown += hex;
    if (buffer[i] == '\0') break;
  }
  return std::to_string(n) + " " + shown;
}

std::string Rows(HWND list) {
  std::string all;
  const int count = static_cast<int>(Send(list, LVM_GETITEMCOUNT));
  for (int row = 0; row < count; ++row) {
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    Send(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    char text[64] = "";
    LVITEMA get{};
    get.pszText = text;
    get.cchTextMax = sizeof text;
    Send(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&get));
    all += (row ? "," : "") + std::string(text) + "=" + std::to_string(item.lParam);
  }
  return all;
}

int Find(HWND list, UINT flags, const char* text, LPARAM data) {
  LVFINDINFOA find{};
  find.flags = flags;
  find.psz = text;
  find.lParam = data;
  return static_cast<int>(Send(list, LVM_FINDITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
}

}  // namespace

void ControlCases() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = HostProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "ConfHost";
  RegisterClassA(&wc);
  HWND host = CreateWindowExA(0, "ConfHost", "host", WS_POPUP, 600, 600, 300, 300, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);

  HWND combo = Control(host, "COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, 10);
  const LRESULT first = Send(combo, CB_ADDSTRING, 0, Text("標準"));
  const LRESULT second = Send(combo, CB_ADDSTRING, 0, Text("定義1:名称未定義"));
  const LRESULT inserted = Send(combo, CB_INSERTSTRING, 1, Text("b"));
  const LRESULT appended = Send(combo, CB_INSERTSTRING, static_cast<WPARAM>(-1), Text("a"));
  Fact("combo.add_and_insert", "%ld %ld %ld %ld %s", static_cast<long>(first), static_cast<long>(second),
       static_cast<long>(inserted), static_cast<long>(appended), Hex(ComboItems(combo).c_str()));
  Fact("combo.selection_at_first", "%ld", static_cast<long>(Send(combo, CB_GETCURSEL)));
  g_notifications = 0;
  const LRESULT set = Send(combo, CB_SETCURSEL, 2);
  Fact("combo.set_selection", "%ld now %ld notifications %d", static_cast<long>(set),
       static_cast<long>(Send(combo, CB_GETCURSEL)), g_notifications);
  const LRESULT beyond = Send(combo, CB_SETCURSEL, 9);
  Fact("combo.set_selection_beyond_the_end", "%ld now %ld", static_cast<long>(beyond),
       static_cast<long>(Send(combo, CB_GETCURSEL)));
  Send(combo, CB_SETCURSEL, 1);
  const LRESULT none = Send(combo, CB_SETCURSEL, static_cast<WPARAM>(-1));
  Fact("combo.set_selection_minus_one", "%ld now %ld", static_cast<long>(none), static_cast<long>(Send(combo, CB_GETCURSEL)));
  const LRESULT data = Send(combo, CB_SETITEMDATA, 1, 7);
  Fact("combo.item_data", "%ld %ld %ld", static_cast<long>(data), static_cast<long>(Send(combo, CB_GETITEMDATA, 1)),
       static_cast<long>(Send(combo, CB_GETITEMDATA, 0)));
  Fact("combo.item_data_beyond_the_end", "%ld %ld", static_cast<long>(Send(combo, CB_GETITEMDATA, 9)),
       static_cast<long>(Send(combo, CB_SETITEMDATA, 9, 1)));
  Send(combo, CB_SETCURSEL, 3);
  const LRESULT left = Send(combo, CB_DELETESTRING, 1);
  Fact("combo.delete_before_selection", "%ld %s selection %ld", static_cast<long>(left), Hex(ComboItems(combo).c_str()),
       static_cast<long>(Send(combo, CB_GETCURSEL)));
  Fact("combo.delete_beyond_the_end", "%ld", static_cast<long>(Send(combo, CB_DELETESTRING, 9)));

  HWND check = Control(host, "BUTTON", BS_AUTOCHECKBOX, 11);
  HWND radio = Control(host, "BUTTON", BS_AUTORADIOBUTTON, 12);
  g_notifications = 0;
  const LRESULT before = Send(check, BM_GETCHECK);
  Send(check, BM_SETCHECK, BST_CHECKED);
  Send(radio, BM_SETCHECK, BST_CHECKED);
  Fact("button.set_check", "%ld %ld %ld notifications %d", static_cast<long>(before),
       static_cast<long>(Send(check, BM_GETCHECK)), static_cast<long>(Send(radio, BM_GETCHECK)), g_notifications);
  Send(check, BM_SETCHECK, BST_UNCHECKED);
  Fact("button.clear_check", "%ld", static_cast<long>(Send(check, BM_GETCHECK)));

  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES};
  Fact("list.init_common_controls", "%s", InitCommonControlsEx(&icc) ? "ok" : "fail");
  HWND list = Control(host, WC_LISTVIEWA, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SORTASCENDING, 13);
  Fact("list.created", "%s", list != nullptr ? "ok" : "fail");
  LVCOLUMNA column{};
  column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
  column.cx = 100;
  column.pszText = const_cast<LPSTR>("アプリ");
  const LRESULT c0 = Send(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
  column.iSubItem = 1;
  column.pszText = const_cast<LPSTR>("定義");
  const LRESULT c1 = Send(list, LVM_INSERTCOLUMNA, 1, reinterpret_cast<LPARAM>(&column));
  const LRESULT oldStyle = Send(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  Fact("list.columns_and_style", "%ld %ld %ld %ld", static_cast<long>(c0), static_cast<long>(c1),
       static_cast<long>(oldStyle), static_cast<long>(Send(list, LVM_GETEXTENDEDLISTVIEWSTYLE)));

  std::string at;
  const char* names[] = {"PROBE.EXE", "probe.exe", "APP.EXE", "_TOOL.EXE", "1ST.EXE", "Zed.exe", "app.exe", "ﾀﾞﾐｰ.EXE"};
  for (int i = 0; i < 8; ++i) at += (i ? "," : "") + std::to_string(InsertRow(list, i, names[i], 100 + i));
  Fact("list.insert_sorted_positions", "%s", at.c_str());
  Fact("list.sorted_rows", "%s", Hex(Rows(list).c_str()));
  Fact("list.count", "%ld", static_cast<long>(Send(list, LVM_GETITEMCOUNT)));

  LVITEMA sub{};
  sub.iSubItem = 1;
  sub.pszText = const_cast<LPSTR>("定義3:abc");
  const LRESULT subSet = Send(list, LVM_SETITEMTEXTA, 0, reinterpret_cast<LPARAM>(&sub));
  Fact("list.set_sub_item", "%ld", static_cast<long>(subSet));
  Fact("list.cell_fits", "%s", Cell(list, 0, 1, 20).c_str());
  Fact("list.cell_fills_buffer", "%s", Cell(list, 0, 1, 9).c_str());
  Fact("list.cell_cut", "%s", Cell(list, 0, 1, 5).c_str());
  Fact("list.cell_empty_sub_item", "%s", Cell(list, 1, 1, 8).c_str());

  Fact("list.find_text_ignoring_case", "%d", Find(list, LVFI_STRING, "zed.EXE", 0));
  Fact("list.find_text_missing", "%d", Find(list, LVFI_STRING, "NONE.EXE", 0));
  Fact("list.find_data", "%d", Find(list, LVFI_PARAM, nullptr, 102));
  Fact("list.focused_none", "%ld", static_cast<long>(Send(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), MAKELPARAM(LVNI_FOCUSED, 0))));
  LVITEMA state{};
  state.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
  state.state = LVIS_FOCUSED | LVIS_SELECTED;
  Send(list, LVM_SETITEMSTATE, 2, reinterpret_cast<LPARAM>(&state));
  Fact("list.focused_after_set", "%ld", static_cast<long>(Send(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), MAKELPARAM(LVNI_FOCUSED, 0))));

  LVITEMA data2{};
  data2.mask = LVIF_PARAM;
  data2.iItem = 3;
  data2.lParam = 55;
  const LRESULT setData = Send(list, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&data2));
  Fact("list.set_item_data", "%ld %d", static_cast<long>(setData), Find(list, LVFI_PARAM, nullptr, 55));
  DestroyWindow(host);
}
