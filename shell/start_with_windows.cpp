#include "shell/start_with_windows.h"

#include "dialogs/save_failure.h"
#include "dialogs/ui_text.h"
#include "resources/string_ids.h"

namespace {

// The quotes and the terminating null around a path of at most MAX_PATH - 1 characters.
constexpr DWORD COMMAND_SIZE = MAX_PATH + 2;

int Length(const WCHAR* text) {
  int length = 0;
  while (text[length] != 0) ++length;
  return length;
}

// This exe's full path in quotes, as the Run value names it; false when the path did not fit.
// The path is taken in UTF-16, so that a folder of any name is named as it is.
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
                          static_cast<DWORD>((Length(command) + 1) * sizeof(WCHAR)));
  RegCloseKey(key);
  return result;
}

LONG RemoveRunValue() {
  HKEY key;
  LONG result = RegOpenKeyExW(HKEY_CURRENT_USER, RUN_KEY, 0, KEY_SET_VALUE, &key);
  if (result == ERROR_SUCCESS) {
    result = RegDeleteValueW(key, RUN_VALUE);
    RegCloseKey(key);
  }
  // No key or no value (removed elsewhere meanwhile): nothing starts Tavix, as asked.
  return result == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : result;
}

void ReportFailure(HWND owner, LONG error) {
  const UiText message = FormatUiText(IDS_RUN_FAILED, {RUN_KEY, ReasonAfterBlankLine(static_cast<DWORD>(error)).text});
  MessageBoxW(owner, message.text, LoadUiText(IDS_CAPTION).text, MB_OK | MB_ICONWARNING);
}

}  // namespace

bool StartsWithWindows() {
  WCHAR expected[COMMAND_SIZE];
  if (!ThisExeCommand(expected)) return false;
  HKEY key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, RUN_KEY, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
  // Room for one character more than ours, so that a longer value can't pass for it.
  WCHAR data[COMMAND_SIZE + 1];
  DWORD type = 0;
  DWORD size = sizeof data - sizeof data[0];
  const LONG result = RegQueryValueExW(key, RUN_VALUE, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
  RegCloseKey(key);
  if (result != ERROR_SUCCESS || type != REG_SZ) return false;
  // A string value need not have been stored with its null, nor in whole characters.
  data[size / sizeof(WCHAR)] = 0;
  for (int k = 0;; ++k) {
    if (data[k] != expected[k]) return false;
    if (data[k] == 0) return true;
  }
}

void SetStartWithWindows(HWND owner, bool start) {
  const LONG result = start ? WriteRunValue() : RemoveRunValue();
  if (result != ERROR_SUCCESS) ReportFailure(owner, result);
}
