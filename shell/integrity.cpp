#include "shell/integrity.h"

namespace {

// A TOKEN_MANDATORY_LABEL and the label SID after it, with room to spare.
constexpr DWORD LABEL_BUFFER_SIZE = 64;

bool LevelOf(HANDLE process, DWORD& level) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return false;
  alignas(TOKEN_MANDATORY_LABEL) BYTE buffer[LABEL_BUFFER_SIZE];
  DWORD needed = 0;
  const bool read = GetTokenInformation(token, TokenIntegrityLevel, buffer, sizeof buffer, &needed) != FALSE;
  CloseHandle(token);
  if (!read) return false;
  // The level is the label SID's last sub-authority.
  const PSID sid = reinterpret_cast<const TOKEN_MANDATORY_LABEL*>(buffer)->Label.Sid;
  const UCHAR count = *GetSidSubAuthorityCount(sid);
  if (count == 0) return false;
  level = *GetSidSubAuthority(sid, count - 1u);
  return true;
}

}  // namespace

DWORD OwnIntegrityLevel() {
  DWORD level = 0;
  return LevelOf(GetCurrentProcess(), level) ? level : 0;
}

bool AboveIntegrity(HWND window, DWORD own) {
  if (window == nullptr || window == GetDesktopWindow()) return false;
  DWORD pid = 0;
  if (GetWindowThreadProcessId(window, &pid) == 0 || pid == GetCurrentProcessId()) return false;
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (process == nullptr) return true;
  DWORD level = 0;
  const bool known = LevelOf(process, level);
  CloseHandle(process);
  return !known || level > own;
}
