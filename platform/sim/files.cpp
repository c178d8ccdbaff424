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

Place Locate(LPCSTR fileName) {
  if (fileName == nullptr) return {std::nullopt, ERROR_PATH_NOT_FOUND};
  const auto host = MapPath(fileName);
  if (!host) return {std::nullopt, ERROR_PATH_NOT_FOUND};
  MakeStandingDirectories(fileName);
  if (!IsDirectory(host->parent_path())) return {std::nullopt, ERROR_PATH_NOT_FOUND};
  return {host, 0};
}

// An existing file, with the error for one that is not there.
Place LocateFile(LPCSTR fileName) {
  Place place = Locate(fileName);
  if (place.host && !IsFile(*place.host) && !IsDirectory(*place.host)) return {std::nullopt, ERROR_FILE_NOT_FOUND};
  return place;
}

char DriveOf(LPCSTR fileName) { return FoldedName(std::string_view(fileName, 1))[0]; }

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
    if (FoldedName(made) == FoldedName(alias)) return name;
  return std::nullopt;
}
std::optional<std::string> AliasOfName(const fs::path& folder, const std::string& name) {
  for (const auto& [entry, made] : Aliases(folder))
    if (entry == FoldedName(name)) return made;
  return std::nullopt;
}

}  // namespace

DWORD GetFileAttributesA(LPCSTR fileName) {
  const Place place = LocateFile(fileName);
  if (!place.host) return Fail(place.error, INVALID_FILE_ATTRIBUTES);
  const DWORD readOnly = IsReadOnly(*place.host) ? FILE_ATTRIBUTE_READONLY : 0;
  return (IsDirectory(*place.host) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE) | readOnly;
}

BOOL SetFileAttributesA(LPCSTR fileName, DWORD attributes) {
  const Place place = LocateFile(fileName);
  if (!place.host) return Fail(place.error, FALSE);
  if (ChangesDenied(*place.host)) return Fail(ERROR_ACCESS_DENIED, FALSE);
  SetReadOnly(*place.host, (attributes & FILE_ATTRIBUTE_READONLY) != 0);
  return TRUE;
}

BOOL CopyFileA(LPCSTR existingFileName, LPCSTR newFileName, BOOL failIfExists) {
  if (ShouldFail("CopyFileA")) return Fail(ERROR_ACCESS_DENIED, FALSE);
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

BOOL MoveFileExA(LPCSTR existingFileName, LPCSTR newFileName, DWORD flags) {
  if (ShouldFail("MoveFileExA")) return Fail(ERROR_ACCESS_DENIED, FALSE);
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

BOOL DeleteFileA(LPCSTR fileName) {
  if (ShouldFail("DeleteFileA")) return Fail(ERROR_ACCESS_DENIED, FALSE);
  const Place place = LocateFile(fileName);
  if (!place.host) return Fail(place.error, FALSE);
  if (IsDirectory(*place.host) || IsReadOnly(*place.host) || ChangesDenied(*place.host))
    return Fail(ERROR_ACCESS_DENIED, FALSE);
  std::error_code error;
  fs::remove(*place.host, error);
  if (error) return Fail(ERROR_ACCESS_DENIED, FALSE);
  return TRUE;
}

namespace {

// Each component of a full path through `convert(folder, component)`, which gives it in the other
// form, as given when it is in that form already. Every component must exist, as documented: the
// call fails with ERROR_FILE_NOT_FOUND otherwise, for a missing folder on the way too (as
// documented, and as Wine answers). Without room it returns the size needed with its null; with room, the length
// without it.
template <class Convert>
DWORD ConvertPath(LPCSTR shortPath, LPSTR longPath, DWORD size, Convert convert) {
  if (shortPath == nullptr || !IsFullPath(shortPath)) return Fail<DWORD>(ERROR_INVALID_PARAMETER, 0);
  const std::string_view path(shortPath);
  std::string result(path.substr(0, 3));
  auto host = MapPath(result);
  if (!host) return Fail<DWORD>(ERROR_PATH_NOT_FOUND, 0);
  MakeStandingDirectories(shortPath);
  std::size_t at = 3;
  while (at < path.size()) {
    std::size_t end = at;
    while (end < path.size() && path[end] != '\\' && path[end] != '/') end = NextCharacter(path, end);
    std::string part(path.substr(at, end - at));
    const bool last = end >= path.size();
    if (!part.empty()) {
      if (!IsDirectory(*host)) return Fail<DWORD>(ERROR_FILE_NOT_FOUND, 0);
      std::string onDisk = part;
      std::error_code ignored;
      if (!fs::exists(*host / FoldedName(part), ignored)) {
        const std::optional<std::string> named = NameOfAlias(*host, part);
        if (!named) return Fail<DWORD>(ERROR_FILE_NOT_FOUND, 0);
        onDisk = *named;
      }
      result += convert(*host, part, onDisk);
      *host /= FoldedName(onDisk);
    }
    if (!last) result += path[end];
    at = end + 1;
  }
  if (longPath == nullptr || size <= result.size()) return static_cast<DWORD>(result.size() + 1);
  std::memcpy(longPath, result.c_str(), result.size() + 1);
  return static_cast<DWORD>(result.size());
}

}  // namespace

DWORD GetLongPathNameA(LPCSTR shortPath, LPSTR longPath, DWORD size) {
  return ConvertPath(shortPath, longPath, size, [](const fs::path&, const std::string& given, const std::string& onDisk) {
    return FoldedName(given) == onDisk ? given : onDisk;
  });
}

DWORD GetShortPathNameA(LPCSTR longPath, LPSTR shortPath, DWORD size) {
  return ConvertPath(longPath, shortPath, size, [](const fs::path& folder, const std::string& given, const std::string& onDisk) {
    return AliasOfName(folder, onDisk).value_or(given);
  });
}
