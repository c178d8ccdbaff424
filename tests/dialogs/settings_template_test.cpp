// The two templates of the settings dialog and the name dialog, as the module holds them,
// against their tables: every control's id, kind, text, position, size and marks, in order.
#include <string>
#include <vector>

#include "resources/resource.h"
#include "resources/settings_dialog_ids.h"
#include "scene.h"

namespace {

enum Kind { CheckBox, Radio, Static, Combo, Push, DefaultPush, GroupBox, Edit };
enum Marks { None = 0, Group = 1, Tab = 2, GroupTab = 3 };

struct Row {
  int id;
  Kind kind;
  Marks marks;
  const char* text;
  int x, y, cx, cy;
};

const char* ClassOf(Kind kind) {
  switch (kind) {
    case Static: return "STATIC";
    case Combo: return "COMBOBOX";
    case Edit: return "EDIT";
    default: return "BUTTON";
  }
}

DWORD StyleOf(Kind kind) {
  switch (kind) {
    case CheckBox: return BS_AUTOCHECKBOX;
    case Radio: return BS_AUTORADIOBUTTON;
    case Static: return SS_LEFT;
    case Combo: return CBS_DROPDOWNLIST | WS_VSCROLL;
    case Push: return BS_PUSHBUTTON;
    case DefaultPush: return BS_DEFPUSHBUTTON;
    case GroupBox: return BS_GROUPBOX;
    case Edit: return ES_LEFT | ES_AUTOHSCROLL | WS_BORDER;
  }
  return 0;
}

const std::vector<Row> kSettingsRows = {
    {IDC_XSWAP, CheckBox, Tab, "第4ボタンと第5ボタンを入れ替える(&X)", 4, 8, 184, 8},
    {IDC_WHEELEXT, CheckBox, Tab, "ホイールボタンの押し回しで第4ボタン／第5ボタンを発行(&P)", 4, 22, 184, 8},
    {IDC_VWHEEL, CheckBox, GroupTab, "仮想ホイール機能を使用する(&E)", 4, 36, 188, 8},
    {-1, Static, Group, "機能を発動させるボタン：", 16, 50, 76, 8},
    {IDC_BTN4, Radio, GroupTab, "第4ボタン(&4)", 100, 50, 48, 9},
    {IDC_BTN5, Radio, None, "第5ボタン(&5)", 152, 50, 48, 8},
    {-1, Static, Group, "定義選択(&S)：", 4, 72, 44, 8},
    {IDC_DEFLIST, Combo, Tab, "", 48, 70, 128, 92},
    {IDC_RENAME, Push, GroupTab, "名前の設定(&R)", 180, 70, 56, 16},
    {-1, GroupBox, None, "定義の設定", 4, 90, 232, 176},
    {-1, GroupBox, None, "仮想ホイール機能の詳細設定", 12, 102, 216, 96},
    {-1, Static, Group, "ホイール1ノッチに変換するマウス移動量(&O)：", 20, 116, 132, 8},
    {IDC_NOTCHPIX, Combo, Tab, "", 152, 114, 28, 104},
    {-1, Static, Group, "Pixel", 184, 116, 16, 8},
    {-1, Static, Group, "ホイール1ノッチあたりのスクロール量(&S)：", 20, 132, 124, 8},
    {IDC_WHEELDELTA, Combo, Tab, "", 152, 130, 44, 92},
    {IDC_HWHEEL, CheckBox, GroupTab, "水平ホイールメッセージを発行する(&H)", 20, 146, 124, 8},
    {IDC_HFIRST, Radio, GroupTab, "最初に検知した方向のみ発行する(&F)", 28, 158, 120, 8},
    {IDC_HBOTH, Radio, None, "垂直／水平方向を同時に発行する(&R)", 28, 170, 124, 8},
    {IDC_HSWITCH, Radio, None, "一定量動かした時に方向を切り替える(&C)", 28, 182, 132, 8},
    {-1, Static, Group, "&Notch", 192, 182, 20, 8},
    {IDC_NOTCHCNT, Combo, Tab, "", 160, 180, 28, 92},
    {IDC_REVERSEV, CheckBox, GroupTab, "垂直ホイールを反転する(&V)", 12, 206, 168, 8},
    {IDC_REVERSEH, CheckBox, GroupTab, "水平ホイールを反転する(&I)", 12, 220, 168, 8},
    {IDC_VSCROLL, CheckBox, GroupTab, "垂直ホイールでスクロールのメッセージを発行する(&T)", 12, 234, 168, 8},
    {IDC_HSCROLL, CheckBox, GroupTab, "水平ホイールでスクロールのメッセージを発行する(&L)", 12, 248, 168, 8},
    {IDC_EDIT, Push, GroupTab, "編集(&U)", 196, 242, 36, 16},
    {IDOK, DefaultPush, GroupTab, "OK", 4, 274, 48, 16},
    {IDCANCEL, Push, Tab, "ｷｬﾝｾﾙ", 56, 274, 48, 16},
};

const std::vector<Row> kNameRows = {
    {-1, Static, Group, "定義名称(&N)：", 4, 10, 40, 8},
    {IDC_DEFNAME, Edit, Tab, "", 48, 8, 140, 12},
    {IDOK, DefaultPush, GroupTab, "OK", 4, 28, 48, 16},
    {IDCANCEL, Push, Tab, "ｷｬﾝｾﾙ", 56, 28, 48, 16},
};

void ExpectItems(const std::vector<sim::DialogItemInfo>& items, const std::vector<Row>& rows) {
  ASSERT_EQ(items.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    const sim::DialogItemInfo& item = items[i];
    SCOPED_TRACE("control " + std::to_string(i) + " (id " + std::to_string(row.id) + ")");
    EXPECT_EQ(item.id, row.id);
    EXPECT_EQ(item.cls, ClassOf(row.kind));
    EXPECT_EQ(item.text, row.text);
    EXPECT_EQ((std::vector<int>{item.x, item.y, item.cx, item.cy}), (std::vector<int>{row.x, row.y, row.cx, row.cy}));
    const DWORD marks = ((row.marks & Group) ? WS_GROUP : 0) | ((row.marks & Tab) ? WS_TABSTOP : 0);
    EXPECT_EQ(item.style, WS_CHILD | WS_VISIBLE | StyleOf(row.kind) | marks) << std::hex << item.style;
    EXPECT_EQ(item.exStyle, 0u);
  }
}

using Templates = scene::SimTest;

TEST_F(Templates, SettingsDialogIsAsTabled) {
  const auto t = sim::DialogTemplateOf(IDD_SETTINGS);
  ASSERT_TRUE(t.has_value());
  EXPECT_EQ(t->caption, "マウス入力制御の設定");
  EXPECT_EQ((std::vector<int>{t->cx, t->cy}), (std::vector<int>{239, 298}));
  EXPECT_EQ(t->pointSize, 9);
  EXPECT_EQ(t->font, "ＭＳ Ｐゴシック");
  // No system menu, and not visible until the dialog manager shows it.
  EXPECT_EQ(t->style, static_cast<DWORD>(WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT)) << std::hex << t->style;
  ExpectItems(t->items, kSettingsRows);
}

TEST_F(Templates, NameDialogIsAsTabled) {
  const auto t = sim::DialogTemplateOf(IDD_DEFNAME);
  ASSERT_TRUE(t.has_value());
  EXPECT_EQ(t->caption, "キー定義名称の設定");
  EXPECT_EQ((std::vector<int>{t->cx, t->cy}), (std::vector<int>{194, 50}));
  EXPECT_EQ(t->pointSize, 9);
  EXPECT_EQ(t->font, "ＭＳ Ｐゴシック");
  EXPECT_EQ(t->style, static_cast<DWORD>(WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_SETFONT))
      << std::hex << t->style;
  ExpectItems(t->items, kNameRows);
}

}  // namespace
