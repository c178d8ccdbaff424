#include "dialogs/save_failure.h"

#include <cstdio>

#include "dialogs/system_reason.h"

namespace {

constexpr char CAPTION[] = "Tavix";
// The file's name, then the system's reason (empty when it gives none).
constexpr char MESSAGE_FORMAT[] =
    "設定ファイルに書き込めませんでした。\r\n%s\r\n\r\n"
    "変更は今は有効ですが、Tavix を終了すると失われます。%s%s";
constexpr char NO_USABLE_PATH[] = "（設定ファイルのパスが長すぎて使えません）";
constexpr char REASON_SEPARATOR[] = "\r\n\r\n";
constexpr int MESSAGE_SIZE = 1024;

}  // namespace

void ReportSaveFailure(HWND owner, const char* path, DWORD error) {
  char reason[REASON_SIZE];
  SystemReason(error, reason);
  char message[MESSAGE_SIZE];
  std::snprintf(message, sizeof message, MESSAGE_FORMAT, path[0] != '\0' ? path : NO_USABLE_PATH,
                reason[0] != '\0' ? REASON_SEPARATOR : "", reason);
  MessageBoxA(owner, message, CAPTION, MB_OK | MB_ICONWARNING);
}
