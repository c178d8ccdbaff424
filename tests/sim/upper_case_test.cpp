// CharUpperA on code page 932 text, as the hook upper-cases module and class names: by
// character, the double-byte small letters included; trail bytes are never letters.
#include <string>

#include "scene.h"

namespace {

class UpperCase : public scene::SimTest {};

std::string Upper(std::string text) {
  CharUpperA(text.data());
  return text;
}

TEST_F(UpperCase, TextIsUpperCasedByCharacter) {
  struct Case {
    const char* what;
    const char* text;
    const char* upper;
  };
  const Case cases[] = {
      {"ASCII", "probe.exe", "PROBE.EXE"},
      {"a trail byte like 'a' stays", "\x83\x61z", "\x83\x61Z"},
      {"half-width katakana have no case", "\xB1\xB2" "abc", "\xB1\xB2" "ABC"},
      {"full-width a and z", "\x82\x81\x82\x9A", "\x82\x60\x82\x79"},
      {"alpha, beta, omega", "\x83\xBF\x83\xC0\x83\xD6", "\x83\x9F\x83\xA0\x83\xB6"},
      {"Cyrillic a, io, en, o, ya", "\x84\x70\x84\x76\x84\x7E\x84\x80\x84\x91",
       "\x84\x40\x84\x46\x84\x4E\x84\x4F\x84\x60"},
      {"small Roman one and ten, by either code", "\xEE\xEF\xEE\xF8\xFA\x40\xFA\x49",
       "\x87\x54\x87\x5D\x87\x54\x87\x5D"},
      {"a lead byte at the end stays", "a\x83", "A\x83"},
  };
  for (const Case& c : cases) EXPECT_EQ(Upper(c.text), c.upper) << c.what;
  EXPECT_EQ(reinterpret_cast<UINT_PTR>(CharUpperA(reinterpret_cast<LPSTR>(static_cast<UINT_PTR>('q')))), UINT_PTR{'Q'})
      << "a single character by value";
}

}  // namespace
