// Libraries: our own module, the system libraries every process has loaded, and the ones a
// program loads at run time, with the functions they export. A test can make the system an older
// one, where a library or a function is missing, and see what a program left loaded.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <set>

#include "world.h"

using namespace sim::detail;

namespace {

struct Library {
  const char* name;
  std::uintptr_t handle;
  bool preloaded;  // in every process from its start, as user32 is in a program with windows
};
constexpr Library LIBRARIES[] = {
    {"KERNEL32.DLL", 0x7c800000, true},
    {"USER32.DLL", 0x7e410000, true},
    {"WTSAPI32.DLL", 0x76360000, false},
};

// Registered once by the areas that implement them; they survive Reset, like system classes.
std::map<std::string, std::map<std::string, FARPROC>>& Exports() {
  static std::map<std::string, std::map<std::string, FARPROC>> exports;
  return exports;
}

// A library file that is not the system's, loaded from where it was found; it exports nothing
// the program knows.
constexpr std::uintptr_t FIRST_STRANGE_MODULE = 0x10000000;

struct LibraryState {
  std::set<std::string> missing;             // libraries this system does not have
  std::set<std::string> missingExports;      // "LIBRARY!Function"
  std::map<std::string, int> loads;          // LoadLibraryA references not freed, by library
  std::map<std::uintptr_t, int> strangeLoads;  // the same for strange modules, by handle
  std::map<std::string, std::uintptr_t> strangeModules;  // upper-case path -> handle
};

LibraryState& state() {
  static LibraryState s;
  static const bool registered = (OnReset([] { s = LibraryState{}; }), true);
  (void)registered;
  return s;
}

// Upper case, with ".DLL" added to a name without an extension, as LoadLibraryA reads a name.
std::string Normal(const char* name) {
  std::string n(name);
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  if (n.find('.') == std::string::npos) n += ".DLL";
  return n;
}

const Library* ByName(const std::string& name) {
  for (const Library& l : LIBRARIES)
    if (name == l.name && !state().missing.count(name)) return &l;
  return nullptr;
}

const Library* ByHandle(HMODULE module) {
  for (const Library& l : LIBRARIES)
    if (Value(module) == l.handle && !state().missing.count(l.name)) return &l;
  return nullptr;
}

bool Loaded(const Library& l) { return l.preloaded || state().loads[l.name] > 0; }

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

HMODULE LoadStrange(const std::string& path) {
  LibraryState& s = state();
  auto [it, added] = s.strangeModules.emplace(Upper(path), 0);
  if (added) it->second = FIRST_STRANGE_MODULE + 0x10000 * s.strangeModules.size();
  ++s.strangeLoads[it->second];
  return reinterpret_cast<HMODULE>(it->second);
}

HMODULE LoadSystem(const std::string& baseName) {
  const Library* l = ByName(Normal(baseName.c_str()));
  if (l == nullptr) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  ++state().loads[l->name];
  return reinterpret_cast<HMODULE>(l->handle);
}

}  // namespace

namespace sim::detail {

void RegisterExport(const char* library, const char* name, FARPROC function) {
  Exports()[Normal(library)][name] = function;
}

}  // namespace sim::detail

namespace sim {

void RemoveLibrary(const std::string& name) { state().missing.insert(Normal(name.c_str())); }

void RemoveExport(const std::string& library, const std::string& function) {
  state().missingExports.insert(Normal(library.c_str()) + "!" + function);
}

int LibraryLoads(const std::string& name) { return state().loads[Normal(name.c_str())]; }

}  // namespace sim

HMODULE GetModuleHandleA(LPCSTR moduleName) {
  if (moduleName == nullptr) return reinterpret_cast<HMODULE>(FIRST_MODULE);
  const Library* l = ByName(Normal(moduleName));
  if (l == nullptr || !Loaded(*l)) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<HMODULE>(l->handle);
}

HMODULE LoadLibraryA(LPCSTR fileName) {
  if (fileName == nullptr) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  const std::string name(fileName);
  const std::string folder = FolderOf(name);
  if (!folder.empty()) {
    // A path: the system's library only from the system's folder.
    if (Upper(folder) == Upper(sim::SYSTEM_DIRECTORY)) return LoadSystem(name.substr(folder.size() + 1));
    if (sim::FileExists(name)) return LoadStrange(name);
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  // A bare name: the executable's folder comes first.
  const std::string besideExe = FolderOf(world().modulePath) + "\\" + name;
  if (sim::FileExists(besideExe)) return LoadStrange(besideExe);
  return LoadSystem(name);
}

UINT GetSystemDirectoryA(LPSTR buffer, UINT size) {
  const UINT length = sizeof sim::SYSTEM_DIRECTORY - 1;
  if (buffer == nullptr || size <= length) return length + 1;  // the size needed, terminator included
  std::memcpy(buffer, sim::SYSTEM_DIRECTORY, length + 1);
  return length;
}

BOOL FreeLibrary(HMODULE module) {
  auto strange = state().strangeLoads.find(Value(module));
  if (strange != state().strangeLoads.end() && strange->second > 0) {
    --strange->second;
    return TRUE;
  }
  const Library* l = ByHandle(module);
  if (l == nullptr || !Loaded(*l)) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return FALSE;
  }
  // A library the process had from its start stays; the program's own references count down.
  if (state().loads[l->name] > 0) --state().loads[l->name];
  return TRUE;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName) {
  if (state().strangeLoads.count(Value(module))) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  const Library* l = ByHandle(module);
  if (l == nullptr || !Loaded(*l)) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  auto lib = Exports().find(l->name);
  if (procName == nullptr || IS_INTRESOURCE(procName) || lib == Exports().end() ||
      state().missingExports.count(std::string(l->name) + "!" + procName)) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  auto it = lib->second.find(procName);
  if (it == lib->second.end()) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return it->second;
}
