// Menus: each window's own copy of the standard window menu, popup menus, their items, and the
// modal tracking of a popup whose choice a test scripts. Before the tracking starts the owner is
// sent WM_INITMENUPOPUP for the menu, so that it can set its items as they are now (not with
// TPM_NONOTIFY, as under Wine); its high word is TRUE only for the window menu the system opens
// itself (SC_KEYMENU), not for a window menu handle given to TrackPopupMenu.
#include <cstring>

#include "world.h"

using namespace sim::detail;

namespace {

struct Item {
  UINT flags = 0;  // MF_ state and type bits, never MF_BYPOSITION
  UINT_PTR id = 0;
  std::string text;  // UTF-8
};

struct Menu {
  std::vector<Item> items;
  bool system = false;
};

struct Tracking {
  bool active = false;
  HMENU menu = nullptr;
  bool ended = false;
  UINT chosen = 0;
  int highlighted = -1;  // the item the keyboard has moved to, -1 before any
};

struct MenuState {
  std::map<std::uintptr_t, Menu> menus;
  std::map<std::uintptr_t, HMENU> systemMenus;  // window -> its window menu
  std::uintptr_t next = 0x30000;
  std::vector<sim::TrackedMenu> tracked;
  Tracking tracking;
};

MenuState& state() {
  static MenuState s;
  static const bool registered = (OnReset([] { s = MenuState{}; }), true);
  (void)registered;
  return s;
}

Menu* FindMenu(HMENU menu) {
  auto it = state().menus.find(Value(menu));
  return it == state().menus.end() ? nullptr : &it->second;
}

HMENU NewMenu(Menu menu) {
  const std::uintptr_t value = state().next;
  state().next += 4;
  state().menus.emplace(value, std::move(menu));
  return reinterpret_cast<HMENU>(value);
}

// The standard window menu as the system gives it, in the user interface's language.
Menu StandardWindowMenu() {
  Menu m;
  m.system = true;
  const bool japanese = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE;
  struct Text {
    UINT id;
    const char16_t* japanese;
    const char16_t* english;
  };
  static constexpr Text TEXTS[] = {{SC_RESTORE, u"元のサイズに戻す(&R)", u"&Restore"},
                                   {SC_MOVE, u"移動(&M)", u"&Move"},
                                   {SC_SIZE, u"サイズ変更(&S)", u"&Size"},
                                   {SC_MINIMIZE, u"最小化(&N)", u"Mi&nimize"},
                                   {SC_MAXIMIZE, u"最大化(&X)", u"Ma&ximize"},
                                   {0, nullptr, nullptr},
                                   {SC_CLOSE, u"閉じる(&C)\tAlt+F4", u"&Close\tAlt+F4"}};
  for (const Text& t : TEXTS) {
    if (t.japanese == nullptr)
      m.items.push_back({MF_SEPARATOR, 0, ""});
    else
      m.items.push_back({0, t.id, sim::Utf8(japanese ? t.japanese : t.english)});
  }
  return m;
}

// The item a by-command or by-position reference names, or -1.
int IndexOf(const Menu& menu, UINT position, UINT flags) {
  if (flags & MF_BYPOSITION) return position < menu.items.size() ? static_cast<int>(position) : -1;
  for (std::size_t i = 0; i < menu.items.size(); ++i) {
    const Item& item = menu.items[i];
    if (!(item.flags & (MF_SEPARATOR | MF_POPUP)) && item.id == position) return static_cast<int>(i);
  }
  return -1;
}

constexpr UINT STATE_BITS = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT;
constexpr UINT TYPE_BITS = MF_SEPARATOR | MF_POPUP | MF_BITMAP | MF_OWNERDRAW | MF_MENUBARBREAK | MF_MENUBREAK;

BOOL Insert(Menu& menu, int index, UINT flags, UINT_PTR id, const void* text) {
  Item item;
  item.flags = flags & (STATE_BITS | TYPE_BITS);
  item.id = (flags & MF_SEPARATOR) ? 0 : id;
  if (!(flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) && text != nullptr) item.text = TextArg(text);
  if (index < 0 || static_cast<std::size_t>(index) > menu.items.size()) index = static_cast<int>(menu.items.size());
  menu.items.insert(menu.items.begin() + index, std::move(item));
  return TRUE;
}

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

// A disabled or grayed item cannot be chosen: a click or Enter on it leaves the menu open.
bool ChooseAt(Tracking& t, const Menu& menu, int index) {
  if (index < 0 || (menu.items[index].flags & (MF_GRAYED | MF_DISABLED | MF_POPUP))) return false;
  t.ended = true;
  t.chosen = static_cast<UINT>(menu.items[index].id);
  return true;
}

// The next item the arrow keys stop at, passing over separators and wrapping at either end.
int NextHighlight(const Menu& menu, int from, int step) {
  const int count = static_cast<int>(menu.items.size());
  int index = from;
  for (int tried = 0; tried < count; ++tried) {
    index = index < 0 && step < 0 ? count - 1 : (index + step + count) % count;
    if (!(menu.items[index].flags & MF_SEPARATOR)) return index;
  }
  return from;
}

// The menu's loop takes the keyboard: the arrows move the highlight, Enter chooses the
// highlighted item, Escape dismisses the menu; other keys do nothing.
void MenuKey(Tracking& t, WPARAM key) {
  const Menu* menu = FindMenu(t.menu);
  if (menu == nullptr) return;
  if (key == VK_DOWN) t.highlighted = NextHighlight(*menu, t.highlighted, 1);
  if (key == VK_UP) t.highlighted = NextHighlight(*menu, t.highlighted, -1);
  if (key == VK_RETURN) ChooseAt(t, *menu, t.highlighted);
  if (key == VK_ESCAPE) t.ended = true;
}

}  // namespace

namespace sim {

std::vector<TrackedMenu> TrackedMenus() { return state().tracked; }

bool MenuTracked() { return state().tracking.active; }

bool ChooseMenuItem(UINT id) {
  Tracking& t = state().tracking;
  if (!t.active || t.ended) return false;
  const Menu* menu = FindMenu(t.menu);
  if (menu == nullptr) return false;
  return ChooseAt(t, *menu, IndexOf(*menu, id, MF_BYCOMMAND));
}

void DismissMenu() {
  Tracking& t = state().tracking;
  if (t.active) t.ended = true;
}

}  // namespace sim

HMENU GetSystemMenu(HWND window, BOOL revert) {
  Window* w = FindWindow(window);
  if (ShouldFail("GetSystemMenu") || w == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  auto& copies = state().systemMenus;
  auto it = copies.find(Value(window));
  if (revert) {
    if (it != copies.end()) {
      state().menus.erase(Value(it->second));
      copies.erase(it);
    }
    return nullptr;
  }
  if (it != copies.end() && FindMenu(it->second)) return it->second;
  if (!(w->style & WS_SYSMENU)) return nullptr;
  HMENU copy = NewMenu(StandardWindowMenu());
  copies[Value(window)] = copy;
  return copy;
}

HMENU CreatePopupMenu(void) { return NewMenu(Menu{}); }

BOOL DestroyMenu(HMENU menu) {
  if (state().menus.erase(Value(menu)) == 0) return Fail(ERROR_INVALID_MENU_HANDLE);
  return TRUE;
}

BOOL IsMenu(HMENU menu) { return FindMenu(menu) != nullptr; }

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
  Menu* m = FindMenu(menu);
  if (m == nullptr) return Fail(ERROR_INVALID_MENU_HANDLE);
  const int index = IndexOf(*m, position, flags);
  if (index < 0) return Fail(ERROR_MENU_ITEM_NOT_FOUND);
  m->items.erase(m->items.begin() + index);
  return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
  Menu* m = FindMenu(menu);
  if (m == nullptr) return Fail(ERROR_INVALID_MENU_HANDLE);
  const int index = IndexOf(*m, position, flags);
  if (index < 0) return Fail(ERROR_MENU_ITEM_NOT_FOUND);
  // Deleting also destroys a submenu the item opens.
  if (m->items[index].flags & MF_POPUP) state().menus.erase(m->items[index].id);
  m->items.erase(m->items.begin() + index);
  return TRUE;
}

namespace {

BOOL InsertMenuAs(bool wide, HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, const void* newItem) {
  TextCall call(wide);
  Menu* m = FindMenu(menu);
  if (m == nullptr) return Fail(ERROR_INVALID_MENU_HANDLE);
  int index;
  if (flags & MF_BYPOSITION) {
    index = position == static_cast<UINT>(-1) ? -1 : static_cast<int>(position);
  } else {
    index = IndexOf(*m, position, MF_BYCOMMAND);
    if (index < 0) return Fail(ERROR_MENU_ITEM_NOT_FOUND);
  }
  return Insert(*m, index, flags, idNewItem, newItem);
}

}  // namespace

BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCSTR newItem) {
  return InsertMenuAs(false, menu, position, flags, idNewItem, newItem);
}

BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCWSTR newItem) {
  return InsertMenuAs(true, menu, position, flags, idNewItem, newItem);
}

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCSTR newItem) {
  TextCall call(false);
  Menu* m = FindMenu(menu);
  if (m == nullptr) return Fail(ERROR_INVALID_MENU_HANDLE);
  return Insert(*m, -1, flags & ~static_cast<UINT>(MF_BYPOSITION), idNewItem, newItem);
}

BOOL EnableMenuItem(HMENU menu, UINT idEnableItem, UINT enable) {
  Menu* m = FindMenu(menu);
  if (m == nullptr) return -1;
  const int index = IndexOf(*m, idEnableItem, enable);
  if (index < 0) return -1;
  Item& item = m->items[index];
  const UINT previous = item.flags & (MF_GRAYED | MF_DISABLED);
  item.flags = (item.flags & ~static_cast<UINT>(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return static_cast<BOOL>(previous);
}

DWORD CheckMenuItem(HMENU menu, UINT idCheckItem, UINT check) {
  Menu* m = FindMenu(menu);
  if (m == nullptr) return static_cast<DWORD>(-1);
  const int index = IndexOf(*m, idCheckItem, check);
  if (index < 0) return static_cast<DWORD>(-1);
  Item& item = m->items[index];
  const DWORD previous = item.flags & MF_CHECKED;
  item.flags = (item.flags & ~static_cast<UINT>(MF_CHECKED)) | (check & MF_CHECKED);
  return previous;
}

int GetMenuItemCount(HMENU menu) {
  const Menu* m = FindMenu(menu);
  if (m == nullptr) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return -1;
  }
  return static_cast<int>(m->items.size());
}

UINT GetMenuItemID(HMENU menu, int position) {
  const Menu* m = FindMenu(menu);
  if (m == nullptr || position < 0 || static_cast<std::size_t>(position) >= m->items.size()) return static_cast<UINT>(-1);
  const Item& item = m->items[position];
  if (item.flags & MF_POPUP) return static_cast<UINT>(-1);
  return static_cast<UINT>(item.id);
}

UINT GetMenuState(HMENU menu, UINT id, UINT flags) {
  const Menu* m = FindMenu(menu);
  if (m == nullptr) return static_cast<UINT>(-1);
  const int index = IndexOf(*m, id, flags);
  if (index < 0) return static_cast<UINT>(-1);
  const Item& item = m->items[index];
  if (item.flags & MF_POPUP) {
    const Menu* sub = FindMenu(reinterpret_cast<HMENU>(item.id));
    const UINT count = sub != nullptr ? static_cast<UINT>(sub->items.size()) : 0;
    return (count << 8) | (item.flags & 0xFF);
  }
  return item.flags;
}

int GetMenuStringA(HMENU menu, UINT idItem, LPSTR text, int size, UINT flags) {
  const Menu* m = FindMenu(menu);
  if (m == nullptr) return 0;
  const int index = IndexOf(*m, idItem, flags);
  if (index < 0) return 0;
  TextCall call(false);
  const std::string& s = m->items[index].text;
  if (text == nullptr || size <= 0) return static_cast<int>(TextLength(s));
  return static_cast<int>(CopyTextOut(s, static_cast<WPARAM>(size), text));
}

namespace {

// The menu's modal loop once the owner has set the menu up.
BOOL Track(HMENU menu, UINT flags, int x, int y, HWND owner) {
  state().tracked.push_back({menu, flags, x, y, owner, GetForegroundWindow() == owner, world().clock});
  state().tracking = Tracking{true, menu, false, 0, -1};
  // The menu's own modal loop: our thread waits, so hooks and posted messages are served, until
  // the user chooses or dismisses. A pending quit ends the menu and stays for the caller's loop.
  while (!state().tracking.ended) {
    MSG msg;
    while (!state().tracking.ended && PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      if (msg.message == WM_QUIT) {
        state().tracking.ended = true;
        break;
      }
      PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
      if (msg.message == WM_KEYDOWN)
        MenuKey(state().tracking, msg.wParam);
      else
        DispatchMessageA(&msg);
    }
    if (!state().tracking.ended) WaitIdle();
  }
  const UINT chosen = state().tracking.chosen;
  state().tracking = Tracking{};
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  if (chosen == 0 || (flags & TPM_NONOTIFY)) return TRUE;
  // A choice from a window menu is a system command, with the cursor where it was chosen; from
  // any other menu a command (as measured under Wine, keyboard choices included).
  const Menu* tracked = FindMenu(menu);
  if (tracked != nullptr && tracked->system)
    Enqueue(owner, WM_SYSCOMMAND, chosen, MAKELPARAM(world().cursor.x, world().cursor.y));
  else
    Enqueue(owner, WM_COMMAND, chosen, 0);
  return TRUE;
}

}  // namespace

namespace sim {

std::vector<MenuItemInfo> MenuItems(HMENU menu) {
  std::vector<MenuItemInfo> items;
  if (const Menu* m = FindMenu(menu))
    for (const Item& item : m->items) items.push_back({static_cast<UINT>(item.id), item.flags, ToWide(item.text)});
  return items;
}

void OpenWindowMenu(HWND window) { Enqueue(window, WM_SYSCOMMAND, SC_KEYMENU, ' '); }

}  // namespace sim

namespace sim::detail {

void TrackWindowMenu(HWND window) {
  const Window* w = FindOwnWindow(window);
  HMENU menu = w != nullptr ? GetSystemMenu(window, FALSE) : nullptr;
  if (menu == nullptr || state().tracking.active) return;
  const RECT rect = w->rect;
  CallProc(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, TRUE));
  Track(menu, TPM_LEFTALIGN, rect.left, rect.top, window);
}

}  // namespace sim::detail

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  if (FindMenu(menu) == nullptr) return Fail(ERROR_INVALID_MENU_HANDLE);
  if (FindOwnWindow(owner) == nullptr) return Fail(ERROR_INVALID_WINDOW_HANDLE);
  if (state().tracking.active) return Fail(1401);  // one menu at a time per thread
  if (!(flags & TPM_NONOTIFY)) CallProc(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
  return Track(menu, flags, x, y, owner);
}
