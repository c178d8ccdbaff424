// The profile functions over real files on the sim's disk.
//
// Every call reads the file afresh and a write rewrites it whole, so what one call leaves is
// exactly what the next one sees. Conventions kept from the documented functions: section and
// key names match without regard to case; blanks around names and values do not count; a value
// in single or double quotes loses them; a line without "=" is no key; a ";" comment line is
// found by its name but not listed; integers are read as a leading signed number, decimal or
// hexadecimal after "0x"; a missing file, section or key gives the
// default. Lines the caller does not touch are written back as they were, every line ended by
// CR LF. The file's text is in the ANSI code page, as the A functions write it and the W
// functions convert it: on code page 932 the second byte of a double-byte character may look
// like an ASCII letter, "]" or "\", and is never taken for one. File names are UTF-8 inside.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "disk.h"

using namespace sim::detail;
namespace fs = std::filesystem;

namespace {

constexpr char BLANKS[] = " \t";

using Lines = std::vector<std::string>;

// The first single-byte character `c` at or after `from` (a character boundary).
std::size_t FindChar(std::string_view text, char c, std::size_t from = 0) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  for (const char* p = begin + from; p < end; p += IsLeadByte(*p) && p + 1 < end ? 2 : 1)
    if (*p == c) return static_cast<std::size_t>(p - begin);
  return std::string_view::npos;
}

bool SameName(std::string_view a, std::string_view b) { return a.size() == b.size() && FoldedName(a) == FoldedName(b); }

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(BLANKS);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

// A name without a directory is the Windows directory's; anything else must be a full path.
std::optional<std::string> FullProfilePath(const std::optional<std::string>& fileName) {
  if (!fileName || fileName->empty()) return std::nullopt;
  const std::string_view name(*fileName);
  if (IsFullPath(name)) return std::string(name);
  if (FindChar(name, '\\') == std::string_view::npos && FindChar(name, '/') == std::string_view::npos &&
      FindChar(name, ':') == std::string_view::npos)
    return std::string(sim::WINDOWS_DIRECTORY) + "\\" + *fileName;
  return std::nullopt;
}

Lines SplitLines(const std::string& bytes) {
  Lines lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

// ---- The INI text ---------------------------------------------------------------------------

// "[name]": a line whose first non-blank character is "["; the name ends at "]" or the line's end.
std::optional<std::string_view> SectionName(std::string_view line) {
  const std::size_t open = line.find_first_not_of(BLANKS);
  if (open == std::string_view::npos || line[open] != '[') return std::nullopt;
  const std::size_t close = FindChar(line, ']', open + 1);
  return Trimmed(line.substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1));
}

struct KeyLine {
  std::string_view name;
  std::string_view value;
};

std::string_view Unquoted(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

// A ";" line is a key like any other when asked for by its name (as measured under Wine), but
// no key of the section's list.
bool IsComment(std::string_view line) {
  const std::size_t first = line.find_first_not_of(BLANKS);
  return first != std::string_view::npos && line[first] == ';';
}

std::optional<KeyLine> KeyOf(std::string_view line) {
  const std::size_t first = line.find_first_not_of(BLANKS);
  if (first == std::string_view::npos || line[first] == '[') return std::nullopt;
  const std::size_t equals = line.find('=', first);
  if (equals == std::string_view::npos) return std::nullopt;
  const std::string_view name = Trimmed(line.substr(first, equals - first));
  if (name.empty()) return std::nullopt;
  return KeyLine{name, Unquoted(Trimmed(line.substr(equals + 1)))};
}

// The first section of that name: its header line and the line where the next section starts.
struct Span {
  std::size_t header;
  std::size_t end;
};

std::optional<Span> FindSection(const Lines& lines, std::string_view name) {
  name = Trimmed(name);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto found = SectionName(lines[i]);
    if (!found || !SameName(*found, name)) continue;
    std::size_t end = i + 1;
    while (end < lines.size() && !SectionName(lines[end])) ++end;
    return Span{i, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> FindKey(const Lines& lines, const Span& section, std::string_view name) {
  name = Trimmed(name);
  for (std::size_t i = section.header + 1; i < section.end; ++i) {
    const auto key = KeyOf(lines[i]);
    if (key && SameName(key->name, name)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> FindValue(const Lines& lines, LPCSTR section, LPCSTR key) {
  const auto span = FindSection(lines, section);
  if (!span) return std::nullopt;
  const auto at = FindKey(lines, *span, key);
  if (!at) return std::nullopt;
  return std::string(KeyOf(lines[*at])->value);
}

std::vector<std::string> SectionNames(const Lines& lines) {
  std::vector<std::string> names;
  for (const std::string& line : lines)
    if (auto name = SectionName(line); name && !name->empty()) names.emplace_back(*name);
  return names;
}

std::vector<std::string> KeyNames(const Lines& lines, LPCSTR section) {
  std::vector<std::string> names;
  if (const auto span = FindSection(lines, section))
    for (std::size_t i = span->header + 1; i < span->end; ++i)
      if (auto key = KeyOf(lines[i]); key && !IsComment(lines[i])) names.emplace_back(key->name);
  return names;
}

// One string, cut to the buffer: the count copied without the terminator.
template <class Char>
DWORD CopyString(std::basic_string_view<Char> text, Char* buffer, DWORD size) {
  const DWORD count = text.size() < size ? static_cast<DWORD>(text.size()) : size - 1;
  text.copy(buffer, count);
  buffer[count] = 0;
  return count;
}

// Names each followed by a NUL, the last by a second one. A list that does not fit is cut at
// the buffer's end less two, and still ends with two NULs.
template <class Char>
DWORD CopyList(const std::vector<std::basic_string<Char>>& names, Char* buffer, DWORD size) {
  std::basic_string<Char> packed;
  for (const auto& name : names) {
    packed += name;
    packed += Char{0};
  }
  if (packed.size() < size) {
    packed.copy(buffer, packed.size());
    buffer[packed.size()] = 0;
    return static_cast<DWORD>(packed.size());
  }
  if (size < 2) {
    buffer[0] = 0;
    return 0;
  }
  packed.copy(buffer, size - 2);
  buffer[size - 2] = 0;
  buffer[size - 1] = 0;
  return size - 2;
}

// A leading signed decimal number; digits past 32 bits wrap around, as the system's own do.
int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

// A leading signed number, hexadecimal after "0x" (as measured under Wine), else decimal;
// digits beyond 32 bits wrap.
UINT LeadingNumber(std::string_view text) {
  std::size_t at = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) ++at;
  UINT base = 10;
  if (text.substr(at, 2) == "0x" || text.substr(at, 2) == "0X") base = 16, at += 2;
  UINT value = 0;
  for (; at < text.size() && static_cast<UINT>(DigitValue(text[at])) < base; ++at)
    value = value * base + static_cast<UINT>(DigitValue(text[at]));
  return negative ? 0u - value : value;
}

bool DeleteSection(Lines& lines, LPCSTR section) {
  const auto span = FindSection(lines, section);
  if (!span) return false;
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(span->header), lines.begin() + static_cast<std::ptrdiff_t>(span->end));
  return true;
}

bool DeleteKey(Lines& lines, LPCSTR section, LPCSTR key) {
  const auto span = FindSection(lines, section);
  if (!span) return false;
  const auto at = FindKey(lines, *span, key);
  if (!at) return false;
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(*at));
  return true;
}

// An existing key keeps its line and its spelling; a new one follows the section's last line
// that is not blank; a new section goes at the end of the file.
void SetKey(Lines& lines, LPCSTR section, LPCSTR key, LPCSTR value) {
  const std::string_view sectionName = Trimmed(section), keyName = Trimmed(key);
  const auto span = FindSection(lines, sectionName);
  if (!span) {
    lines.push_back("[" + std::string(sectionName) + "]");
    lines.push_back(std::string(keyName) + "=" + value);
    return;
  }
  if (const auto at = FindKey(lines, *span, keyName)) {
    lines[*at] = std::string(KeyOf(lines[*at])->name) + "=" + value;
    return;
  }
  std::size_t insert = span->header + 1;
  for (std::size_t i = span->header + 1; i < span->end; ++i)
    if (!Trimmed(lines[i]).empty()) insert = i + 1;
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insert), std::string(keyName) + "=" + value);
}

// The file's lines, or none when the file cannot be read (it need not exist).
std::optional<Lines> ReadProfile(const std::optional<std::string>& fileName) {
  const auto full = FullProfilePath(fileName);
  const auto host = full ? MapPath(*full) : std::nullopt;
  const auto bytes = host ? ReadBytes(*host) : std::nullopt;
  if (!bytes) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return std::nullopt;
  }
  return SplitLines(*bytes);
}

// The calls' arguments as the file holds them: names and values in the ANSI code page (a W
// call's converted to it), the file's name in UTF-8; none for a null pointer.
using Arg = std::optional<std::string>;

Arg Ansi(LPCSTR text) { return text == nullptr ? Arg{} : Arg{text}; }
Arg AnsiOfWide(LPCWSTR text) { return text == nullptr ? Arg{} : Arg{sim::Narrow(text, CP_ACP)}; }
Arg PathOfAnsi(LPCSTR text) { return text == nullptr ? Arg{} : Arg{FromAnsi(text)}; }
Arg PathOfWide(LPCWSTR text) { return text == nullptr ? Arg{} : Arg{FromWide(text)}; }
const char* Ptr(const Arg& arg) { return arg ? arg->c_str() : nullptr; }

UINT ReadInt(const char* api, const Arg& section, const Arg& key, INT nDefault, const Arg& file) {
  const UINT byDefault = static_cast<UINT>(nDefault);
  if (ShouldFail(api) || !section || !key) return byDefault;
  const auto lines = ReadProfile(file);
  if (!lines) return byDefault;
  const auto value = FindValue(*lines, Ptr(section), Ptr(key));
  return value && !value->empty() ? LeadingNumber(*value) : byDefault;
}

// What a string read gives: one value, or a list of names.
struct ReadResult {
  bool isList = false;
  std::string value;
  std::vector<std::string> names;
};

ReadResult ReadString(const char* api, const Arg& section, const Arg& key, const Arg& byDefault, const Arg& file) {
  const bool failed = ShouldFail(api);
  const Lines lines = failed ? Lines{} : ReadProfile(file).value_or(Lines{});
  if (!section) return {true, {}, SectionNames(lines)};
  if (!key) return {true, {}, KeyNames(lines, Ptr(section))};
  if (const auto value = FindValue(lines, Ptr(section), Ptr(key))) return {false, *value, {}};
  // The default loses its trailing blanks.
  const std::string fallback = byDefault.value_or("");
  return {false, fallback.substr(0, fallback.find_last_not_of(BLANKS) + 1), {}};
}

BOOL WriteString(const char* api, const Arg& section, const Arg& key, const Arg& value, const Arg& file) {
  if (ShouldFail(api)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // With every argument null the real function only flushes its cache, and reports 0 for that.
  if (!section) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const auto full = FullProfilePath(file);
  const auto host = full ? MapPath(*full) : std::nullopt;
  if (!host) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  MakeStandingDirectories(*full);
  const auto bytes = ReadBytes(*host);
  // The file is opened for writing whether or not the call changes it.
  if ((bytes && IsReadOnly(*host)) || ChangesDenied(*host)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  Lines lines = bytes ? SplitLines(*bytes) : Lines{};
  if (!key) {
    if (!DeleteSection(lines, Ptr(section))) return TRUE;
  } else if (!value) {
    if (!DeleteKey(lines, Ptr(section), Ptr(key))) return TRUE;
  } else {
    SetKey(lines, Ptr(section), Ptr(key), Ptr(value));
  }
  std::error_code error;
  if (!fs::is_directory(host->parent_path(), error)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  std::ofstream out(*host, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << "\r\n";
  out.flush();
  if (!out) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return TRUE;
}

}  // namespace

UINT GetPrivateProfileIntA(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault, LPCSTR lpFileName) {
  return ReadInt("GetPrivateProfileIntA", Ansi(lpAppName), Ansi(lpKeyName), nDefault, PathOfAnsi(lpFileName));
}

UINT GetPrivateProfileIntW(LPCWSTR lpAppName, LPCWSTR lpKeyName, INT nDefault, LPCWSTR lpFileName) {
  return ReadInt("GetPrivateProfileIntW", AnsiOfWide(lpAppName), AnsiOfWide(lpKeyName), nDefault,
                 PathOfWide(lpFileName));
}

DWORD GetPrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                               DWORD nSize, LPCSTR lpFileName) {
  if (lpReturnedString == nullptr || nSize == 0) return 0;
  const ReadResult r = ReadString("GetPrivateProfileStringA", Ansi(lpAppName), Ansi(lpKeyName), Ansi(lpDefault),
                                  PathOfAnsi(lpFileName));
  if (r.isList) return CopyList(r.names, lpReturnedString, nSize);
  return CopyString(std::string_view(r.value), lpReturnedString, nSize);
}

// The file's ANSI text converted to UTF-16, then cut to the caller's buffer in characters.
DWORD GetPrivateProfileStringW(LPCWSTR lpAppName, LPCWSTR lpKeyName, LPCWSTR lpDefault, LPWSTR lpReturnedString,
                               DWORD nSize, LPCWSTR lpFileName) {
  if (lpReturnedString == nullptr || nSize == 0) return 0;
  const ReadResult r = ReadString("GetPrivateProfileStringW", AnsiOfWide(lpAppName), AnsiOfWide(lpKeyName),
                                  AnsiOfWide(lpDefault), PathOfWide(lpFileName));
  if (r.isList) {
    std::vector<std::u16string> names;
    for (const std::string& name : r.names) names.push_back(sim::Widen(name, CP_ACP));
    return CopyList(names, lpReturnedString, nSize);
  }
  const std::u16string value = sim::Widen(r.value, CP_ACP);
  return CopyString(std::u16string_view(value), lpReturnedString, nSize);
}

BOOL WritePrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString, LPCSTR lpFileName) {
  return WriteString("WritePrivateProfileStringA", Ansi(lpAppName), Ansi(lpKeyName), Ansi(lpString),
                     PathOfAnsi(lpFileName));
}

// The text goes into the file in the ANSI code page, as the A function would write it: a
// character the code page lacks becomes '?'.
BOOL WritePrivateProfileStringW(LPCWSTR lpAppName, LPCWSTR lpKeyName, LPCWSTR lpString, LPCWSTR lpFileName) {
  return WriteString("WritePrivateProfileStringW", AnsiOfWide(lpAppName), AnsiOfWide(lpKeyName), AnsiOfWide(lpString),
                     PathOfWide(lpFileName));
}
