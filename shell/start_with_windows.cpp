#include "shell/start_with_windows.h"

#include <cstdio>
#include <cstring>

#include "dialogs/system_reason.h"

namespace {

// The quotes and the terminating null around a path of at most MAX_PATH - 1 characters.
constexpr DWORD COMMAND_SIZE = MAX_PATH + 2;
constexpr char CAPTION[] = "Tavix";
constexpr char FAILURE_FORMAT[] =
    "Windows 起動時に実行する設定を変更できませんでした。\r\n"
    "次のレジストリ キーに書き込めません。\r\nHKEY_CURRENT_USER\\%s%s%s";
constexpr char REASON_SEPARATOR[] = "\r\n\r\n";
constexpr int MESSAGE_SIZE = 1024;

// This exe's full path in quotes, as the Run value names it; false when the path did not fit.
bool ThisExeCommand(char (&command)[COMMAND_SIZE]) {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  if (length == 0 || length >= sizeof path) return false;
  command[0] = '"';
  std::memcpy(command + 1, path, length);
  command[length + 1] = '"';
  command[length + 2] = '\0';
  return true;
}

LONG WriteRunValue() {
  char command[COMMAND_SIZE];
  if (!ThisExeCommand(command)) return ERROR_FILENAME_EXCED_RANGE;
  HKEY key;
  LONG result =
      RegCreateKeyExA(HKEY_CURRENT_USER, RUN_KEY, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &key, nullptr);
  if (result != ERROR_SUCCESS) return result;
  result = RegSetValueExA(key, RUN_VALUE, 0, REG_SZ, reinterpret_cast<const BYTE*>(command),
                          static_cast<DWORD>(std::strlen(command) + 1));
  RegCloseKey(key);
  return result;
}

LONG RemoveRunValue() {
  HKEY key;
  LONG result = RegOpenKeyExA(HKEY_CURRENT_USER, RUN_KEY, 0, KEY_SET_VALUE, &key);
  if (result == ERROR_SUCCESS) {
    result = RegDeleteValueA(key, RUN_VALUE);
    RegCloseKey(key);
  }
  // No key or no value (removed elsewhere meanwhile): nothing starts Tavix, as asked.
  return result == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : result;
}

void ReportFailure(HWND owner, LONG error) {
  char reason[REASON_SIZE];
  SystemReason(static_cast<DWORD>(error), reason);
  char message[MESSAGE_SIZE];
  std::snprintf(message, sizeof message, FAILURE_FORMAT, RUN_KEY, reason[0] != '\0' ? REASON_SEPARATOR : "", reason);
  MessageBoxA(owner, message, CAPTION, MB_OK | MB_ICONWARNING);
}

}  // namespace

bool StartsWithWindows() {
  char expected[COMMAND_SIZE];
  if (!ThisExeCommand(expected)) return false;
  HKEY key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, RUN_KEY, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
  // Room for one byte more than ours, so that a longer value can't pass for it.
  char data[COMMAND_SIZE + 1];
  DWORD type = 0;
  DWORD size = sizeof data - 1;
  const LONG result = RegQueryValueExA(key, RUN_VALUE, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
  RegCloseKey(key);
  if (result != ERROR_SUCCESS || type != REG_SZ) return false;
  // A string value need not have been stored with its null.
  data[size] = '\0';
  return std::strcmp(data, expected) == 0;
}

void SetStartWithWindows(HWND owner, bool start) {
  const LONG result = start ? WriteRunValue() : RemoveRunValue();
  if (result != ERROR_SUCCESS) ReportFailure(owner, result);
}
