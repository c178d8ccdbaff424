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
// A Run value is a command line: the program's path, perhaps with arguments, and with
// variables before it is expanded.
constexpr DWORD VALUE_SIZE = 1024;
// StartupApproved's first byte: 02 or 06 when the user turned the entry on, 03 when off (the
// public traces of Task Manager's writes); an odd byte is taken as off.
constexpr BYTE APPROVAL_OFF_BIT = 0x01;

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

// The value "Tavix" of the key removed. No key or no value (removed elsewhere meanwhile) is
// what was asked for.
LONG RemoveValue(const char* keyName) {
  HKEY key;
  LONG result = RegOpenKeyExA(HKEY_CURRENT_USER, keyName, 0, KEY_SET_VALUE, &key);
  if (result == ERROR_SUCCESS) {
    result = RegDeleteValueA(key, RUN_VALUE);
    RegCloseKey(key);
  }
  return result == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : result;
}

void ReportFailure(HWND owner, const char* keyName, LONG error) {
  char reason[REASON_SIZE];
  SystemReason(static_cast<DWORD>(error), reason);
  char message[MESSAGE_SIZE];
  std::snprintf(message, sizeof message, FAILURE_FORMAT, keyName, reason[0] != '\0' ? REASON_SEPARATOR : "", reason);
  MessageBoxA(owner, message, CAPTION, MB_OK | MB_ICONWARNING);
}

// The value's bytes and type, terminated; false when there is none or it does not fit.
bool ReadValue(const char* keyName, char (&data)[VALUE_SIZE], DWORD& type, DWORD& size) {
  HKEY key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, keyName, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
  size = sizeof data - 1;
  const LONG result = RegQueryValueExA(key, RUN_VALUE, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
  RegCloseKey(key);
  if (result != ERROR_SUCCESS) return false;
  // A string value need not have been stored with its null.
  data[size] = '\0';
  return true;
}

// The program a command line starts: the text in the first pair of quotes, or the whole line
// without quotes, trailing blanks left out. Cut in place.
char* ProgramOf(char* command) {
  if (command[0] == '"') {
    char* end = std::strchr(command + 1, '"');
    if (end != nullptr) *end = '\0';
    return command + 1;
  }
  for (std::size_t length = std::strlen(command); length > 0 && command[length - 1] == ' '; --length)
    command[length - 1] = '\0';
  return command;
}

// The path with every short (8.3) name lengthened, so that two forms of one file compare equal;
// as given when it can't be (the file is not there, or the result does not fit).
void Lengthen(const char* path, char (&out)[MAX_PATH]) {
  const DWORD length = GetLongPathNameA(path, out, sizeof out);
  if (length == 0 || length >= sizeof out) std::snprintf(out, sizeof out, "%s", path);
}

bool RunValueNamesThisExe() {
  char own[MAX_PATH];
  const DWORD ownLength = GetModuleFileNameA(nullptr, own, sizeof own);
  if (ownLength == 0 || ownLength >= sizeof own) return false;
  char data[VALUE_SIZE];
  DWORD type = REG_NONE, size = 0;
  if (!ReadValue(RUN_KEY, data, type, size)) return false;
  char command[VALUE_SIZE];
  if (type == REG_EXPAND_SZ) {
    const DWORD expanded = ExpandEnvironmentStringsA(data, command, sizeof command);
    if (expanded == 0 || expanded > sizeof command) return false;
  } else if (type == REG_SZ) {
    std::snprintf(command, sizeof command, "%s", data);
  } else {
    return false;
  }
  char named[MAX_PATH], ours[MAX_PATH];
  Lengthen(ProgramOf(command), named);
  Lengthen(own, ours);
  return lstrcmpiA(named, ours) == 0;
}

// Off only by a binary value whose first byte says so; none, an empty one or one of another type
// leaves the Run value in force, as Windows treats them.
bool TurnedOffByWindows() {
  char data[VALUE_SIZE];
  DWORD type = REG_NONE, size = 0;
  if (!ReadValue(STARTUP_APPROVED_KEY, data, type, size)) return false;
  return type == REG_BINARY && size > 0 && (static_cast<BYTE>(data[0]) & APPROVAL_OFF_BIT) != 0;
}

}  // namespace

bool StartsWithWindows() { return RunValueNamesThisExe() && !TurnedOffByWindows(); }

void SetStartWithWindows(HWND owner, bool start) {
  if (!start) {
    if (const LONG result = RemoveValue(RUN_KEY); result != ERROR_SUCCESS) ReportFailure(owner, RUN_KEY, result);
    return;
  }
  if (const LONG result = WriteRunValue(); result != ERROR_SUCCESS) {
    ReportFailure(owner, RUN_KEY, result);
    return;
  }
  // The user's choice here is newer than the one made in Task Manager.
  if (!TurnedOffByWindows()) return;
  if (const LONG result = RemoveValue(STARTUP_APPROVED_KEY); result != ERROR_SUCCESS) ReportFailure(owner, STARTUP_APPROVED_KEY, result);
}
