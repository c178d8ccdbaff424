// The association dialog's template as the module holds it, against its table: every control's
// id, class, text, position, size and style, in template order, which is the tab order.
#include <vector>

#include "resources/association_dialog_ids.h"
#include "resources/resource.h"
#include "scene.h"

namespace {

struct Control {
  int id;
  const char* cls;
  const char* text;
  int x, y, cx, cy;
  DWORD style;  // beyond WS_CHILD | WS_VISIBLE, which every control has
};

const std::vector<Control> kControls = {
    {-1, "STATIC", "アプリケーション一覧(&L)：", 4, 8, 76, 8, WS_GROUP},
    {IDC_APPLIST, "SYSLISTVIEW32", "", 4, 20, 309, 200,
     WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SORTASCENDING | LVS_NOSORTHEADER},
    {IDC_DEFLIST, "COMBOBOX", "", 84, 226, 172, 92, CBS_DROPDOWNLIST | WS_VSCROLL | WS_GROUP | WS_TABSTOP},
    {-1, "STATIC", "割り当てるキー定義(&D)：", 4, 228, 76, 8, WS_GROUP},
    {IDC_ASSIGN, "BUTTON", "割当て(&A)", 264, 224, 48, 16, BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP},
    {IDOK, "BUTTON", "OK", 4, 248, 48, 16, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
    {IDCANCEL, "BUTTON", "ｷｬﾝｾﾙ", 56, 248, 48, 16, BS_PUSHBUTTON | WS_TABSTOP},
};

using AssociationTemplate = scene::SimTest;

TEST_F(AssociationTemplate, MatchesItsTable) {
  const auto t = sim::DialogTemplateOf(IDD_ASSOCIATE);
  ASSERT_TRUE(t.has_value());
  EXPECT_EQ(t->style, static_cast<DWORD>(WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_SETFONT))
      << "no system menu, so no close box";
  EXPECT_EQ(t->cx, 317);
  EXPECT_EQ(t->cy, 270);
  EXPECT_EQ(t->caption, "キー定義をアプリに関連付け");
  EXPECT_EQ(t->font, "ＭＳ Ｐゴシック");
  EXPECT_EQ(t->pointSize, 9);
  ASSERT_EQ(t->items.size(), kControls.size());
  for (std::size_t i = 0; i < kControls.size(); ++i) {
    const Control& want = kControls[i];
    const sim::DialogItemInfo& got = t->items[i];
    SCOPED_TRACE(testing::Message() << "control " << i << " (id " << want.id << ")");
    EXPECT_EQ(got.id, want.id);
    EXPECT_EQ(got.cls, want.cls);
    EXPECT_EQ(got.text, want.text);
    EXPECT_EQ((std::vector<int>{got.x, got.y, got.cx, got.cy}), (std::vector<int>{want.x, want.y, want.cx, want.cy}));
    EXPECT_EQ(got.style, static_cast<DWORD>(WS_CHILD | WS_VISIBLE | want.style));
    EXPECT_EQ(got.exStyle, 0u);
  }
}

}  // namespace
