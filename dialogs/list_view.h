// The list view operations of the association dialog. Each sends one message to the list and
// fills only the fields of LVITEMW or LVFINDINFOW that the message reads: the list is a Unicode
// window, its texts UTF-16.
#pragma once
#include "platform/win.h"

// Inserts a row with `text` and item data `position`; the list places it by its sort order.
// Returns the index the row got.
int InsertListItem(HWND list, int position, LPCWSTR text);
void SetListSubItemText(HWND list, int row, int subItem, LPCWSTR text);
// Reads a sub-item's text into `buffer` of `size` characters, terminated within it.
void GetListItemText(HWND list, int row, int subItem, LPWSTR buffer, int size);
// The first row whose whole text equals `text`, letter case ignored; -1 for none.
int FindListItem(HWND list, LPCWSTR text);
LPARAM GetListItemData(HWND list, int row);
void SetListItemData(HWND list, int row, LPARAM value);
// The row with the focus, -1 for none.
int GetFocusedListItem(HWND list);
