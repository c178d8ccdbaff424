// Process tokens and their integrity level: our own (medium, high once sim::SetElevated) and that
// of each scene process (sim::ProcessSpec), read as the system gives it: a mandatory label SID
// S-1-16-level in the token's TokenIntegrityLevel.
#include <algorithm>
#include <cstring>

#include "world.h"

using namespace sim::detail;

namespace {

constexpr std::uintptr_t CURRENT_PROCESS_PSEUDO_HANDLE = static_cast<std::uintptr_t>(-1);
// A mandatory label SID as the system lays it out: revision 1, one sub-authority, the mandatory
// label authority (16), then the level.
constexpr std::size_t LABEL_SID_SIZE = 12;

DWORD OwnLevel() { return OwnProcessElevated() ? SECURITY_MANDATORY_HIGH_RID : SECURITY_MANDATORY_MEDIUM_RID; }

}  // namespace

namespace sim::detail {

// The desktop window stands for the shell's desktop on Windows, a program of the user's own level.
bool AboveOwnIntegrity(HWND window) {
  const Window* w = FindWindow(window);
  if (w == nullptr || window == world().desktop) return false;
  auto it = world().processes.find(w->pid);
  return it != world().processes.end() && it->second.spec.integrity > OwnLevel();
}

DWORD IntegrityOf(const sim::ProcessSpec& process) {
  return process.aboveUs ? std::max<DWORD>(process.integrity, SECURITY_MANDATORY_HIGH_RID) : process.integrity;
}

}  // namespace sim::detail

HANDLE GetCurrentProcess(void) { return reinterpret_cast<HANDLE>(CURRENT_PROCESS_PSEUDO_HANDLE); }

BOOL OpenProcessToken(HANDLE process, DWORD access, HANDLE* token) {
  if (ShouldFail("OpenProcessToken") || token == nullptr) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  DWORD pid = sim::OWN_PROCESS_ID;
  if (Value(process) != CURRENT_PROCESS_PSEUDO_HANDLE) {
    const Handle* h = FindHandle(process);
    if (h == nullptr || h->kind != HandleKind::Process) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    auto it = world().processes.find(h->pid);
    if (it == world().processes.end() || !it->second.spec.tokenReadable) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    pid = h->pid;
  }
  *token = NewHandle(Handle{HandleKind::Token, nullptr, pid, access, nullptr});
  return TRUE;
}

BOOL GetTokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS what, LPVOID buffer, DWORD size, LPDWORD needed) {
  const Handle* h = FindHandle(token);
  if (h == nullptr || h->kind != HandleKind::Token || needed == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (what != TokenIntegrityLevel || !(h->access & TOKEN_QUERY)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  DWORD level = OwnLevel();
  if (h->pid != sim::OWN_PROCESS_ID) level = IntegrityOf(world().processes.at(h->pid).spec);
  *needed = static_cast<DWORD>(sizeof(TOKEN_MANDATORY_LABEL) + LABEL_SID_SIZE);
  if (buffer == nullptr || size < *needed) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  BYTE* sid = static_cast<BYTE*>(buffer) + sizeof(TOKEN_MANDATORY_LABEL);
  const BYTE head[8] = {1, 1, 0, 0, 0, 0, 0, 16};
  std::memcpy(sid, head, sizeof head);
  std::memcpy(sid + sizeof head, &level, sizeof level);
  auto* label = static_cast<TOKEN_MANDATORY_LABEL*>(buffer);
  label->Label.Sid = sid;
  label->Label.Attributes = SE_GROUP_INTEGRITY;
  return TRUE;
}

PUCHAR GetSidSubAuthorityCount(PSID sid) { return static_cast<PUCHAR>(sid) + 1; }

DWORD* GetSidSubAuthority(PSID sid, DWORD index) {
  return reinterpret_cast<DWORD*>(static_cast<BYTE*>(sid) + 8 + 4 * index);
}
