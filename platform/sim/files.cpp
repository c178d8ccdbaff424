// Files by name on the sim's disk (disk.cpp), as the documented functions treat them: a missing
// file gives ERROR_FILE_NOT_FOUND, a missing folder on the way ERROR_PATH_NOT_FOUND; a file with
// the read-only attribute cannot be written, replaced or deleted (ERROR_ACCESS_DENIED), though
// it can be renamed; a copy takes the attributes of its source; moving is renaming within one
// drive. Other attributes than read-only are not kept: a file reads as FILE_ATTRIBUTE_ARCHIVE, as
// one newly made does.
//
// Short (8.3) names: a name that is no valid 8.3 name also goes by an alias made as NTFS makes
// one, the first six characters of its base that an 8.3 name may hold, upper-cased, "~", a number,
// and the first three of its extension ("Program Files" is PROGRA~1). The number counts the names
// in the folder with the same alias base, in the order of their names (the system takes the
// order they were made in; the sim's disk does not keep that; Wine makes its aliases from a hash
// of the name). GetLongPathNameA gives an alias component as the sim's disk holds the name, in
// lower case, GetShortPathNameA a long one as its alias, and both every other as the caller wrote it.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "disk.h"

using namespace sim::detail;
namespace fs = std::filesystem;

namespace {

template <class T>
T Fail(DWORD error, T result) {
  SetLastError(error);
  return result;
}

// The host file of a full path whose folder exists, else the error the system gives.
struct Place {
  std::optional<fs::path> host;
  DWORD error = 0;
};

Place Locate(const std::string& fileName) {
  const auto host = MapPath(fileName);
  if (!host) return {std::nullopt, ERROR_PATH_NOT_FOUND};
  MakeStandingDirectories(fileName);
  if (!IsDirectory(host->parent_path())) return {std::nullopt, ERROR_PATH_NOT_FOUND};
  return {host, 0};
}

// An existing file, with the error for one that is not there.
Place LocateFile(const std::string& fileName) {
  Place place = Locate(fileName);
  if (place.host && !IsFile(*place.host) && !IsDirectory(*place.host)) return {std::nullopt, ERROR_FILE_NOT_FOUND};
  return place;
}

char DriveOf(const std::string& fileName) { return fileName.empty() ? '\0' : FoldedPath(fileName.substr(0, 1))[0]; }

bool IsShortNameCharacter(char c) {
  return static_cast<unsigned char>(c) > 0x20 && std::string_view("\"*+,/:;<=>?[]|.").find(c) == std::string_view::npos;
}

// Already a valid 8.3 name: it is its own short name.
bool IsShortName(const std::string& name) {
  const std::size_t dot = name.find('.');
  const std::string base = name.substr(0, dot);
  const std::string ext = dot == std::string::npos ? std::string() : name.substr(dot + 1);
  if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
  return std::all_of(base.begin(), base.end(), IsShortNameCharacter) &&
         std::all_of(ext.begin(), ext.end(), IsShortNameCharacter);
}

std::string AliasPart(std::string_view part, std::size_t most) {
  std::string out;
  for (char c : part) {
    if (out.size() == most) break;
    if (c == ' ' || c == '.') continue;
    out += std::string_view("+,;=[]").find(c) != std::string_view::npos ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return out;
}

// The alias without its number: "PROGRA" and "" for "program files".
std::pair<std::string, std::string> AliasStem(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  const std::string_view whole(name);
  return {AliasPart(whole.substr(0, dot), 6), dot == std::string::npos ? std::string() : AliasPart(whole.substr(dot + 1), 3)};
}

// Each entry of `folder` that is no 8.3 name, with its alias.
std::vector<std::pair<std::string, std::string>> Aliases(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ignored;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ignored))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  std::map<std::pair<std::string, std::string>, int> taken;
  std::vector<std::pair<std::string, std::string>> aliases;
  for (const std::string& name : names) {
    if (IsShortName(name)) continue;
    const auto stem = AliasStem(name);
    const int number = ++taken[stem];
    aliases.emplace_back(name, stem.first + "~" + std::to_string(number) + (stem.second.empty() ? "" : "." + stem.second));
  }
  return aliases;
}

// The entry of `folder` whose alias is `alias`, or the alias of the entry `alias` names.
std::optional<std::string> NameOfAlias(const fs::path& folder, const std::string& alias) {
  for (const auto& [name, made] : Aliases(folder))
    if (FoldedPath(made) == FoldedPath(alias)) return name;
  return std::nullopt;
}
std::optional<std::string> AliasOfName(const fs::path& folder, const std::string& name) {
  for (const auto& [entry, made] : Aliases(folder))
    if (entry == FoldedPath(name)) return made;
  return std::nullopt;
}

DWORD GetFileAttributesOf(const std::string& fileName) {
  const Place place = LocateFile(fileName);
  if (!place.host) return Fail(place.error, INVALID_FILE_ATTRIBUTES);
  const DWORD readOnly = IsReadOnly(*place.host) ? FILE_ATTRIBUTE_READONLY : 0;
  return (IsDirectory(*place.host) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE) | readOnly;
}

BOOL SetFileAttributesOf(const std::string& fileName, DWORD attributes) {
  const Place place = LocateFile(fileName);
  if (!place.host) return Fail(place.error, FALSE);
  if (ChangesDenied(*place.host)) return Fail(ERROR_ACCESS_DENIED, FALSE);
  SetReadOnly(*place.host, (attributes & FILE_ATTRIBUTE_READONLY) != 0);
  return TRUE;
}

BOOL CopyFileOf(const char* api, const std::string& existingFileName, const std::string& newFileName, BOOL failIfExists) {
  if (ShouldFail(api)) return Fail(ERROR_ACCESS_DENIED, FALSE);
  const Place from = LocateFile(existingFileName);
  if (!from.host) return Fail(from.error, FALSE);
  if (IsDirectory(*from.host)) return Fail(ERROR_ACCESS_DENIED, FALSE);
  const Place to = Locate(newFileName);
  if (!to.host) return Fail(to.error, FALSE);
  const bool exists = IsFile(*to.host) || IsDirectory(*to.host);
  if (exists && failIfExists) return Fail(ERROR_FILE_EXISTS, FALSE);
  if ((exists && (IsDirectory(*to.host) || IsReadOnly(*to.host))) || ChangesDenied(*to.host))
    return Fail(ERROR_ACCESS_DENIED, FALSE);
  std::error_code error;
  if (exists) fs::remove(*to.host, error);
  fs::copy_file(*from.host, *to.host, error);
  if (error) return Fail(ERROR_ACCESS_DENIED, FALSE);
  SetReadOnly(*to.host, IsReadOnly(*from.host));
  return TRUE;
}

BOOL MoveFileOf(const char* api, const std::string& existingFileName, const std::string& newFileName, DWORD flags) {
  if (ShouldFail(api)) return Fail(ERROR_ACCESS_DENIED, FALSE);
  const Place from = LocateFile(existingFileName);
  if (!from.host) return Fail(from.error, FALSE);
  const Place to = Locate(newFileName);
  if (!to.host) return Fail(to.error, FALSE);
  if (DriveOf(existingFileName) != DriveOf(newFileName) && (flags & MOVEFILE_COPY_ALLOWED) == 0)
    return Fail(ERROR_NOT_SAME_DEVICE, FALSE);
  const bool exists = IsFile(*to.host) || IsDirectory(*to.host);
  if (exists && (flags & MOVEFILE_REPLACE_EXISTING) == 0) return Fail(ERROR_ALREADY_EXISTS, FALSE);
  if ((exists && (IsDirectory(*to.host) || IsReadOnly(*to.host))) || ChangesDenied(*from.host) ||
      ChangesDenied(*to.host))
    return Fail(ERROR_ACCESS_DENIED, FALSE);
  std::error_code error;
  fs::rename(*from.host, *to.host, error);
  if (error) return Fail(ERROR_ACCESS_DENIED, FALSE);
  return TRUE;
}

BOOL DeleteFileOf(const char* api, const std::string& fileName) {
  if (ShouldFail(api)) return Fail(ERROR_ACCESS_DENIED, FALSE);
  const Place place = LocateFile(fileName);
  if (!place.host) return Fail(place.error, FALSE);
  if (IsDirectory(*place.host) || IsReadOnly(*place.host) || ChangesDenied(*place.host))
    return Fail(ERROR_ACCESS_DENIED, FALSE);
  std::error_code error;
  fs::remove(*place.host, error);
  if (error) return Fail(ERROR_ACCESS_DENIED, FALSE);
  return TRUE;
}

// A null name names no file; every other name is looked up in UTF-8.
std::string PathArg(LPCSTR name) { return name == nullptr ? std::string() : FromAnsi(name); }
std::string PathArg(LPCWSTR name) { return name == nullptr ? std::string() : FromWide(name); }

// Each component of a full path (UTF-8) through `convert(folder, component, its name on the disk)`,
// which gives it in the other form, as given when it is in that form already. Every component
// must exist, as documented: the call fails with ERROR_FILE_NOT_FOUND otherwise, for a missing
// folder on the way too (as documented, and as Wine answers). None on failure, the error set.
template <class Convert>
std::optional<std::string> ConvertPath(const std::string& path, Convert convert) {
  if (!IsFullPath(path)) return Fail<std::optional<std::string>>(ERROR_INVALID_PARAMETER, std::nullopt);
  std::string result(path.substr(0, 3));
  auto host = MapPath(result);
  if (!host) return Fail<std::optional<std::string>>(ERROR_PATH_NOT_FOUND, std::nullopt);
  MakeStandingDirectories(path);
  std::size_t at = 3;
  while (at < path.size()) {
    std::size_t end = at;
    while (end < path.size() && path[end] != '\\' && path[end] != '/') end = NextPathCharacter(path, end);
    std::string part(path.substr(at, end - at));
    const bool last = end >= path.size();
    if (!part.empty()) {
      if (!IsDirectory(*host)) return Fail<std::optional<std::string>>(ERROR_FILE_NOT_FOUND, std::nullopt);
      std::string onDisk = part;
      std::error_code ignored;
      if (!fs::exists(*host / FoldedPath(part), ignored)) {
        const std::optional<std::string> named = NameOfAlias(*host, part);
        if (!named) return Fail<std::optional<std::string>>(ERROR_FILE_NOT_FOUND, std::nullopt);
        onDisk = *named;
      }
      result += convert(*host, part, onDisk);
      *host /= FoldedPath(onDisk);
    }
    if (!last) result += path[end];
    at = end + 1;
  }
  return result;
}

// Without room the size needed with its null; with room, the length without it.
template <class Char>
DWORD CopyConverted(const std::optional<std::basic_string<Char>>& result, Char* out, DWORD size) {
  if (!result) return 0;
  if (out == nullptr || size <= result->size()) return static_cast<DWORD>(result->size() + 1);
  std::memcpy(out, result->c_str(), (result->size() + 1) * sizeof(Char));
  return static_cast<DWORD>(result->size());
}

std::optional<std::string> LongPath(const std::string& path) {
  return ConvertPath(path, [](const fs::path&, const std::string& given, const std::string& onDisk) {
    return FoldedPath(given) == onDisk ? given : onDisk;
  });
}

std::optional<std::string> ShortPath(const std::string& path) {
  return ConvertPath(path, [](const fs::path& folder, const std::string& given, const std::string& onDisk) {
    return AliasOfName(folder, onDisk).value_or(given);
  });
}

template <class Convert>
std::optional<std::string> Converted(LPCSTR path, Convert convert) {
  if (path == nullptr) return Fail<std::optional<std::string>>(ERROR_INVALID_PARAMETER, std::nullopt);
  const std::optional<std::string> result = convert(FromAnsi(path));
  return result ? std::optional<std::string>(ToAnsi(*result)) : std::nullopt;
}

template <class Convert>
std::optional<std::u16string> Converted(LPCWSTR path, Convert convert) {
  if (path == nullptr) return Fail<std::optional<std::u16string>>(ERROR_INVALID_PARAMETER, std::nullopt);
  const std::optional<std::string> result = convert(FromWide(path));
  return result ? std::optional<std::u16string>(ToWide(*result)) : std::nullopt;
}

}  // namespace

DWORD GetFileAttributesA(LPCSTR fileName) { return GetFileAttributesOf(PathArg(fileName)); }
DWORD GetFileAttributesW(LPCWSTR fileName) { return GetFileAttributesOf(PathArg(fileName)); }
BOOL SetFileAttributesA(LPCSTR fileName, DWORD attributes) { return SetFileAttributesOf(PathArg(fileName), attributes); }
BOOL SetFileAttributesW(LPCWSTR fileName, DWORD attributes) { return SetFileAttributesOf(PathArg(fileName), attributes); }
BOOL CopyFileA(LPCSTR existingFileName, LPCSTR newFileName, BOOL failIfExists) {
  return CopyFileOf("CopyFileA", PathArg(existingFileName), PathArg(newFileName), failIfExists);
}
BOOL CopyFileW(LPCWSTR existingFileName, LPCWSTR newFileName, BOOL failIfExists) {
  return CopyFileOf("CopyFileW", PathArg(existingFileName), PathArg(newFileName), failIfExists);
}
BOOL MoveFileExA(LPCSTR existingFileName, LPCSTR newFileName, DWORD flags) {
  return MoveFileOf("MoveFileExA", PathArg(existingFileName), PathArg(newFileName), flags);
}
BOOL MoveFileExW(LPCWSTR existingFileName, LPCWSTR newFileName, DWORD flags) {
  return MoveFileOf("MoveFileExW", PathArg(existingFileName), PathArg(newFileName), flags);
}
BOOL DeleteFileA(LPCSTR fileName) { return DeleteFileOf("DeleteFileA", PathArg(fileName)); }
BOOL DeleteFileW(LPCWSTR fileName) { return DeleteFileOf("DeleteFileW", PathArg(fileName)); }
DWORD GetLongPathNameA(LPCSTR shortPath, LPSTR longPath, DWORD size) {
  return CopyConverted(Converted(shortPath, LongPath), longPath, size);
}
DWORD GetLongPathNameW(LPCWSTR shortPath, LPWSTR longPath, DWORD size) {
  return CopyConverted(Converted(shortPath, LongPath), longPath, size);
}
DWORD GetShortPathNameA(LPCSTR longPath, LPSTR shortPath, DWORD size) {
  return CopyConverted(Converted(longPath, ShortPath), shortPath, size);
}
