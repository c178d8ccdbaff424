#include "settings/process_name.h"

#include <cstring>

namespace {

// A path of up to MAX_PATH characters takes at most two bytes a character in the ANSI code page.
constexpr DWORD IMAGE_PATH_SIZE = 2 * MAX_PATH;

using QueryImageName = BOOL(WINAPI*)(HANDLE process, DWORD flags, LPSTR path, PDWORD size);

// Looked up at run time: systems before Vista lack it, and the program must still start there.
QueryImageName FindQueryImageName() {
  HMODULE kernel = GetModuleHandleA("kernel32.dll");
  if (kernel == nullptr) return nullptr;
  // Through the one function type every other converts to without a warning.
  return reinterpret_cast<QueryImageName>(
      reinterpret_cast<void (*)()>(GetProcAddress(kernel, "QueryFullProcessImageNameA")));
}

// The text as cut to `size` bytes and terminated; `length` is how much of it the call gave.
void Terminate(char* name, DWORD length, DWORD size) { name[length < size ? length : size - 1] = '\0'; }

// The part of the path after its last backslash. The walk goes by characters: a double-byte
// character's second byte can have the backslash's value.
const char* BaseName(const char* path) {
  const char* base = path;
  for (const char* p = path; *p != '\0'; p = CharNextA(p))
    if (*p == '\\') base = p + 1;
  return base;
}

bool ReadFirstModuleName(HANDLE process, char* name, DWORD size) {
  HMODULE first;
  DWORD needed;
  if (!EnumProcessModules(process, &first, sizeof first, &needed)) return false;
  const DWORD length = GetModuleBaseNameA(process, first, name, size);
  // A name cut at the buffer's end may come back unterminated.
  Terminate(name, length, size);
  return true;
}

// The full path of the image needs only the limited query right, which our handle's rights
// include, and reads a process of either bitness.
void ReadImageName(HANDLE process, char* name, DWORD size) {
  name[0] = '\0';
  const QueryImageName query = FindQueryImageName();
  if (query == nullptr) return;
  char path[IMAGE_PATH_SIZE];
  DWORD length = sizeof path;
  if (!query(process, 0, path, &length)) return;
  Terminate(path, length, sizeof path);
  const char* base = BaseName(path);
  const std::size_t baseLength = std::strlen(base);
  const DWORD copied = baseLength < size ? static_cast<DWORD>(baseLength) : size - 1;
  std::memcpy(name, base, copied);
  name[copied] = '\0';
}

}  // namespace

ProcessNameRead ReadProcessName(DWORD processId, char* name, int size) {
  if (size <= 0) return ProcessNameRead::Unnamed;
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
  if (process == nullptr) return ProcessNameRead::Refused;
  const DWORD bytes = static_cast<DWORD>(size);
  if (!ReadFirstModuleName(process, name, bytes)) ReadImageName(process, name, bytes);
  CloseHandle(process);
  if (name[0] == '\0') return ProcessNameRead::Unnamed;
  CharUpperA(name);
  return ProcessNameRead::Named;
}
