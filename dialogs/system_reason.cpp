#include "dialogs/system_reason.h"

#include "dialogs/ui_text.h"

namespace {

DWORD Format(DWORD error, DWORD language, WCHAR (&reason)[REASON_SIZE]) {
  return FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, language, reason,
                        REASON_SIZE, nullptr);
}

}  // namespace

void SystemReason(DWORD error, WCHAR (&reason)[REASON_SIZE]) {
  // A system without the messages of the chosen language has its own.
  DWORD length = Format(error, UiLanguage(), reason);
  if (length == 0) length = Format(error, 0, reason);
  if (length >= REASON_SIZE) length = 0;
  while (length > 0 && (reason[length - 1] == '\r' || reason[length - 1] == '\n' || reason[length - 1] == ' '))
    --length;
  reason[length] = 0;
}
