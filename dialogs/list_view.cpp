#include "dialogs/list_view.h"

int InsertListItem(HWND list, int position, LPCWSTR text) {
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = position;
  item.iSubItem = 0;
  item.pszText = const_cast<LPWSTR>(text);
  item.lParam = position;
  return static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}

void SetListSubItemText(HWND list, int row, int subItem, LPCWSTR text) {
  LVITEMW item{};
  item.iSubItem = subItem;
  item.pszText = const_cast<LPWSTR>(text);
  SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

void GetListItemText(HWND list, int row, int subItem, LPWSTR buffer, int size) {
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  item.iSubItem = subItem;
  item.pszText = buffer;
  item.cchTextMax = size;
  SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  // A text that fills the buffer comes back without its terminator.
  if (size > 0) buffer[size - 1] = 0;
}

int FindListItem(HWND list, LPCWSTR text) {
  LVFINDINFOW find{};
  find.flags = LVFI_STRING;
  find.psz = text;
  find.lParam = 0;
  return static_cast<int>(SendMessageW(list, LVM_FINDITEMW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
}

LPARAM GetListItemData(HWND list, int row) {
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  item.iSubItem = 0;
  SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  return item.lParam;
}

void SetListItemData(HWND list, int row, LPARAM value) {
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  item.iSubItem = 0;
  item.lParam = value;
  SendMessageW(list, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

int GetFocusedListItem(HWND list) {
  return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), MAKELPARAM(LVNI_FOCUSED, 0)));
}
