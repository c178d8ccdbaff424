// Reading compiled resource scripts: the .res format and the lookup by type and name.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "resource_table.h"
#include "resources/resource.h"

namespace {

using sim::detail::FindDialogTemplate;
using sim::detail::FindResourceData;
using sim::detail::ParseResFile;

std::vector<BYTE> ReadFile(const char* path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<BYTE> Utf16(const char16_t* text) {
  std::vector<BYTE> bytes;
  for (const char16_t* p = text; *p != 0; ++p) {
    bytes.push_back(static_cast<BYTE>(*p & 0xFF));
    bytes.push_back(static_cast<BYTE>(*p >> 8));
  }
  return bytes;
}

bool Contains(const std::vector<BYTE>& bytes, const std::vector<BYTE>& part) {
  return std::search(bytes.begin(), bytes.end(), part.begin(), part.end()) != bytes.end();
}

DWORD DwordAt(const std::vector<BYTE>& bytes, std::size_t pos) {
  return bytes[pos] | bytes[pos + 1] << 8 | bytes[pos + 2] << 16 |
         static_cast<DWORD>(bytes[pos + 3]) << 24;
}

TEST(ResFile, FindsEachResourceByOrdinalOrStringName) {
  auto table = ParseResFile(ReadFile(TAVIX_SAMPLE_RES_PATH));
  ASSERT_TRUE(table);
  EXPECT_EQ(table->size(), 3u);

  const std::vector<BYTE>* dialog = FindResourceData(*table, RT_DIALOG, MAKEINTRESOURCEA(300));
  ASSERT_NE(dialog, nullptr);
  // A DIALOGEX script gives a DLGTEMPLATEEX: version 1, then the signature 0xFFFF.
  EXPECT_EQ(std::vector<BYTE>(dialog->begin(), dialog->begin() + 4),
            (std::vector<BYTE>{1, 0, 0xFF, 0xFF}));
  EXPECT_TRUE(Contains(*dialog, Utf16(u"名前の設定")));

  // String names are compared without regard to case; "#n" names ordinal n.
  const std::vector<BYTE>* odd = FindResourceData(*table, "mytype", "oDD");
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(*odd, (std::vector<BYTE>{'a', 'b', 'c'}));
  const std::vector<BYTE>* data = FindResourceData(*table, MAKEINTRESOURCEA(10), "#301");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(*data, (std::vector<BYTE>{1, 2, 3, 4}));

  // The language follows the names, DWORD-aligned; each entry starts DWORD-aligned too.
  for (const sim::detail::Resource& r : *table) {
    const bool dialog = r.type == sim::detail::ToResourceId(RT_DIALOG);
    EXPECT_EQ(r.language, dialog ? 0x0409 : 0x0411) << (r.name.isOrdinal ? "" : r.name.text);
  }

  EXPECT_EQ(FindResourceData(*table, RT_DIALOG, MAKEINTRESOURCEA(301)), nullptr);
  EXPECT_EQ(FindResourceData(*table, "MYTYPE", "ODDER"), nullptr);
}

TEST(ResFile, RejectsFilesCutShortOrWithSizesPastTheEnd) {
  const std::vector<BYTE> whole = ReadFile(TAVIX_SAMPLE_RES_PATH);
  ASSERT_TRUE(ParseResFile(whole));
  // windres starts with an empty 32-byte entry; the dialog's entry follows it.
  const std::size_t dialogHeader = DwordAt(whole, 36);
  struct Case {
    const char* what;
    std::size_t keep;
  } cuts[] = {
      {"in the first entry's sizes", 6},
      {"in the dialog's header", 32 + 12},
      {"in the dialog's data", 32 + dialogHeader + 10},
  };
  for (const Case& c : cuts) {
    std::vector<BYTE> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(c.keep));
    EXPECT_FALSE(ParseResFile(cut)) << c.what;
  }
  for (DWORD bad : {DWORD{0xFFFFFFF0}, static_cast<DWORD>(whole.size())}) {
    std::vector<BYTE> wrong = whole;
    wrong[32] = static_cast<BYTE>(bad);
    wrong[33] = static_cast<BYTE>(bad >> 8);
    wrong[34] = static_cast<BYTE>(bad >> 16);
    wrong[35] = static_cast<BYTE>(bad >> 24);
    EXPECT_FALSE(ParseResFile(wrong)) << "data size " << bad;
  }
  auto empty = ParseResFile({});
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
}

TEST(ResFile, OurScriptsDialogsAreFoundWithTheirJapaneseCaptions) {
  struct Case {
    int id;
    const char16_t* caption;
  } dialogs[] = {
      {IDD_SETTINGS, u"マウス入力制御の設定"},
      {IDD_DEFNAME, u"キー定義名称の設定"},
      {IDD_ASSOCIATE, u"キー定義をアプリに関連付け"},
  };
  for (const Case& c : dialogs) {
    const std::vector<BYTE>* dialog = FindDialogTemplate(MAKEINTRESOURCEA(c.id));
    ASSERT_NE(dialog, nullptr) << "dialog " << c.id;
    EXPECT_TRUE(Contains(*dialog, Utf16(c.caption))) << "dialog " << c.id;
  }
  EXPECT_EQ(FindDialogTemplate(MAKEINTRESOURCEA(IDI_APP)), nullptr) << "an icon group's id";
  EXPECT_EQ(FindDialogTemplate("NOSUCH"), nullptr);
}

}  // namespace
