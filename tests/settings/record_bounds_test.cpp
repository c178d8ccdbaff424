// The bounds on fields any program can write: every value, however odd, stays inside the record.
#include "settings/record_bounds.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

namespace {

TEST(RecordBounds, AppCountAndDefinitionIndex) {
  struct Case {
    LONG value;
    int appCount;
    int definitionIndex;
  } cases[] = {
      {0, 0, 0},
      {9, 9, 9},
      {10, 10, 0},
      {64, 64, 0},
      {65, 64, 0},
      {-1, 0, 0},
      {INT_MIN, 0, 0},
      {INT_MAX, 64, 0},
  };
  for (const Case& c : cases) {
    SharedSettings settings{};
    settings.AppCount = c.value;
    EXPECT_EQ(BoundedAppCount(settings), c.appCount) << c.value;
    EXPECT_EQ(BoundedDefinitionIndex(c.value), c.definitionIndex) << c.value;
  }
}

TEST(RecordBounds, TextFieldStopsAtItsTerminatorOrItsLimit) {
  struct Case {
    std::string field;  // what the field's bytes hold; past them, more 'z' without a terminator
    std::size_t limit;
    std::string copy;
  } cases[] = {
      {std::string("abc\0", 4), 8, "abc"},
      {std::string("\0", 1), 8, ""},
      {"abcdefgh", 8, "abcdefgh"},  // no terminator within the limit
      {"abcdefghij", 4, "abcd"},
  };
  for (const Case& c : cases) {
    char field[16];
    std::memset(field, 'z', sizeof field);
    std::memcpy(field, c.field.data(), c.field.size());
    char copy[17];
    std::memset(copy, '#', sizeof copy);
    EXPECT_EQ(CopyTextField(field, c.limit, copy), c.copy.size()) << c.copy;
    EXPECT_EQ(std::string(copy), c.copy);
  }
}

}  // namespace
