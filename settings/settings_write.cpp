#include "settings/settings_write.h"

#include <cstring>

namespace {

constexpr char COPY_EXTENSION[] = ".TMP";

bool HasFolder(const char* path) { return std::strchr(path, '\\') != nullptr || std::strchr(path, ':') != nullptr; }

// The copy's path: the file's with its extension, the ".INI" the settings path always ends with,
// replaced; the same length, so it always fits. A bare name gets none: written in place.
void CopyPath(const char* path, char (&copy)[SETTINGS_PATH_SIZE]) {
  copy[0] = '\0';
  const std::size_t length = std::strlen(path);
  const std::size_t extension = sizeof SETTINGS_EXTENSION - 1;
  if (!HasFolder(path) || length < extension || length >= sizeof copy ||
      lstrcmpiA(path + length - extension, SETTINGS_EXTENSION) != 0)
    return;
  std::memcpy(copy, path, length - extension);
  std::memcpy(copy + length - extension, COPY_EXTENSION, sizeof COPY_EXTENSION);
}

void Fail(SettingsWrite& write, DWORD error) {
  if (write.error == ERROR_SUCCESS) write.error = error;
}

// The profile functions may keep a file's text cached; with only the file name given they
// write it out and let it go, so that the copy is whole on disk before it is renamed or removed.
// That call reports 0 whatever happens.
void Flush(const char* file) { WritePrivateProfileStringA(nullptr, nullptr, nullptr, file); }

}  // namespace

void BeginSettingsWrite(SettingsWrite& write, const char* path) {
  write.file = path;
  write.error = ERROR_SUCCESS;
  CopyPath(path, write.copy);
  if (path[0] == '\0') return Fail(write, ERROR_FILENAME_EXCED_RANGE);
  if (write.copy[0] == '\0') return;

  // A copy takes the attributes of its file: a read-only copy could be neither written nor
  // removed again. The file itself could not be replaced either.
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0)
    return Fail(write, ERROR_ACCESS_DENIED);
  // A copy left by a save cut short is stale.
  DeleteFileA(write.copy);
  // No file yet: the first key makes the copy. A file that cannot be copied (locked, a folder
  // that takes no new file) could not be replaced either.
  if (!CopyFileA(path, write.copy, FALSE) && GetLastError() != ERROR_FILE_NOT_FOUND) Fail(write, GetLastError());
}

void WriteSettingsKey(SettingsWrite& write, const char* section, const char* key, const char* value) {
  if (write.error != ERROR_SUCCESS) return;
  const char* target = write.copy[0] != '\0' ? write.copy : write.file;
  if (!WritePrivateProfileStringA(section, key, value, target)) Fail(write, GetLastError());
}

bool FinishSettingsWrite(SettingsWrite& write) {
  if (write.copy[0] == '\0') return write.error == ERROR_SUCCESS;
  Flush(write.copy);
  if (write.error == ERROR_SUCCESS) {
    // Neither the file nor a key to write: nothing to replace.
    const bool nothing = GetFileAttributesA(write.copy) == INVALID_FILE_ATTRIBUTES && GetLastError() == ERROR_FILE_NOT_FOUND;
    if (nothing || MoveFileExA(write.copy, write.file, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    Fail(write, GetLastError());
  }
  DeleteFileA(write.copy);
  return false;
}
