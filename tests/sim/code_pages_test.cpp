// The sim's code pages and languages against the documented behaviour: UTF-8's replacement of
// what is no character, the errors of the conversions, the A functions reading their bytes in
// the system's ANSI code page, and resources found by language. (Code pages 932 and 1252 are
// compared with Wine by the conformance program.)
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "scene.h"

namespace {

class CodePages : public scene::SimTest {};

std::u16string Wide(UINT codePage, const std::string& bytes, DWORD flags = 0, DWORD* error = nullptr) {
  WCHAR out[64];
  SetLastError(0);
  const int n = MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int>(bytes.size()), out, 64);
  if (error != nullptr) *error = n == 0 ? GetLastError() : 0;
  return std::u16string(out, n > 0 ? n : 0);
}

TEST_F(CodePages, Utf8ReplacesEachBrokenPartOfACharacterWithOneReplacementCharacter) {
  struct Case {
    const char* what;
    std::string bytes;
    std::u16string text;
  } cases[] = {
      {"ASCII and kanji", "a\xE5\xAE\x9A", u"a定"},
      {"a character beyond the basic plane, as a surrogate pair", "\xF0\x9F\x90\xAD", u"\U0001F42D"},
      {"a lone continuation byte", "a\x80z", u"a\uFFFDz"},
      {"a lead byte cut short, then ASCII", "\xE5\xAEz", u"\uFFFDz"},
      {"code page 932 bytes", "\x92\xE8\x8B\x60", u"\uFFFD\uFFFD`"},
      {"an overlong form", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"an encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(Wide(CP_UTF8, c.bytes), c.text) << c.what;
  DWORD error = 0;
  EXPECT_EQ(Wide(CP_UTF8, "a\x80", MB_ERR_INVALID_CHARS, &error), u"");
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
}

TEST_F(CodePages, ConversionsFailAsDocumented) {
  const WCHAR text[] = u"ab";
  char out[4];
  BOOL used = FALSE;
  struct Case {
    const char* what;
    std::function<int()> call;
    DWORD error;
  } cases[] = {
      // UTF-8 holds every character: it takes no default character and no question about one.
      {"UTF-8 with a default character", [&] { return WideCharToMultiByte(CP_UTF8, 0, text, 2, out, 4, "?", nullptr); },
       ERROR_INVALID_PARAMETER},
      {"UTF-8 asked whether a default was used",
       [&] { return WideCharToMultiByte(CP_UTF8, 0, text, 2, out, 4, nullptr, &used); }, ERROR_INVALID_PARAMETER},
      {"UTF-8 with a best-fit flag",
       [&] { return WideCharToMultiByte(CP_UTF8, WC_NO_BEST_FIT_CHARS, text, 2, out, 4, nullptr, nullptr); },
       ERROR_INVALID_FLAGS},
      {"a buffer too small", [&] { return WideCharToMultiByte(1252, 0, text, 2, out, 1, nullptr, nullptr); },
       ERROR_INSUFFICIENT_BUFFER},
      {"an empty input", [] { return MultiByteToWideChar(932, 0, "a", 0, nullptr, 0); }, ERROR_INVALID_PARAMETER},
  };
  for (const Case& c : cases) {
    SetLastError(0);
    EXPECT_EQ(c.call(), 0) << c.what;
    EXPECT_EQ(GetLastError(), c.error) << c.what;
  }
  // -1: the text and its terminator.
  EXPECT_EQ(WideCharToMultiByte(1252, 0, text, -1, nullptr, 0, nullptr, nullptr), 3);
}

// Code page 932's bytes shown through an A function on a Western system: what the users
// saw, and what Wine shows, measured.
TEST_F(CodePages, AnAFunctionReadsItsBytesInTheSystemsCodePage) {
  const char* settings = "\x83\x7D\x83\x45\x83\x58";  // マウス in code page 932
  sim::SetAnsiCodePage(1252);
  HMENU menu = CreatePopupMenu();
  InsertMenuA(menu, 0, MF_BYPOSITION | MF_STRING, 1, settings);
  InsertMenuW(menu, 1, MF_BYPOSITION | MF_STRING, 2, u"マウス");
  ASSERT_EQ(sim::MenuItems(menu).size(), 2u);
  EXPECT_EQ(sim::MenuItems(menu)[0].text, u"\u0192}\u0192E\u0192X");
  EXPECT_EQ(sim::MenuItems(menu)[1].text, u"マウス");
  char back[16];
  GetMenuStringA(menu, 2, back, sizeof back, MF_BYCOMMAND);
  EXPECT_STREQ(back, "???") << "a character 1252 lacks comes back as '?'";
  EXPECT_EQ(GetACP(), 1252u);
  sim::Reset();
  EXPECT_EQ(GetACP(), 932u) << "a fresh world is Japanese";
}

// The A functions give '?' for a path character the code page lacks; the W ones give it whole.
TEST_F(CodePages, TheModulesPathInEachFunction) {
  sim::SetAnsiCodePage(1252);
  sim::SetModuleFileName(sim::Utf8(u"C:\\設定\\Tavix.exe"));
  char ansi[MAX_PATH];
  WCHAR wide[MAX_PATH];
  EXPECT_EQ(GetModuleFileNameA(nullptr, ansi, MAX_PATH), 15u);
  EXPECT_STREQ(ansi, "C:\\??\\Tavix.exe");
  EXPECT_EQ(GetModuleFileNameW(nullptr, wide, MAX_PATH), 15u);
  EXPECT_EQ(std::u16string(wide), u"C:\\設定\\Tavix.exe");
  EXPECT_EQ(GetFileAttributesA("C:\\??"), INVALID_FILE_ATTRIBUTES) << "such a path names no file";
  EXPECT_NE(GetFileAttributesW(u"C:\\設定"), INVALID_FILE_ATTRIBUTES);
}

// Resources by language, as FindResourceEx finds them: exactly the language asked for, and for a
// neutral one the user's UI language first.
TEST_F(CodePages, ResourcesAreFoundByLanguage) {
  HMODULE module = GetModuleHandleA(nullptr);
  const auto dialog = reinterpret_cast<LPCWSTR>(RT_DIALOG);
  const auto found = [&](WORD language) { return FindResourceExW(module, dialog, MAKEINTRESOURCEW(207), language); };
  HRSRC japanese = found(0x0411), english = found(0x0409);
  ASSERT_NE(japanese, nullptr);
  ASSERT_NE(english, nullptr);
  EXPECT_NE(japanese, english);
  SetLastError(0);
  EXPECT_EQ(found(0x0407), nullptr) << "no German: no fallback of the loader's own";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_LANG_NOT_FOUND));
  EXPECT_EQ(found(MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL)), japanese);
  sim::SetUserUILanguage(0x0409);
  EXPECT_EQ(GetUserDefaultUILanguage(), 0x0409);
  EXPECT_EQ(found(MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL)), english);
  SetLastError(0);
  EXPECT_EQ(FindResourceExW(module, dialog, MAKEINTRESOURCEW(999), 0x0409), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  EXPECT_GT(SizeofResource(module, english), 0u);
  EXPECT_NE(LockResource(LoadResource(module, english)), nullptr);
}

}  // namespace
