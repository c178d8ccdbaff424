#include "dialogs/save_failure.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr char CAPTION[] = "Tavix";
// The file's name, then the system's reason (empty when it gives none).
constexpr char MESSAGE_FORMAT[] =
    "設定ファイルに書き込めませんでした。\r\n%s\r\n\r\n"
    "変更は今は有効ですが、Tavix を終了すると失われます。%s%s";
constexpr char NO_USABLE_PATH[] = "（設定ファイルのパスが長すぎて使えません）";
constexpr char REASON_SEPARATOR[] = "\r\n\r\n";
constexpr DWORD REASON_SIZE = 512;
constexpr int MESSAGE_SIZE = 1024;

// The system's text for the error without its closing line break; empty when it has none.
void Reason(DWORD error, char (&reason)[REASON_SIZE]) {
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, reason,
                                sizeof reason, nullptr);
  if (length >= sizeof reason) length = 0;
  while (length > 0 && (reason[length - 1] == '\r' || reason[length - 1] == '\n' || reason[length - 1] == ' '))
    --length;
  reason[length] = '\0';
}

}  // namespace

void ReportSaveFailure(HWND owner, const char* path, DWORD error) {
  char reason[REASON_SIZE];
  Reason(error, reason);
  char message[MESSAGE_SIZE];
  std::snprintf(message, sizeof message, MESSAGE_FORMAT, path[0] != '\0' ? path : NO_USABLE_PATH,
                reason[0] != '\0' ? REASON_SEPARATOR : "", reason);
  MessageBoxA(owner, message, CAPTION, MB_OK | MB_ICONWARNING);
}
