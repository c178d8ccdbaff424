// Conversions between code pages 932 and 1252 and UTF-16, named explicitly so that they hold
// whatever the system's ANSI code page is: the characters each holds, the default character for
// one it lacks, and byte sequences that are no character of it.
#include <cstdio>
#include <cstring>
#include <string>

#include "cases.h"
#include "fact.h"
#include "platform/win.h"

namespace {

// UTF-16 units as hex, four digits each.
std::string Units(const WCHAR* text, int count) {
  std::string out;
  char unit[8];
  for (int k = 0; k < count; ++k) {
    std::snprintf(unit, sizeof unit, "%s%04x", k == 0 ? "" : " ", static_cast<unsigned>(text[k]));
    out += unit;
  }
  return out;
}

void ToWide(const char* name, UINT codePage, const char* bytes, DWORD flags = 0) {
  WCHAR out[32];
  SetLastError(0);
  const int n = MultiByteToWideChar(codePage, flags, bytes, static_cast<int>(std::strlen(bytes)), out, 32);
  Fact(name, "%d [%s] error %lu", n, Units(out, n > 0 ? n : 0).c_str(), static_cast<unsigned long>(n == 0 ? GetLastError() : 0));
}

void ToBytes(const char* name, UINT codePage, const WCHAR* text, int count, DWORD flags = 0) {
  char out[32];
  BOOL usedDefault = FALSE;
  SetLastError(0);
  const int n = WideCharToMultiByte(codePage, flags, text, count, out, sizeof out - 1, nullptr, &usedDefault);
  out[n > 0 ? n : 0] = '\0';
  Fact(name, "%d [%s] default %d error %lu", n, Hex(out), usedDefault ? 1 : 0,
       static_cast<unsigned long>(n == 0 ? GetLastError() : 0));
}

}  // namespace

void CodePageCases() {
  ToWide("codepage.932.to_wide.kanji_and_kana", 932, "\x92\xE8\x8B\x60\xB6\xC5");  // 定義ｶﾅ
  ToWide("codepage.932.to_wide.yen_sign_byte", 932, "\x5C");
  ToWide("codepage.932.to_wide.lead_byte_alone_at_end", 932, "a\x83");
  ToWide("codepage.932.to_wide.invalid_strict", 932, "a\x83", MB_ERR_INVALID_CHARS);
  ToWide("codepage.1252.to_wide.cafe", 1252, "Caf\xE9");
  ToWide("codepage.1252.to_wide.euro_and_quotes", 1252, "\x80\x93\x94");
  ToWide("codepage.1252.to_wide.undefined_byte", 1252, "\x81");

  const WCHAR cafe[] = {'C', 'a', 'f', 0xE9};
  const WCHAR kanji[] = {0x5B9A, 0x7FA9};
  const WCHAR emoji[] = {'a', 0xD83D, 0xDC2D};
  const WCHAR euro[] = {0x20AC};
  ToBytes("codepage.1252.to_bytes.cafe", 1252, cafe, 4, WC_NO_BEST_FIT_CHARS);
  ToBytes("codepage.1252.to_bytes.kanji_lacking", 1252, kanji, 2, WC_NO_BEST_FIT_CHARS);
  ToBytes("codepage.1252.to_bytes.emoji_lacking", 1252, emoji, 3, WC_NO_BEST_FIT_CHARS);
  ToBytes("codepage.1252.to_bytes.euro", 1252, euro, 1, WC_NO_BEST_FIT_CHARS);
  ToBytes("codepage.932.to_bytes.kanji", 932, kanji, 2, WC_NO_BEST_FIT_CHARS);
  ToBytes("codepage.932.to_bytes.e_acute_lacking", 932, cafe, 4, WC_NO_BEST_FIT_CHARS);
  ToBytes("codepage.932.to_bytes.emoji_lacking", 932, emoji, 3, WC_NO_BEST_FIT_CHARS);

  // The sizes asked for without a buffer, and a buffer too small.
  Fact("codepage.932.size_needed", "%d", WideCharToMultiByte(932, 0, kanji, 2, nullptr, 0, nullptr, nullptr));
  char small[3];
  SetLastError(0);
  const int n = WideCharToMultiByte(932, 0, kanji, 2, small, sizeof small, nullptr, nullptr);
  Fact("codepage.932.buffer_too_small", "%d error %lu", n, static_cast<unsigned long>(GetLastError()));
}
