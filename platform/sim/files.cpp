// Files by name on the sim's disk (disk.cpp), as the documented functions treat them: a missing
// file gives ERROR_FILE_NOT_FOUND, a missing folder on the way ERROR_PATH_NOT_FOUND; a file with
// the read-only attribute cannot be written, replaced or deleted (ERROR_ACCESS_DENIED), though
// it can be renamed; a copy takes the attributes of its source; moving is renaming within one
// drive. Other attributes than read-only are not kept: a file reads as FILE_ATTRIBUTE_ARCHIVE, as
// one newly made does.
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
