// The code pages the sim knows: 932 (Japanese), 1252 (Western) and 65001 (UTF-8), one of them
// the system's ANSI code page (sim::SetAnsiCodePage, 932 unless set). The A functions convert
// with it at their boundary; the W functions take UTF-16 as it is. Best-fit mappings are not
// modelled: a character the code page lacks becomes the default character, as
// WC_NO_BEST_FIT_CHARS asks for.
#include <iconv.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "world.h"

using namespace sim::detail;

namespace {

constexpr char16_t REPLACEMENT = 0xFFFD;
// Code page 932's default Unicode character, which Windows gives for a byte sequence it has no
// character for ("・").
constexpr char16_t DEFAULT_932 = 0x30FB;

UINT g_ansiCodePage = 932;

const bool RESET_HOOKED = [] {
  OnReset([] { g_ansiCodePage = 932; });
  return true;
}();

// Code page 1252's bytes 0x80..0x9F; the five it leaves undefined map to the C1 control of the
// same value, as Windows' table does. Every other byte is the character of the same value.
constexpr char16_t CP1252_HIGH[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool IsLead932(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool IsTrail932(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// One character of code page 932 through glibc's table of it (Microsoft's variant).
std::optional<char16_t> Decode932(const char* bytes, std::size_t size) {
  iconv_t cd = iconv_open("UTF-16LE", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  char in[2];
  std::memcpy(in, bytes, size);
  char out[4];
  char* inPtr = in;
  char* outPtr = out;
  std::size_t inLeft = size, outLeft = sizeof out;
  const bool ok = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) && outLeft == 2;
  iconv_close(cd);
  if (!ok) return std::nullopt;
  return static_cast<char16_t>(static_cast<unsigned char>(out[0]) | static_cast<unsigned char>(out[1]) << 8);
}

std::optional<std::string> Encode932(char16_t c) {
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  iconv_t cd = iconv_open("CP932", "UTF-16LE");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  char in[2] = {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  char out[4];
  char* inPtr = in;
  char* outPtr = out;
  std::size_t inLeft = 2, outLeft = sizeof out;
  const bool ok = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
  iconv_close(cd);
  if (!ok) return std::nullopt;
  return std::string(out, sizeof out - outLeft);
}

struct Decoded {
  std::u16string text;
  bool clean = true;  // every byte was part of a character of the code page
};

Decoded DecodeUtf8(std::string_view s) {
  Decoded d;
  std::size_t i = 0;
  while (i < s.size()) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    char32_t c = length == 1 ? b : length == 2 ? b & 0x1F : length == 3 ? b & 0x0F : b & 0x07;
    // The bytes that begin a character: a lead byte and the continuation bytes after it.
    int taken = 1;
    while (length != 0 && taken < length && i + taken < s.size() &&
           (static_cast<unsigned char>(s[i + taken]) >> 6) == 2) {
      c = c << 6 | (static_cast<unsigned char>(s[i + taken]) & 0x3F);
      ++taken;
    }
    bool ok = length != 0 && taken == length;
    // Overlong forms, surrogates and values past U+10FFFF are no characters.
    static constexpr char32_t LEAST[] = {0, 0, 0x80, 0x800, 0x10000};
    if (ok && (c < LEAST[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)) ok = false;
    if (!ok) {
      // One replacement for each maximal part of a character, as Unicode recommends and
      // MultiByteToWideChar does since Windows Vista.
      d.text += REPLACEMENT;
      d.clean = false;
      i += static_cast<std::size_t>(taken == length ? 1 : taken);
      continue;
    }
    if (c >= 0x10000) {
      d.text += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      d.text += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      d.text += static_cast<char16_t>(c);
    }
    i += static_cast<std::size_t>(length);
  }
  return d;
}

Decoded Decode(UINT codePage, std::string_view s) {
  Decoded d;
  if (codePage == CP_UTF8) return DecodeUtf8(s);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    if (codePage == 1252) {
      d.text += b >= 0x80 && b < 0xA0 ? CP1252_HIGH[b - 0x80] : static_cast<char16_t>(b);
      continue;
    }
    std::optional<char16_t> c;
    if (IsLead932(b) && i + 1 < s.size() && IsTrail932(static_cast<unsigned char>(s[i + 1]))) {
      c = Decode932(s.data() + i, 2);
      ++i;
    } else if (!IsLead932(b)) {
      c = b < 0x80 ? std::optional<char16_t>(b) : Decode932(s.data() + i, 1);
    }
    if (!c) d.clean = false;
    d.text += c.value_or(DEFAULT_932);
  }
  return d;
}

struct Encoded {
  std::string bytes;
  bool usedDefault = false;
};

Encoded Encode(UINT codePage, std::u16string_view s, char defaultChar) {
  Encoded e;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    const bool high = c >= 0xD800 && c <= 0xDBFF, low = c >= 0xDC00 && c <= 0xDFFF;
    const bool pair = high && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF;
    if (codePage == CP_UTF8) {
      char32_t v = c;
      if (pair) v = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
      else if (high || low) v = REPLACEMENT;
      if (v < 0x80) {
        e.bytes += static_cast<char>(v);
      } else if (v < 0x800) {
        e.bytes += static_cast<char>(0xC0 | v >> 6);
        e.bytes += static_cast<char>(0x80 | (v & 0x3F));
      } else if (v < 0x10000) {
        e.bytes += static_cast<char>(0xE0 | v >> 12);
        e.bytes += static_cast<char>(0x80 | (v >> 6 & 0x3F));
        e.bytes += static_cast<char>(0x80 | (v & 0x3F));
      } else {
        e.bytes += static_cast<char>(0xF0 | v >> 18);
        e.bytes += static_cast<char>(0x80 | (v >> 12 & 0x3F));
        e.bytes += static_cast<char>(0x80 | (v >> 6 & 0x3F));
        e.bytes += static_cast<char>(0x80 | (v & 0x3F));
      }
      continue;
    }
    // A character outside the basic plane is a default character for each of its two units,
    // as Windows and Wine convert them one unit at a time.
    std::optional<std::string> bytes;
    if (!high && !low) {
      if (codePage == 1252) {
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) bytes = std::string(1, static_cast<char>(c));
        for (int k = 0; k < 32 && !bytes; ++k)
          if (CP1252_HIGH[k] == c) bytes = std::string(1, static_cast<char>(0x80 + k));
      } else {
        bytes = Encode932(c);
      }
    }
    if (bytes) {
      e.bytes += *bytes;
    } else {
      e.bytes += defaultChar;
      e.usedDefault = true;
    }
  }
  return e;
}

bool Known(UINT codePage) { return codePage == 932 || codePage == 1252 || codePage == CP_UTF8; }

UINT Resolve(UINT codePage) { return codePage == CP_ACP ? g_ansiCodePage : codePage; }

}  // namespace

namespace sim {

void SetAnsiCodePage(UINT codePage) {
  if (!Known(codePage)) throw std::invalid_argument("the sim knows code pages 932, 1252 and 65001");
  g_ansiCodePage = codePage;
}

std::u16string Widen(const std::string& bytes, UINT codePage) { return Decode(Resolve(codePage), bytes).text; }

std::string Narrow(const std::u16string& text, UINT codePage) {
  return Encode(Resolve(codePage), text, '?').bytes;
}

std::string Utf8(const std::u16string& text) { return Encode(CP_UTF8, text, '?').bytes; }

}  // namespace sim

namespace sim::detail {

std::string FromAnsi(const char* text) { return text == nullptr ? std::string() : sim::Utf8(sim::Widen(text, CP_ACP)); }

std::string FromWide(const WCHAR* text) { return text == nullptr ? std::string() : sim::Utf8(text); }

std::string ToAnsi(const std::string& utf8) { return sim::Narrow(ToWide(utf8), CP_ACP); }

std::u16string ToWide(const std::string& utf8) { return DecodeUtf8(utf8).text; }

namespace {
thread_local bool g_wideCall = false;
}

bool WideCall() { return g_wideCall; }

TextCall::TextCall(bool wide) : saved_(g_wideCall) { g_wideCall = wide; }
TextCall::~TextCall() { g_wideCall = saved_; }

std::string TextArg(const void* text) {
  return g_wideCall ? FromWide(static_cast<const WCHAR*>(text)) : FromAnsi(static_cast<const char*>(text));
}

LRESULT CopyTextOut(const std::string& utf8, WPARAM size, void* buffer) {
  if (buffer == nullptr || size == 0) return 0;
  if (g_wideCall) {
    const std::u16string text = ToWide(utf8);
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(size) - 1);
    auto* out = static_cast<WCHAR*>(buffer);
    std::memcpy(out, text.data(), n * sizeof(WCHAR));
    out[n] = 0;
    return static_cast<LRESULT>(n);
  }
  const std::string text = ToAnsi(utf8);
  std::size_t n = std::min(text.size(), static_cast<std::size_t>(size) - 1);
  auto* out = static_cast<char*>(buffer);
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return static_cast<LRESULT>(n);
}

LRESULT TextLength(const std::string& utf8) {
  return static_cast<LRESULT>(g_wideCall ? ToWide(utf8).size() : ToAnsi(utf8).size());
}

}  // namespace sim::detail

UINT GetACP(void) { return g_ansiCodePage; }

// Only code page 932 of the three has double-byte characters.
BOOL IsDBCSLeadByteEx(UINT codePage, BYTE testChar) {
  return Resolve(codePage) == 932 && IsLead932(testChar) ? TRUE : FALSE;
}

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCCH multiByteStr, int multiByteCount, LPWSTR wideCharStr,
                        int wideCharCount) {
  codePage = Resolve(codePage);
  if (multiByteStr == nullptr || multiByteCount == 0 || multiByteCount < -1 || wideCharCount < 0 ||
      (wideCharStr == nullptr && wideCharCount != 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (!Known(codePage)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if ((flags & ~DWORD{MB_ERR_INVALID_CHARS}) != 0) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  // -1: the text and its terminator.
  const std::size_t size = multiByteCount == -1 ? std::strlen(multiByteStr) + 1 : static_cast<std::size_t>(multiByteCount);
  const Decoded d = Decode(codePage, std::string_view(multiByteStr, size));
  if (!d.clean && (flags & MB_ERR_INVALID_CHARS)) {
    SetLastError(ERROR_NO_UNICODE_TRANSLATION);
    return 0;
  }
  const int needed = static_cast<int>(d.text.size());
  if (wideCharCount == 0) return needed;
  if (needed > wideCharCount) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(wideCharStr, d.text.data(), d.text.size() * sizeof(WCHAR));
  return needed;
}

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWCH wideCharStr, int wideCharCount, LPSTR multiByteStr,
                        int multiByteCount, LPCCH defaultChar, LPBOOL usedDefaultChar) {
  codePage = Resolve(codePage);
  if (wideCharStr == nullptr || wideCharCount == 0 || wideCharCount < -1 || multiByteCount < 0 ||
      (multiByteStr == nullptr && multiByteCount != 0) || !Known(codePage)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // UTF-8 holds every character: it takes neither a default character nor the flag that asks
  // whether one was used, and no best-fit flag.
  if (codePage == CP_UTF8 && (defaultChar != nullptr || usedDefaultChar != nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if ((flags & ~DWORD{WC_NO_BEST_FIT_CHARS}) != 0 || (codePage == CP_UTF8 && flags != 0)) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  std::size_t size = 0;
  if (wideCharCount == -1) {
    while (wideCharStr[size] != 0) ++size;
    ++size;
  } else {
    size = static_cast<std::size_t>(wideCharCount);
  }
  const Encoded e = Encode(codePage, std::u16string_view(wideCharStr, size), defaultChar ? *defaultChar : '?');
  if (usedDefaultChar != nullptr) *usedDefaultChar = e.usedDefault ? TRUE : FALSE;
  const int needed = static_cast<int>(e.bytes.size());
  if (multiByteCount == 0) return needed;
  if (needed > multiByteCount) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(multiByteStr, e.bytes.data(), e.bytes.size());
  return needed;
}
