#include "dialogs/system_reason.h"

void SystemReason(DWORD error, char (&reason)[REASON_SIZE]) {
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, reason,
                                sizeof reason, nullptr);
  if (length >= sizeof reason) length = 0;
  while (length > 0 && (reason[length - 1] == '\r' || reason[length - 1] == '\n' || reason[length - 1] == ' '))
    --length;
  reason[length] = '\0';
}
