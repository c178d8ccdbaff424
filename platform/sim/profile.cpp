// The profile functions over real files, and the disk those files live on.
//
// Every call reads the file afresh and a write rewrites it whole, so what one call leaves is
// exactly what the next one sees. Conventions kept from the documented functions: section and
// key names match without regard to case; blanks around names and values do not count; a value
// in single or double quotes loses them; a line without "=" is no key; a ";" comment line is
// found by its name but not listed; integers are read as a leading signed number, decimal or
// hexadecimal after "0x"; a missing file, section or key gives the
// default. Lines the caller does not touch are written back as they were, every line ended by
// CR LF. Text is code page 932: the second byte of a double-byte character may look like an
// ASCII letter, "]" or "\", and is never taken for one.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "world.h"

using namespace sim::detail;
namespace fs = std::filesystem;

namespace {

constexpr DWORD kErrorFileNotFound = 2;
constexpr DWORD kErrorPathNotFound = 3;
constexpr DWORD kErrorAccessDenied = 5;
constexpr DWORD kErrorInvalidParameter = 87;
constexpr char kBlanks[] = " \t";

using Lines = std::vector<std::string>;

bool IsLeadByte(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return (u >= 0x81 && u <= 0x9F) || (u >= 0xE0 && u <= 0xFC);
}

// Steps over one character: two bytes for a lead byte with a byte after it.
std::size_t Next(std::string_view text, std::size_t at) {
  return IsLeadByte(text[at]) && at + 1 < text.size() ? at + 2 : at + 1;
}

// The first single-byte character `c` at or after `from` (a character boundary).
std::size_t FindChar(std::string_view text, char c, std::size_t from = 0) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  for (const char* p = begin + from; p < end; p += IsLeadByte(*p) && p + 1 < end ? 2 : 1)
    if (*p == c) return static_cast<std::size_t>(p - begin);
  return std::string_view::npos;
}

std::string Folded(std::string_view text) {
  std::string out(text);
  for (std::size_t at = 0; at < out.size(); at = Next(out, at))
    if (out[at] >= 'A' && out[at] <= 'Z') out[at] = static_cast<char>(out[at] - 'A' + 'a');
  return out;
}

bool SameName(std::string_view a, std::string_view b) { return a.size() == b.size() && Folded(a) == Folded(b); }

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// ---- The disk -------------------------------------------------------------------------------

class Disk {
 public:
  ~Disk() {
    std::error_code ignored;
    if (!root_.empty()) fs::remove_all(root_, ignored);
  }
  const fs::path& Root() {
    if (root_.empty()) {
      std::string pattern = (fs::temp_directory_path() / "tavix-sim-XXXXXX").string();
      if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make the sim's disk");
      root_ = pattern;
    }
    return root_;
  }
  void Clear() {
    if (root_.empty()) return;
    std::error_code ignored;
    std::vector<fs::path> entries;
    for (const fs::directory_entry& entry : fs::directory_iterator(root_, ignored)) entries.push_back(entry.path());
    for (const fs::path& entry : entries) fs::remove_all(entry, ignored);
  }

 private:
  fs::path root_;
};

Disk& disk() {
  static Disk instance;
  return instance;
}

[[maybe_unused]] const bool kDiskClearedOnReset = (OnReset([] { disk().Clear(); }), true);

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsValidNameCharacter(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return u >= 0x20 && std::string_view("<>:\"|?*").find(c) == std::string_view::npos;
}

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsFullPath(std::string_view path) {
  return path.size() >= 3 && IsDriveLetter(path[0]) && path[1] == ':' && IsSeparator(path[2]);
}

// The host file of a full drive path: one folder per drive, names folded to lower case, "." and
// ".." resolved as the system does (never above the drive's root).
std::optional<fs::path> Map(std::string_view path) {
  if (!IsFullPath(path)) return std::nullopt;
  std::vector<std::string> parts;
  std::string part;
  auto endPart = [&] {
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(Folded(part));
    }
    part.clear();
  };
  for (std::size_t at = 3; at < path.size();) {
    const std::size_t next = Next(path, at);
    if (next == at + 1 && IsSeparator(path[at])) {
      endPart();
    } else {
      if (next == at + 1 && !IsValidNameCharacter(path[at])) return std::nullopt;
      part.append(path.substr(at, next - at));
    }
    at = next;
  }
  endPart();
  fs::path host = disk().Root() / Folded(path.substr(0, 1));
  for (const std::string& p : parts) host /= p;
  return host;
}

// Everything before the last separator of a full path, without it.
std::string_view DirectoryOf(std::string_view path) {
  std::size_t last = std::string_view::npos;
  for (std::size_t at = 0; at < path.size(); at = Next(path, at))
    if (IsSeparator(path[at])) last = at;
  return last == std::string_view::npos ? std::string_view{} : path.substr(0, last);
}

// What is there whenever the program runs: the drive's root, the Windows directory and the
// directory of the running executable.
void MakeStandingDirectories(std::string_view drivePath) {
  std::error_code ignored;
  if (auto root = Map(drivePath.substr(0, 3))) fs::create_directories(*root, ignored);
  if (auto windows = Map(sim::kWindowsDirectory)) fs::create_directories(*windows, ignored);
  if (auto own = Map(DirectoryOf(world().modulePath))) fs::create_directories(*own, ignored);
}

// A name without a directory is the Windows directory's; anything else must be a full path.
std::optional<std::string> FullProfilePath(LPCSTR fileName) {
  if (fileName == nullptr || fileName[0] == '\0') return std::nullopt;
  const std::string_view name(fileName);
  if (IsFullPath(name)) return std::string(name);
  if (FindChar(name, '\\') == std::string_view::npos && FindChar(name, '/') == std::string_view::npos &&
      FindChar(name, ':') == std::string_view::npos)
    return std::string(sim::kWindowsDirectory) + "\\" + fileName;
  return std::nullopt;
}

std::optional<std::string> ReadBytes(const fs::path& file) {
  std::error_code error;
  if (!fs::is_regular_file(file, error)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes(fs::file_size(file, error), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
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
  const std::size_t open = line.find_first_not_of(kBlanks);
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
  const std::size_t first = line.find_first_not_of(kBlanks);
  return first != std::string_view::npos && line[first] == ';';
}

std::optional<KeyLine> KeyOf(std::string_view line) {
  const std::size_t first = line.find_first_not_of(kBlanks);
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
DWORD CopyString(std::string_view text, LPSTR buffer, DWORD size) {
  const DWORD count = text.size() < size ? static_cast<DWORD>(text.size()) : size - 1;
  text.copy(buffer, count);
  buffer[count] = '\0';
  return count;
}

// Names each followed by a NUL, the last by a second one. A list that does not fit is cut at
// the buffer's end less two, and still ends with two NULs.
DWORD CopyList(const std::vector<std::string>& names, LPSTR buffer, DWORD size) {
  std::string packed;
  for (const std::string& name : names) {
    packed += name;
    packed += '\0';
  }
  if (packed.size() < size) {
    packed.copy(buffer, packed.size());
    buffer[packed.size()] = '\0';
    return static_cast<DWORD>(packed.size());
  }
  if (size < 2) {
    buffer[0] = '\0';
    return 0;
  }
  packed.copy(buffer, size - 2);
  buffer[size - 2] = '\0';
  buffer[size - 1] = '\0';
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
std::optional<Lines> ReadProfile(LPCSTR fileName) {
  const auto full = FullProfilePath(fileName);
  const auto host = full ? Map(*full) : std::nullopt;
  const auto bytes = host ? ReadBytes(*host) : std::nullopt;
  if (!bytes) {
    SetLastError(kErrorFileNotFound);
    return std::nullopt;
  }
  return SplitLines(*bytes);
}

// A test names only paths the sim maps.
fs::path Mapped(const std::string& windowsPath) {
  const auto host = Map(windowsPath);
  if (!host) throw std::invalid_argument("the sim has no file for " + windowsPath);
  return *host;
}

}  // namespace

namespace sim {

std::string HostPath(const std::string& windowsPath) {
  const auto host = Map(windowsPath);
  return host ? host->string() : std::string();
}

void MakeDirectory(const std::string& windowsPath) { fs::create_directories(Mapped(windowsPath)); }

void WriteFile(const std::string& windowsPath, const std::string& bytes) {
  const fs::path host = Mapped(windowsPath);
  fs::create_directories(host.parent_path());
  std::ofstream(host, std::ios::binary | std::ios::trunc) << bytes;
}

bool FileExists(const std::string& windowsPath) {
  std::error_code ignored;
  return fs::is_regular_file(Mapped(windowsPath), ignored);
}

std::string ReadFile(const std::string& windowsPath) { return ReadBytes(Mapped(windowsPath)).value_or(""); }

}  // namespace sim

UINT GetPrivateProfileIntA(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault, LPCSTR lpFileName) {
  const UINT byDefault = static_cast<UINT>(nDefault);
  if (ShouldFail("GetPrivateProfileIntA") || lpAppName == nullptr || lpKeyName == nullptr) return byDefault;
  const auto lines = ReadProfile(lpFileName);
  if (!lines) return byDefault;
  const auto value = FindValue(*lines, lpAppName, lpKeyName);
  return value && !value->empty() ? LeadingNumber(*value) : byDefault;
}

DWORD GetPrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                               DWORD nSize, LPCSTR lpFileName) {
  if (lpReturnedString == nullptr || nSize == 0) return 0;
  const bool failed = ShouldFail("GetPrivateProfileStringA");
  const Lines lines = failed ? Lines{} : ReadProfile(lpFileName).value_or(Lines{});
  if (lpAppName == nullptr) return CopyList(SectionNames(lines), lpReturnedString, nSize);
  if (lpKeyName == nullptr) return CopyList(KeyNames(lines, lpAppName), lpReturnedString, nSize);
  if (const auto value = FindValue(lines, lpAppName, lpKeyName)) return CopyString(*value, lpReturnedString, nSize);
  // The default loses its trailing blanks.
  const std::string_view fallback = lpDefault == nullptr ? "" : lpDefault;
  return CopyString(fallback.substr(0, fallback.find_last_not_of(kBlanks) + 1), lpReturnedString, nSize);
}

BOOL WritePrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString, LPCSTR lpFileName) {
  if (ShouldFail("WritePrivateProfileStringA")) {
    SetLastError(kErrorAccessDenied);
    return FALSE;
  }
  // With every argument null the real function only flushes its cache, and reports 0 for that.
  if (lpAppName == nullptr) {
    SetLastError(kErrorInvalidParameter);
    return FALSE;
  }
  const auto full = FullProfilePath(lpFileName);
  const auto host = full ? Map(*full) : std::nullopt;
  if (!host) {
    SetLastError(kErrorPathNotFound);
    return FALSE;
  }
  MakeStandingDirectories(*full);
  const auto bytes = ReadBytes(*host);
  Lines lines = bytes ? SplitLines(*bytes) : Lines{};
  if (lpKeyName == nullptr) {
    if (!DeleteSection(lines, lpAppName)) return TRUE;
  } else if (lpString == nullptr) {
    if (!DeleteKey(lines, lpAppName, lpKeyName)) return TRUE;
  } else {
    SetKey(lines, lpAppName, lpKeyName, lpString);
  }
  std::error_code error;
  if (!fs::is_directory(host->parent_path(), error)) {
    SetLastError(kErrorPathNotFound);
    return FALSE;
  }
  std::ofstream out(*host, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << "\r\n";
  out.flush();
  if (!out) {
    SetLastError(kErrorAccessDenied);
    return FALSE;
  }
  return TRUE;
}
