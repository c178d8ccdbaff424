// The list operations of the association dialog against the list view control: where sorted
// rows land, the texts and item data they keep, the case-insensitive search and the focus.
#include <string>
#include <vector>

#include "dialogs/list_view.h"
#include "scene.h"

namespace {

constexpr DWORD DIALOG_LIST_STYLE =
    WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SORTASCENDING | LVS_NOSORTHEADER;

class ListView : public scene::SimTest {
 protected:
  HWND MakeList(DWORD style = DIALOG_LIST_STYLE) {
    const INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES};
    EXPECT_TRUE(InitCommonControlsEx(&init));
    HWND list = CreateWindowExA(0, "SysListView32", "", WS_VISIBLE | style, 0, 0, 300, 200, nullptr, nullptr,
                                nullptr, nullptr);
    EXPECT_NE(list, nullptr);
    return list;
  }

  // As the program sets them: the focus and the selection on one row.
  static void Focus(HWND list, int row) {
    LVITEMA state{};
    state.state = LVIS_FOCUSED | LVIS_SELECTED;
    state.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
    SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
  }

  static int Count(HWND list) { return static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); }

  // The list operations take UTF-16; the texts here are written in the ANSI code page.
  static std::u16string Wide(const char* text) { return sim::Widen(text, CP_ACP); }

  static std::string Text(HWND list, int row, int subItem = 0) {
    WCHAR buffer[260];
    buffer[0] = 0;
    GetListItemText(list, row, subItem, buffer, 260);
    return sim::Narrow(buffer, CP_ACP);
  }

  static std::vector<std::string> Column0(HWND list) {
    std::vector<std::string> texts;
    for (int row = 0; row < Count(list); ++row) texts.push_back(Text(list, row));
    return texts;
  }
};

TEST_F(ListView, TheListClassExistsOnlyOnceTheProcessHasAskedForIt) {
  EXPECT_EQ(CreateWindowExA(0, "SysListView32", "", LVS_REPORT, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
            nullptr);
  const INITCOMMONCONTROLSEX wrongSize{sizeof(INITCOMMONCONTROLSEX) + 4, ICC_LISTVIEW_CLASSES};
  EXPECT_FALSE(InitCommonControlsEx(&wrongSize));
  EXPECT_NE(MakeList(), nullptr);
}

TEST_F(ListView, SortedListPlacesEachRowInAlphabeticalOrder) {
  HWND list = MakeList();
  // Inserted in this order, each at position 0; the control puts every row in its place.
  for (const char* text : {"WINWORD.EXE", "calc.exe", "メモ帳.EXE", "EXPLORER.EXE", "_SETUP.EXE", "7ZFM.EXE",
                           "CALC.EXE", "COOP.EXE", "CO-OP.EXE", "abc.exe", "A_B.EXE", "AB.EXE", "A-C.EXE", "~X.EXE",
                           "[Y.EXE", "a.exe", "B.EXE", "b.exe", "A.EXE"})
    InsertListItem(list, 0, Wide(text).c_str());
  // The order the real control gave these under Wine: symbols, digits, then letters whatever
  // their case; between texts that differ only there, lower case first; a hyphen passed over
  // but for putting "CO-OP.EXE" after "COOP.EXE"; double-byte text last.
  EXPECT_EQ(Column0(list), (std::vector<std::string>{"[Y.EXE", "_SETUP.EXE", "~X.EXE", "7ZFM.EXE", "a.exe", "A.EXE",
                                                     "A_B.EXE", "AB.EXE", "abc.exe", "A-C.EXE", "b.exe", "B.EXE",
                                                     "calc.exe", "CALC.EXE", "COOP.EXE", "CO-OP.EXE", "EXPLORER.EXE",
                                                     "WINWORD.EXE", "メモ帳.EXE"}));
}

TEST_F(ListView, InsertReturnsTheSortedIndexAndStartsTheItemDataAtThePosition) {
  HWND list = MakeList();
  EXPECT_EQ(InsertListItem(list, 0, Wide("MIDDLE.EXE").c_str()), 0);
  EXPECT_EQ(InsertListItem(list, 0, Wide("ZEBRA.EXE").c_str()), 1);
  EXPECT_EQ(InsertListItem(list, 0, Wide("APPLE.EXE").c_str()), 0);
  EXPECT_EQ(InsertListItem(list, 0, Wide("orange.exe").c_str()), 2);
  for (int row = 0; row < Count(list); ++row) EXPECT_EQ(GetListItemData(list, row), 0);
  SetListItemData(list, 2, 7);
  EXPECT_EQ(GetListItemData(list, 2), 7);
  EXPECT_EQ(Text(list, 2), "orange.exe");
  // Later rows move the data along with their row.
  InsertListItem(list, 0, Wide("AARDVARK.EXE").c_str());
  EXPECT_EQ(GetListItemData(list, 3), 7);
}

TEST_F(ListView, UnsortedListInsertsAtThePositionAndAppendsBeyondTheEnd) {
  HWND list = MakeList(LVS_REPORT);
  EXPECT_EQ(InsertListItem(list, 0, Wide("B").c_str()), 0);
  EXPECT_EQ(InsertListItem(list, 0, Wide("A").c_str()), 0);
  EXPECT_EQ(InsertListItem(list, 9, Wide("C").c_str()), 2);
  EXPECT_EQ(Column0(list), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(GetListItemData(list, 2), 9);
}

TEST_F(ListView, SortedListRefusesCallbackTextAndEveryListRefusesSubItems) {
  HWND list = MakeList();
  LVITEMA item{};
  item.mask = LVIF_TEXT;
  item.pszText = LPSTR_TEXTCALLBACKA;
  EXPECT_EQ(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)), -1);
  item.pszText = const_cast<LPSTR>("A.EXE");
  item.iSubItem = 1;
  EXPECT_EQ(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)), -1);
  EXPECT_EQ(Count(list), 0);
}

TEST_F(ListView, SubItemTextsLiveUnderTheirColumnsAndAreReadBackCutToTheBuffer) {
  HWND list = MakeList();
  const int row = InsertListItem(list, 0, Wide("NOTEPAD.EXE").c_str());
  LVITEMA item{};
  item.iSubItem = 1;
  item.pszText = const_cast<LPSTR>("x");
  EXPECT_FALSE(SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)))
      << "no column 1 yet";
  for (int k = 0; k < 2; ++k) {
    LVCOLUMNA column{};
    column.mask = LVCF_WIDTH | LVCF_SUBITEM;
    column.cx = 100;
    column.iSubItem = k;
    EXPECT_EQ(SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(k), reinterpret_cast<LPARAM>(&column)), k);
  }
  SetListSubItemText(list, row, 1, u"定義3:名称未定義");
  EXPECT_EQ(Text(list, row, 1), "定義3:名称未定義");
  EXPECT_EQ(Text(list, row, 0), "NOTEPAD.EXE") << "the module text stays";

  // The message copies whole characters while they fit and adds the terminator only if there
  // is room: "定義" fills four bytes, and three take "定" and the terminator.
  char four[4] = {'z', 'z', 'z', 'z'};
  item.pszText = four;
  item.cchTextMax = sizeof four;
  EXPECT_EQ(SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)), 4);
  EXPECT_EQ(std::string(four, 4), "定義");
  char three[3] = {'z', 'z', 'z'};
  item.pszText = three;
  item.cchTextMax = sizeof three;
  EXPECT_EQ(SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)), 2);
  EXPECT_STREQ(three, "定");
  // The list operation always ends the text inside the buffer.
  WCHAR small[5] = {'z', 'z', 'z', 'z', 'z'};
  GetListItemText(list, row, 0, small, 5);
  EXPECT_EQ(std::u16string(small), u"NOTE");
  // A callback text and a null text are both accepted; neither is a string to copy.
  for (LPSTR text : {LPSTR_TEXTCALLBACKA, static_cast<LPSTR>(nullptr)}) {
    item.pszText = text;
    EXPECT_TRUE(SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)));
  }
}

TEST_F(ListView, FindMatchesTheWholeTextIgnoringCaseFromTheFirstRow) {
  HWND list = MakeList();
  for (const char* text : {"notepad.exe", "NOTEPAD.EXE.BAK", "PAINT.EXE"}) InsertListItem(list, 0, Wide(text).c_str());
  EXPECT_EQ(FindListItem(list, u"NOTEPAD.EXE"), 0);
  EXPECT_EQ(FindListItem(list, u"Paint.Exe"), 2);
  EXPECT_EQ(FindListItem(list, u"NOTEPAD"), -1) << "a prefix is no match";
  EXPECT_EQ(FindListItem(list, u"CALC.EXE"), -1);
}

TEST_F(ListView, OneRowHasTheFocusAndItFollowsItsRow) {
  HWND list = MakeList();
  for (const char* text : {"B.EXE", "C.EXE", "D.EXE"}) InsertListItem(list, 0, Wide(text).c_str());
  EXPECT_EQ(GetFocusedListItem(list), -1);

  // A selection without the focus is not the focused row.
  LVITEMA state{};
  state.state = LVIS_SELECTED;
  state.stateMask = LVIS_SELECTED;
  SendMessageA(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
  EXPECT_EQ(GetFocusedListItem(list), -1);

  Focus(list, 1);
  EXPECT_EQ(GetFocusedListItem(list), 1);
  Focus(list, 2);
  EXPECT_EQ(GetFocusedListItem(list), 2);
  EXPECT_EQ(SendMessageA(list, LVM_GETITEMSTATE, 1, LVIS_FOCUSED | LVIS_SELECTED), 0)
      << "one focused row, and one selected row in a single-selection list";
  EXPECT_EQ(SendMessageA(list, LVM_GETITEMSTATE, 0, LVIS_SELECTED), 0);

  InsertListItem(list, 0, Wide("A.EXE").c_str());
  EXPECT_EQ(GetFocusedListItem(list), 3);
  EXPECT_EQ(Text(list, 3), "D.EXE");
}

TEST_F(ListView, ExtendedStylesChangeOnlyUnderTheMask) {
  HWND list = MakeList();
  EXPECT_EQ(SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_GRIDLINES), 0);
  EXPECT_EQ(SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, static_cast<LPARAM>(-1)),
            LVS_EX_GRIDLINES);
  EXPECT_EQ(SendMessageA(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0), LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_GRIDLINES, 0);
  EXPECT_EQ(SendMessageA(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0), LVS_EX_FULLROWSELECT);
}

}  // namespace
