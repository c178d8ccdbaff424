#include "shell/start_with_windows.h"

#include "dialogs/save_failure.h"
#include "dialogs/ui_text.h"
#include "resources/string_ids.h"

namespace {

// The quotes and the terminating null around a path of at most MAX_PATH - 1 characters.
constexpr DWORD COMMAND_SIZE = MAX_PATH + 2;
// A Run value is a command line: the program's path, perhaps with arguments, and with
// variables before it is expanded.
constexpr DWORD VALUE_SIZE = 1024;
// StartupApproved's first byte: 02 or 06 when the user turned the entry on, 03 when off (the
// public traces of Task Manager's writes); an odd byte is taken as off.
constexpr BYTE APPROVAL_OFF_BIT = 0x01;

DWORD Length(const WCHAR* text) {
  DWORD length = 0;
  while (text[length] != 0) ++length;
  return length;
}

void Copy(const WCHAR* text, WCHAR* out, DWORD size) {
  DWORD k = 0;
  for (; k + 1 < size && text[k] != 0; ++k) out[k] = text[k];
  out[k] = 0;
}

// This exe's full path in quotes, as the Run value names it; false when the path did not fit.
bool ThisExeCommand(WCHAR (&command)[COMMAND_SIZE]) {
  WCHAR path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return false;
  command[0] = '"';
  for (DWORD k = 0; k < length; ++k) command[k + 1] = path[k];
  command[length + 1] = '"';
  command[length + 2] = 0;
  return true;
}

LONG WriteRunValue() {
  WCHAR command[COMMAND_SIZE];
  if (!ThisExeCommand(command)) return ERROR_FILENAME_EXCED_RANGE;
  HKEY key;
  LONG result = RegCreateKeyExW(HKEY_CURRENT_USER, RUN_KEY, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr,
                                &key, nullptr);
  if (result != ERROR_SUCCESS) return result;
  result = RegSetValueExW(key, RUN_VALUE, 0, REG_SZ, reinterpret_cast<const BYTE*>(command),
                          (Length(command) + 1) * sizeof(WCHAR));
  RegCloseKey(key);
  return result;
}

// The value "Tavix" of the key removed. No key or no value (removed elsewhere meanwhile) is
// what was asked for.
LONG RemoveValue(const WCHAR* keyName) {
  HKEY key;
  LONG result = RegOpenKeyExW(HKEY_CURRENT_USER, keyName, 0, KEY_SET_VALUE, &key);
  if (result == ERROR_SUCCESS) {
    result = RegDeleteValueW(key, RUN_VALUE);
    RegCloseKey(key);
  }
  return result == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : result;
}

void ReportFailure(HWND owner, const WCHAR* keyName, LONG error) {
  const UiText message = FormatUiText(IDS_RUN_FAILED, {keyName, ReasonAfterBlankLine(static_cast<DWORD>(error)).text});
  MessageBoxW(owner, message.text, LoadUiText(IDS_CAPTION).text, MB_OK | MB_ICONWARNING);
}

// The value's data and type, terminated; false when there is none or it does not fit. `size`
// is in bytes, as the registry counts them.
bool ReadValue(const WCHAR* keyName, WCHAR (&data)[VALUE_SIZE], DWORD& type, DWORD& size) {
  HKEY key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, keyName, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
  size = sizeof data - sizeof data[0];
  const LONG result = RegQueryValueExW(key, RUN_VALUE, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
  RegCloseKey(key);
  if (result != ERROR_SUCCESS) return false;
  // A string value need not have been stored with its null, nor in whole characters.
  data[size / sizeof(WCHAR)] = 0;
  return true;
}

// The program a command line starts: the text in the first pair of quotes, or the whole line
// without quotes, trailing blanks left out. Cut in place.
WCHAR* ProgramOf(WCHAR* command) {
  if (command[0] == '"') {
    for (WCHAR* end = command + 1; *end != 0; ++end)
      if (*end == '"') {
        *end = 0;
        break;
      }
    return command + 1;
  }
  for (DWORD length = Length(command); length > 0 && command[length - 1] == ' '; --length) command[length - 1] = 0;
  return command;
}

// The path with every short (8.3) name lengthened, so that two forms of one file compare equal;
// as given when it can't be (the file is not there, or the result does not fit).
void Lengthen(const WCHAR* path, WCHAR (&out)[MAX_PATH]) {
  const DWORD length = GetLongPathNameW(path, out, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) Copy(path, out, MAX_PATH);
}

bool RunValueNamesThisExe() {
  WCHAR own[MAX_PATH];
  const DWORD ownLength = GetModuleFileNameW(nullptr, own, MAX_PATH);
  if (ownLength == 0 || ownLength >= MAX_PATH) return false;
  WCHAR data[VALUE_SIZE];
  DWORD type = REG_NONE, size = 0;
  if (!ReadValue(RUN_KEY, data, type, size)) return false;
  WCHAR command[VALUE_SIZE];
  if (type == REG_EXPAND_SZ) {
    const DWORD expanded = ExpandEnvironmentStringsW(data, command, VALUE_SIZE);
    if (expanded == 0 || expanded > VALUE_SIZE) return false;
  } else if (type == REG_SZ) {
    Copy(data, command, VALUE_SIZE);
  } else {
    return false;
  }
  WCHAR named[MAX_PATH], ours[MAX_PATH];
  Lengthen(ProgramOf(command), named);
  Lengthen(own, ours);
  return lstrcmpiW(named, ours) == 0;
}

// Off only by a binary value whose first byte says so; none, an empty one or one of another type
// leaves the Run value in force, as Windows treats them.
bool TurnedOffByWindows() {
  WCHAR data[VALUE_SIZE];
  DWORD type = REG_NONE, size = 0;
  if (!ReadValue(STARTUP_APPROVED_KEY, data, type, size)) return false;
  return type == REG_BINARY && size > 0 && (reinterpret_cast<const BYTE*>(data)[0] & APPROVAL_OFF_BIT) != 0;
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
  if (const LONG result = RemoveValue(STARTUP_APPROVED_KEY); result != ERROR_SUCCESS)
    ReportFailure(owner, STARTUP_APPROVED_KEY, result);
}
