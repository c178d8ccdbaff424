// Processes, their first module, and the code page 932 text helpers.
#include <cctype>
#include <cstring>

#include <type_traits>

#include "world.h"

using namespace sim::detail;

namespace {

bool IsLeadByte(unsigned char c) { return IsDBCSLeadByteEx(CP_ACP, c) != FALSE; }

int& ownBits() {
  static int bits = 32;
  static const bool registered = (OnReset([] { bits = 32; }), true);
  (void)registered;
  return bits;
}

// A 32-bit program reads the module list of 32-bit processes only (documented for
// EnumProcessModules on WOW64; a 64-bit one reads both kinds).
bool ModulesOutOfReach(const Process& p) { return ownBits() == 32 && p.spec.bits == 64; }

// The double-byte small letters of code page 932 that have capitals: the full-width Latin, the
// Greek, the Cyrillic letters and the small Roman numerals (both codes each has). The system
// upper-cases text by its characters, so these change as the ASCII letters do (as measured
// under Wine).
struct DoubleByteCase {
  unsigned char lead;
  unsigned char firstSmall;
  unsigned char lastSmall;
  unsigned char capitalLead;
  unsigned char firstCapital;
};
constexpr DoubleByteCase DOUBLE_BYTE_CASES[] = {
    {0x82, 0x81, 0x9A, 0x82, 0x60},  // full-width a..z
    {0x83, 0xBF, 0xD6, 0x83, 0x9F},  // alpha..omega
    {0x84, 0x70, 0x7E, 0x84, 0x40},  // Cyrillic a..en (the trail byte 0x7F is unused)
    {0x84, 0x80, 0x91, 0x84, 0x4F},  // Cyrillic o..ya
    {0xEE, 0xEF, 0xF8, 0x87, 0x54},  // small Roman numerals one..ten
    {0xFA, 0x40, 0x49, 0x87, 0x54},  // the same numerals' other code
};

void UpperDoubleByte(unsigned char* character) {
  for (const DoubleByteCase& c : DOUBLE_BYTE_CASES)
    if (character[0] == c.lead && character[1] >= c.firstSmall && character[1] <= c.lastSmall) {
      character[1] = static_cast<unsigned char>(character[1] - c.firstSmall + c.firstCapital);
      character[0] = c.capitalLead;
      return;
    }
}

Process* ProcessOf(HANDLE handle) {
  Handle* h = FindHandle(handle);
  if (h == nullptr || h->kind != HandleKind::Process) return nullptr;
  auto it = world().processes.find(h->pid);
  return it == world().processes.end() ? nullptr : &it->second;
}

// The full path of the process's executable: needs only the limited query right, and works
// across bitness. A buffer too small for the whole path and its terminator gets nothing.
BOOL WINAPI QueryFullProcessImageNameA(HANDLE process, DWORD flags, LPSTR exeName, PDWORD size) {
  Process* p = ProcessOf(process);
  if (p == nullptr || !(FindHandle(process)->access & (PROCESS_QUERY_INFORMATION | PROCESS_QUERY_LIMITED_INFORMATION))) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (flags != 0 || exeName == nullptr || size == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::string path = p->spec.folder + "\\" + p->spec.exe;
  if (path.size() >= *size) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(exeName, path.c_str(), path.size() + 1);
  *size = static_cast<DWORD>(path.size());
  return TRUE;
}

const bool EXPORTS_REGISTERED = [] {
  RegisterExport("kernel32.dll", "QueryFullProcessImageNameA",
                 reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(QueryFullProcessImageNameA)));
  return true;
}();

}  // namespace

namespace sim {
void AddProcess(const ProcessSpec& process) { world().processes[process.pid] = Process{process}; }
void SetOwnBits(int bits) { ownBits() = bits; }
}  // namespace sim

BOOL EnumProcesses(DWORD* processIds, DWORD bytes, DWORD* bytesReturned) {
  if (ShouldFail("EnumProcesses") || processIds == nullptr || bytesReturned == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DWORD count = 0;
  for (auto& [pid, process] : world().processes) {
    if (count >= bytes / sizeof(DWORD)) break;
    processIds[count++] = pid;
  }
  *bytesReturned = count * sizeof(DWORD);
  return TRUE;
}

HANDLE OpenProcess(DWORD desiredAccess, BOOL, DWORD processId) {
  // Every call counts, the refused ones too.
  const bool failing = ShouldFail("OpenProcess");
  auto it = world().processes.find(processId);
  // The limited query right is given even for a process that refuses the others, as for an
  // elevated one.
  const bool refused = it != world().processes.end() && !it->second.spec.openable &&
                       desiredAccess != PROCESS_QUERY_LIMITED_INFORMATION;
  if (it == world().processes.end() || refused || failing) {
    SetLastError(it == world().processes.end() ? ERROR_INVALID_PARAMETER : ERROR_ACCESS_DENIED);
    return nullptr;
  }
  return NewHandle({HandleKind::Process, nullptr, processId, desiredAccess});
}

BOOL EnumProcessModules(HANDLE process, HMODULE* modules, DWORD bytes, LPDWORD bytesNeeded) {
  Trace("EnumProcessModules");
  Process* p = ProcessOf(process);
  Handle* h = FindHandle(process);
  if (p == nullptr || !p->spec.modulesReadable || !(h->access & PROCESS_QUERY_INFORMATION) ||
      !(h->access & PROCESS_VM_READ) || bytesNeeded == nullptr) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (ModulesOutOfReach(*p)) {
    SetLastError(ERROR_PARTIAL_COPY);
    return FALSE;
  }
  // One module is enough for every caller: the executable comes first.
  if (modules != nullptr && bytes >= sizeof(HMODULE)) modules[0] = reinterpret_cast<HMODULE>(FIRST_MODULE);
  *bytesNeeded = sizeof(HMODULE);
  return TRUE;
}

DWORD GetModuleBaseNameA(HANDLE process, HMODULE module, LPSTR baseName, DWORD size) {
  Trace("GetModuleBaseNameA");
  Process* p = ProcessOf(process);
  if (p == nullptr || !p->spec.baseNameReadable || baseName == nullptr || size == 0 ||
      (module != nullptr && Value(module) != FIRST_MODULE)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return 0;
  }
  if (ModulesOutOfReach(*p)) {
    SetLastError(ERROR_PARTIAL_COPY);
    return 0;
  }
  // A name longer than the buffer is cut to the buffer's size and left unterminated, as the
  // documentation allows.
  const std::string& name = p->spec.exe;
  if (name.size() >= size) {
    std::memcpy(baseName, name.data(), size);
    return size;
  }
  std::memcpy(baseName, name.c_str(), name.size() + 1);
  return static_cast<DWORD>(name.size());
}

DWORD GetCurrentProcessId(void) { return sim::OWN_PROCESS_ID; }
DWORD GetCurrentThreadId(void) { return sim::OWN_PROCESS_ID + 1; }

LPSTR CharUpperA(LPSTR text) {
  Trace("CharUpperA");
  // A value below 64K is a single character passed by value, not a pointer.
  if (IS_INTRESOURCE(text)) {
    const auto c = static_cast<unsigned char>(Value(text));
    return reinterpret_cast<LPSTR>(static_cast<std::uintptr_t>(c >= 'a' && c <= 'z' ? c - 32 : c));
  }
  for (unsigned char* p = reinterpret_cast<unsigned char*>(text); *p; ++p) {
    if (IsLeadByte(*p)) {
      if (p[1] == '\0') break;
      UpperDoubleByte(p);
      ++p;
    } else if (*p >= 'a' && *p <= 'z') {
      *p = static_cast<unsigned char>(*p - 32);
    }
  }
  return text;
}

LPSTR CharNextA(LPCSTR text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  if (*p == '\0') return const_cast<LPSTR>(text);
  return const_cast<LPSTR>(text + (IsLeadByte(*p) && p[1] != '\0' ? 2 : 1));
}

namespace {

// Letter case ignored for ASCII letters, the rest compared by value.
template <class Char>
int CompareIgnoringCase(const Char* a, const Char* b) {
  for (;; ++a, ++b) {
    auto x = static_cast<std::make_unsigned_t<Char>>(*a), y = static_cast<std::make_unsigned_t<Char>>(*b);
    if (x >= 'a' && x <= 'z') x = static_cast<decltype(x)>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<decltype(y)>(y - 32);
    if (x != y || x == 0) return x < y ? -1 : (x > y ? 1 : 0);
  }
}

}  // namespace

int lstrcmpiA(LPCSTR a, LPCSTR b) { return CompareIgnoringCase(a, b); }
int lstrcmpiW(LPCWSTR a, LPCWSTR b) { return CompareIgnoringCase(a, b); }

namespace {

// The path cut to the buffer as documented: a path that does not fit is cut and terminated,
// and the size returned with ERROR_INSUFFICIENT_BUFFER.
template <class Char>
DWORD CopyModulePath(const std::basic_string<Char>& path, Char* filename, DWORD size) {
  if (filename == nullptr || size == 0) return 0;
  if (path.size() < size) {
    std::memcpy(filename, path.c_str(), (path.size() + 1) * sizeof(Char));
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(path.size());
  }
  std::memcpy(filename, path.data(), (size - 1) * sizeof(Char));
  filename[size - 1] = 0;
  SetLastError(ERROR_INSUFFICIENT_BUFFER);
  return size;
}

}  // namespace

// The A function gives the path in the ANSI code page: a character it lacks becomes '?', and
// such a path names no file.
DWORD GetModuleFileNameA(HMODULE, LPSTR filename, DWORD size) {
  return CopyModulePath(ToAnsi(world().modulePath), filename, size);
}

DWORD GetModuleFileNameW(HMODULE, LPWSTR filename, DWORD size) {
  return CopyModulePath(ToWide(world().modulePath), filename, size);
}

bool sim::detail::ProcessAboveUs(DWORD pid) {
  auto it = world().processes.find(pid);
  return it != world().processes.end() && it->second.spec.aboveUs;
}

namespace {

// The user's environment as a fresh profile has it on the system drive.
std::map<std::string, std::string> StandingEnvironment() {
  return {{"APPDATA", "C:\\Users\\User\\AppData\\Roaming"},
          {"LOCALAPPDATA", "C:\\Users\\User\\AppData\\Local"},
          {"PROGRAMFILES", "C:\\Program Files"},
          {"SYSTEMROOT", sim::WINDOWS_DIRECTORY},
          {"USERPROFILE", "C:\\Users\\User"},
          {"WINDIR", sim::WINDOWS_DIRECTORY}};
}

// Names are kept upper-cased: they match without regard to case.
std::map<std::string, std::string>& Environment() {
  static std::map<std::string, std::string> environment = StandingEnvironment();
  static const bool registered = (OnReset([] { environment = StandingEnvironment(); }), true);
  (void)registered;
  return environment;
}

std::string UpperName(std::string name) {
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

}  // namespace

void sim::SetUserEnvironment(const std::string& name, const std::string& value) { Environment()[UpperName(name)] = value; }

namespace {

// Each %name% of a variable that is set replaced by its value; any other text (an unknown name,
// a lone %) stays as written. UTF-8, as every text inside the sim.
std::string Expanded(std::string_view text) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t close = text[at] == '%' ? text.find('%', at + 1) : std::string_view::npos;
    if (close != std::string_view::npos) {
      auto it = Environment().find(UpperName(std::string(text.substr(at + 1, close - at - 1))));
      if (it != Environment().end()) {
        out += it->second;
        at = close + 1;
        continue;
      }
    }
    out += text[at++];
  }
  return out;
}

// The result counts the null; without room it is the size needed.
template <class Char>
DWORD CopyExpanded(const std::basic_string<Char>& out, Char* destination, DWORD size) {
  const DWORD needed = static_cast<DWORD>(out.size() + 1);
  if (destination != nullptr && size >= needed) std::memcpy(destination, out.c_str(), needed * sizeof(Char));
  return needed;
}

}  // namespace

DWORD ExpandEnvironmentStringsA(LPCSTR source, LPSTR destination, DWORD size) {
  if (source == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return CopyExpanded(ToAnsi(Expanded(FromAnsi(source))), destination, size);
}

DWORD ExpandEnvironmentStringsW(LPCWSTR source, LPWSTR destination, DWORD size) {
  if (source == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return CopyExpanded(ToWide(Expanded(FromWide(source))), destination, size);
}
