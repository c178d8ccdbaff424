#include "settings/settings_write.h"

#include <cstring>

namespace {

constexpr char COPY_EXTENSION[] = ".TMP";

bool HasFolder(const WCHAR* path) {
  for (; *path != 0; ++path)
    if (*path == '\\' || *path == ':') return true;
  return false;
}

char AsciiUpper(WCHAR c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c); }

// The copy's path: the file's with its extension, the ".INI" the settings path always ends with,
// replaced; the same length, so it always fits. A bare name gets none: written in place.
void CopyPath(const WCHAR* path, WCHAR (&copy)[SETTINGS_PATH_SIZE]) {
  copy[0] = 0;
  std::size_t length = 0;
  while (path[length] != 0) ++length;
  const std::size_t extension = sizeof SETTINGS_EXTENSION - 1;
  if (!HasFolder(path) || length < extension || length >= SETTINGS_PATH_SIZE) return;
  for (std::size_t k = 0; k < extension; ++k)
    if (path[length - extension + k] > 0x7F || AsciiUpper(path[length - extension + k]) != SETTINGS_EXTENSION[k]) return;
  for (std::size_t k = 0; k < length - extension; ++k) copy[k] = path[k];
  for (std::size_t k = 0; k < sizeof COPY_EXTENSION; ++k) copy[length - extension + k] = static_cast<WCHAR>(COPY_EXTENSION[k]);
}

void Fail(SettingsWrite& write, DWORD error) {
  if (write.error == ERROR_SUCCESS) write.error = error;
}

// The profile functions may keep a file's text cached; with only the file name given they
// write it out and let it go, so that the copy is whole on disk before it is renamed or removed.
// That call reports 0 whatever happens.
void Flush(const WCHAR* file) { WritePrivateProfileStringW(nullptr, nullptr, nullptr, file); }

}  // namespace

WideName Widened(const char* ascii) {
  WideName name{};
  for (std::size_t k = 0; k + 1 < sizeof name.text / sizeof name.text[0] && ascii[k] != '\0'; ++k)
    name.text[k] = static_cast<WCHAR>(static_cast<unsigned char>(ascii[k]));
  return name;
}

void BeginSettingsWrite(SettingsWrite& write, const WCHAR* path) {
  write.file = path;
  write.error = ERROR_SUCCESS;
  CopyPath(path, write.copy);
  if (path[0] == 0) return Fail(write, ERROR_FILENAME_EXCED_RANGE);
  if (write.copy[0] == 0) return;

  // A copy takes the attributes of its file: a read-only copy could be neither written nor
  // removed again. The file itself could not be replaced either.
  const DWORD attributes = GetFileAttributesW(path);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0)
    return Fail(write, ERROR_ACCESS_DENIED);
  // A copy left by a save cut short is stale.
  DeleteFileW(write.copy);
  // No file yet: the first key makes the copy. A file that cannot be copied (locked, a folder
  // that takes no new file) could not be replaced either.
  if (!CopyFileW(path, write.copy, FALSE) && GetLastError() != ERROR_FILE_NOT_FOUND) Fail(write, GetLastError());
}

void WriteSettingsKey(SettingsWrite& write, const WCHAR* section, const WCHAR* key, const WCHAR* value) {
  if (write.error != ERROR_SUCCESS) return;
  const WCHAR* target = write.copy[0] != 0 ? write.copy : write.file;
  if (!WritePrivateProfileStringW(section, key, value, target)) Fail(write, GetLastError());
}

bool FinishSettingsWrite(SettingsWrite& write) {
  if (write.copy[0] == 0) return write.error == ERROR_SUCCESS;
  Flush(write.copy);
  if (write.error == ERROR_SUCCESS) {
    // Neither the file nor a key to write: nothing to replace.
    const bool nothing = GetFileAttributesW(write.copy) == INVALID_FILE_ATTRIBUTES && GetLastError() == ERROR_FILE_NOT_FOUND;
    if (nothing || MoveFileExW(write.copy, write.file, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    Fail(write, GetLastError());
  }
  DeleteFileW(write.copy);
  return false;
}
