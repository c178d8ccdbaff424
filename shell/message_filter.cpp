#include "shell/message_filter.h"

#include "shell/system_function.h"

namespace {

using ChangeFilterFunction = BOOL(WINAPI*)(HWND, UINT, DWORD, PCHANGEFILTERSTRUCT);

}  // namespace

void AllowFromOtherPrograms(HWND hwnd, UINT message) {
  // Windows 7 and later; before that there is no filter to pass.
  const auto change =
      SystemFunction<ChangeFilterFunction>(GetModuleHandleA("user32.dll"), "ChangeWindowMessageFilterEx");
  if (change != nullptr) change(hwnd, message, MSGFLT_ALLOW, nullptr);
}
