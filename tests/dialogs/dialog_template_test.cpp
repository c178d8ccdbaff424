// Every dialog template the module holds, against the table the Wine suite lays the open dialogs
// against too (tests/data/dialog_templates.tsv): the dialog's caption, size, font and style, and
// every control's id, class, text, position, size and style, in template order, which is the tab order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "dialogs/ui_text.h"
#include "resources/resource.h"
#include "resources/string_ids.h"
#include "scene.h"

namespace {

constexpr char TABLE_PATH[] = TAVIX_TEST_DATA_DIR "/dialog_templates.tsv";

// The flags the table names, by the names the resource scripts give them.
const std::map<std::string, DWORD> STYLE_FLAGS = {
    {"WS_POPUP", WS_POPUP},
    {"WS_VISIBLE", WS_VISIBLE},
    {"WS_CAPTION", WS_CAPTION},
    {"WS_BORDER", WS_BORDER},
    {"WS_VSCROLL", WS_VSCROLL},
    {"WS_GROUP", WS_GROUP},
    {"WS_TABSTOP", WS_TABSTOP},
    {"DS_MODALFRAME", DS_MODALFRAME},
    {"DS_SETFONT", DS_SETFONT},
    {"BS_PUSHBUTTON", BS_PUSHBUTTON},
    {"BS_DEFPUSHBUTTON", BS_DEFPUSHBUTTON},
    {"BS_AUTOCHECKBOX", BS_AUTOCHECKBOX},
    {"BS_AUTORADIOBUTTON", BS_AUTORADIOBUTTON},
    {"BS_GROUPBOX", BS_GROUPBOX},
    {"SS_LEFT", SS_LEFT},
    {"CBS_DROPDOWNLIST", CBS_DROPDOWNLIST},
    {"ES_LEFT", ES_LEFT},
    {"ES_AUTOHSCROLL", ES_AUTOHSCROLL},
    {"LVS_REPORT", LVS_REPORT},
    {"LVS_SINGLESEL", LVS_SINGLESEL},
    {"LVS_SHOWSELALWAYS", LVS_SHOWSELALWAYS},
    {"LVS_SORTASCENDING", LVS_SORTASCENDING},
    {"LVS_NOSORTHEADER", LVS_NOSORTHEADER},
};

struct ControlRow {
  std::string name;  // the id's macro, which tests/wine/setting_table.py checks against the headers
  int id;
  std::string cls, text;
  int x, y, cx, cy;
  DWORD style;  // beyond WS_CHILD | WS_VISIBLE, which every control has
};

struct DialogRow {
  std::string name;
  int id;
  std::string caption;
  int cx, cy;
  std::string font;
  int pointSize;
  DWORD style;
  std::vector<ControlRow> controls;
};

DWORD StyleOf(const std::string& names) {
  DWORD style = 0;
  std::size_t start = 0;
  while (start <= names.size()) {
    const std::size_t end = std::min(names.find('|', start), names.size());
    const std::string name = names.substr(start, end - start);
    const auto found = STYLE_FLAGS.find(name);
    if (found == STYLE_FLAGS.end()) {
      ADD_FAILURE() << "unknown style flag " << name;
    } else {
      style |= found->second;
    }
    start = end + 1;
  }
  return style;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
    fields.push_back(line.substr(start, tab - start));
  }
  fields.push_back(line.substr(start));
  return fields;
}

std::vector<DialogRow> ReadTable() {
  std::ifstream file(TABLE_PATH);
  EXPECT_TRUE(file.is_open()) << TABLE_PATH;
  std::vector<DialogRow> dialogs;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> f = Fields(line);
    if (f[0] == "dialog" && f.size() == 9) {
      dialogs.push_back({f[1], std::stoi(f[2]), f[3], std::stoi(f[4]), std::stoi(f[5]), f[6],
                         std::stoi(f[7]), StyleOf(f[8]), {}});
    } else if (f[0] == "control" && f.size() == 10 && !dialogs.empty()) {
      dialogs.back().controls.push_back({f[1], std::stoi(f[2]), f[3], f[4], std::stoi(f[5]), std::stoi(f[6]),
                                         std::stoi(f[7]), std::stoi(f[8]), StyleOf(f[9])});
    } else {
      ADD_FAILURE() << "a line of " << TABLE_PATH << " that is neither a dialog nor a control: " << line;
    }
  }
  return dialogs;
}

// Class names compare without regard to case; the compiled template holds them in capitals.
std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

constexpr WORD JAPANESE = 0x0411;
constexpr WORD ENGLISH = 0x0409;

class DialogTemplate : public scene::SimTest, public testing::WithParamInterface<int> {};

TEST_P(DialogTemplate, IsAsTabled) {
  const std::vector<DialogRow> table = ReadTable();
  ASSERT_EQ(std::count_if(table.begin(), table.end(), [](const DialogRow& d) { return d.id == GetParam(); }), 1)
      << "dialog " << GetParam() << " tabled once";
  const DialogRow& want = *std::find_if(table.begin(), table.end(), [](const DialogRow& d) { return d.id == GetParam(); });
  SCOPED_TRACE(want.name);

  const auto t = sim::DialogTemplateOf(GetParam(), JAPANESE);
  ASSERT_TRUE(t.has_value());
  EXPECT_EQ(t->caption, want.caption);
  EXPECT_EQ((std::vector<int>{t->cx, t->cy}), (std::vector<int>{want.cx, want.cy}));
  EXPECT_EQ(t->font, want.font);
  EXPECT_EQ(t->pointSize, want.pointSize);
  EXPECT_EQ(t->style, want.style) << std::hex << t->style;
  ASSERT_EQ(t->items.size(), want.controls.size());
  for (std::size_t i = 0; i < want.controls.size(); ++i) {
    const ControlRow& row = want.controls[i];
    const sim::DialogItemInfo& item = t->items[i];
    SCOPED_TRACE(testing::Message() << "control " << i << " " << row.name << " (id " << row.id << ")");
    EXPECT_EQ(item.id, row.id);
    EXPECT_EQ(item.cls, Upper(row.cls));
    EXPECT_EQ(item.text, row.text);
    EXPECT_EQ((std::vector<int>{item.x, item.y, item.cx, item.cy}), (std::vector<int>{row.x, row.y, row.cx, row.cy}));
    EXPECT_EQ(item.style, WS_CHILD | WS_VISIBLE | row.style) << std::hex << item.style;
    EXPECT_EQ(item.exStyle, 0u);
  }
}

// The English template is the Japanese one laid out anew: the same controls with the same ids,
// classes and styles in the same (tab) order, every text there, in the system's dialog font, and
// every control inside the dialog.
TEST_P(DialogTemplate, TheEnglishOneHasTheJapaneseControlsInTheSystemsFont) {
  const auto ja = sim::DialogTemplateOf(GetParam(), JAPANESE);
  const auto en = sim::DialogTemplateOf(GetParam(), ENGLISH);
  ASSERT_TRUE(ja.has_value());
  ASSERT_TRUE(en.has_value());
  EXPECT_EQ(en->font, "MS Shell Dlg 2");
  EXPECT_EQ(en->pointSize, 8);
  EXPECT_EQ(en->style, ja->style);
  EXPECT_FALSE(en->caption.empty());
  ASSERT_EQ(en->items.size(), ja->items.size());
  for (std::size_t i = 0; i < ja->items.size(); ++i) {
    const sim::DialogItemInfo& e = en->items[i];
    const sim::DialogItemInfo& j = ja->items[i];
    SCOPED_TRACE(testing::Message() << "control " << i << " (id " << j.id << ")");
    EXPECT_EQ(e.id, j.id);
    EXPECT_EQ(e.cls, j.cls);
    EXPECT_EQ(e.style, j.style) << std::hex << e.style;
    EXPECT_EQ(e.text.empty(), j.text.empty()) << e.text;
    EXPECT_GE(e.x, 0);
    EXPECT_GE(e.y, 0);
    EXPECT_LE(e.x + e.cx, en->cx);
    // A combo box's height is its dropped-down list's, which may reach past the dialog.
    if (e.cls != "COMBOBOX") {
      EXPECT_LE(e.y + e.cy, en->cy);
    }
  }
}

// The letter after a single '&', lower case; 0 for a text without one.
char Mnemonic(const std::string& text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] != '&') return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
    ++i;
  }
  return 0;
}

// In the English dialog Alt with a letter reaches one control only: no two texts share a
// mnemonic, the edit button's other text (its apply state) among them.
TEST_P(DialogTemplate, EachEnglishMnemonicIsItsOwn) {
  const auto en = sim::DialogTemplateOf(GetParam(), ENGLISH);
  ASSERT_TRUE(en.has_value());
  std::vector<std::string> texts;
  for (const sim::DialogItemInfo& item : en->items) texts.push_back(item.text);
  if (GetParam() == IDD_SETTINGS) {
    UseUiLanguage(GetModuleHandleA(nullptr), ENGLISH);
    texts.push_back(sim::Utf8(LoadUiText(IDS_EDIT_APPLY).text));
  }
  std::map<char, std::string> owner;
  for (const std::string& text : texts) {
    const char letter = Mnemonic(text);
    if (letter == 0) continue;
    const auto [at, fresh] = owner.emplace(letter, text);
    EXPECT_TRUE(fresh) << "'" << letter << "' of \"" << text << "\" is \"" << at->second << "\"'s too";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, DialogTemplate, testing::Values(IDD_SETTINGS, IDD_DEFNAME, IDD_ASSOCIATE),
                         [](const testing::TestParamInfo<int>& info) {
                           switch (info.param) {
                             case IDD_SETTINGS: return "Settings";
                             case IDD_DEFNAME: return "Name";
                             default: return "Association";
                           }
                         });

}  // namespace
