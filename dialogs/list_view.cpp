#include "dialogs/list_view.h"

int InsertListItem(HWND list, int position, LPCSTR text) {
  LVITEMA item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = position;
  item.iSubItem = 0;
  item.pszText = const_cast<LPSTR>(text);
  item.lParam = position;
  return static_cast<int>(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

void SetListSubItemText(HWND list, int row, int subItem, LPCSTR text) {
  LVITEMA item{};
  item.iSubItem = subItem;
  item.pszText = const_cast<LPSTR>(text);
  SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

void GetListItemText(HWND list, int row, int subItem, LPSTR buffer, int size) {
  LVITEMA item{};
  item.mask = LVIF_TEXT;
  item.iSubItem = subItem;
  item.pszText = buffer;
  item.cchTextMax = size;
  SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  // A text that fills the buffer comes back without its terminator.
  if (size > 0) buffer[size - 1] = '\0';
}

int FindListItem(HWND list, LPCSTR text) {
  LVFINDINFOA find{};
  find.flags = LVFI_STRING;
  find.psz = text;
  find.lParam = 0;
  return static_cast<int>(SendMessageA(list, LVM_FINDITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
}

LPARAM GetListItemData(HWND list, int row) {
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  item.iSubItem = 0;
  SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
  return item.lParam;
}

void SetListItemData(HWND list, int row, LPARAM value) {
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  item.iSubItem = 0;
  item.lParam = value;
  SendMessageA(list, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
}

int GetFocusedListItem(HWND list) {
  return static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), MAKELPARAM(LVNI_FOCUSED, 0)));
}
