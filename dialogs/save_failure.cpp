#include "dialogs/save_failure.h"

#include "dialogs/system_reason.h"
#include "dialogs/ui_text.h"
#include "resources/string_ids.h"

ReasonParagraph ReasonAfterBlankLine(DWORD error) {
  ReasonParagraph paragraph{};
  WCHAR reason[REASON_SIZE];
  SystemReason(error, reason);
  if (reason[0] == 0) return paragraph;
  const WCHAR separator[] = {'\r', '\n', '\r', '\n'};
  int out = 0;
  for (WCHAR c : separator) paragraph.text[out++] = c;
  for (int k = 0; reason[k] != 0; ++k) paragraph.text[out++] = reason[k];
  paragraph.text[out] = 0;
  return paragraph;
}

void ReportSaveFailure(HWND owner, const WCHAR* path, DWORD error) {
  const UiText noPath = LoadUiText(IDS_NO_USABLE_PATH);
  const UiText message =
      FormatUiText(IDS_SAVE_FAILED, {path[0] != 0 ? path : noPath.text, ReasonAfterBlankLine(error).text});
  MessageBoxW(owner, message.text, LoadUiText(IDS_CAPTION).text, MB_OK | MB_ICONWARNING);
}
