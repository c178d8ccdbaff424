// Icons and cursors, and the module's resource table read from the compiled resource script.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#include "resource_table.h"
#include "world.h"

#ifndef TAVIX_SIM_RES_PATH
#error "TAVIX_SIM_RES_PATH names the .res file that resources/CMakeLists.txt compiles"
#endif

using namespace sim::detail;

namespace {

// Handle values by kind, apart from windows (0x10000 on) and kernel handles (0x100 on).
constexpr std::uintptr_t SYSTEM_ICON_BASE = 0x40000;    // + the IDI_ ordinal
constexpr std::uintptr_t SYSTEM_CURSOR_BASE = 0x50000;  // + the IDC_ ordinal
constexpr std::uintptr_t FIRST_MODULE_ICON = 0x60000;

class Reader {
 public:
  Reader(const std::vector<BYTE>& bytes, std::size_t pos, std::size_t end)
      : bytes_(bytes), pos_(pos), end_(end) {}

  bool ok() const { return ok_; }
  std::size_t pos() const { return pos_; }

  WORD Word() {
    if (!Need(2)) return 0;
    WORD w = static_cast<WORD>(bytes_[pos_] | bytes_[pos_ + 1] << 8);
    pos_ += 2;
    return w;
  }
  DWORD Dword() {
    DWORD low = Word();
    return low | static_cast<DWORD>(Word()) << 16;
  }
  BYTE Byte() {
    if (!Need(1)) return 0;
    return bytes_[pos_++];
  }
  // An ordinal (0xFFFF, then the value) or a NUL-terminated UTF-16 string.
  ResourceId Id() {
    ResourceId id;
    WORD first = Word();
    if (first == 0xFFFF) {
      id.ordinal = Word();
      return id;
    }
    id.isOrdinal = false;
    for (WORD c = first; ok_ && c != 0; c = Word()) AppendUpper(id.text, c);
    return id;
  }
  // Aligns to the next DWORD of the file; entries start DWORD-aligned, so this is also the
  // alignment within an entry.
  void Align() { pos_ = (pos_ + 3) & ~std::size_t{3}; }

 private:
  bool Need(std::size_t n) {
    if (!ok_ || pos_ > end_ || end_ - pos_ < n) ok_ = false;
    return ok_;
  }
  // Names in our script are ASCII; other characters are kept as UTF-8 so they can be printed.
  static void AppendUpper(std::string& text, WORD c) {
    if (c < 0x80) {
      text += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    } else if (c < 0x800) {
      text += static_cast<char>(0xC0 | c >> 6);
      text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      text += static_cast<char>(0xE0 | c >> 12);
      text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
  }

  const std::vector<BYTE>& bytes_;
  std::size_t pos_;
  std::size_t end_;
  bool ok_ = true;
};

std::vector<Resource> LoadModuleResources() {
  const char* path = TAVIX_SIM_RES_PATH;
  std::ifstream file(path, std::ios::binary);
  std::vector<BYTE> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::optional<std::vector<Resource>> table;
  if (file.good() || file.eof()) table = ParseResFile(bytes);
  if (!table || table->empty()) {
    std::fprintf(stderr, "sim: cannot read the compiled resource script %s\n", path);
    std::abort();
  }
  return *table;
}

struct IconState {
  std::map<std::uintptr_t, WORD> live;  // handle value: the icon group it was loaded from
  std::uintptr_t next = FIRST_MODULE_ICON;
};

IconState& Icons() {
  static IconState state;
  static const bool registered = (OnReset([] { state = IconState{}; }), true);
  (void)registered;
  return state;
}

bool IsSystemIconId(LPCSTR name) {
  if (!IS_INTRESOURCE(name)) return false;
  std::uintptr_t id = Value(name);
  return id >= 32512 && id <= 32517;
}

bool IsSystemCursorId(LPCSTR name) {
  if (!IS_INTRESOURCE(name)) return false;
  switch (Value(name)) {
    case 32512: case 32513: case 32514: case 32515: case 32516:
    case 32646: case 32648: case 32649: case 32650:
      return true;
    default:
      return false;
  }
}

template <typename H>
H Fail(DWORD error) {
  SetLastError(error);
  return nullptr;
}

// An icon of our module's group `name`. Which of the group's images would be drawn is not
// modelled; the group and every image it names must be there.
HICON LoadModuleIcon(LPCSTR name) {
  const std::vector<BYTE>* data = FindModuleResource(RT_GROUP_ICON, name);
  if (data == nullptr) return Fail<HICON>(ERROR_RESOURCE_NAME_NOT_FOUND);
  std::optional<std::vector<IconGroupEntry>> images = ParseIconGroup(*data);
  if (!images || images->empty()) return Fail<HICON>(ERROR_RESOURCE_NAME_NOT_FOUND);
  for (const IconGroupEntry& e : *images) {
    if (FindModuleResource(RT_ICON, MAKEINTRESOURCEA(e.iconId)) == nullptr) {
      return Fail<HICON>(ERROR_RESOURCE_NAME_NOT_FOUND);
    }
  }
  IconState& icons = Icons();
  std::uintptr_t value = icons.next;
  icons.next += 4;
  ResourceId group = ToResourceId(name);
  icons.live[value] = group.isOrdinal ? group.ordinal : WORD{0};
  return reinterpret_cast<HICON>(value);
}

}  // namespace

namespace sim::detail {

ResourceId ToResourceId(LPCSTR name) {
  ResourceId id;
  if (IS_INTRESOURCE(name)) {
    id.ordinal = static_cast<WORD>(Value(name));
    return id;
  }
  if (name[0] == '#') {
    id.ordinal = static_cast<WORD>(std::strtoul(name + 1, nullptr, 10));
    return id;
  }
  id.isOrdinal = false;
  for (const char* p = name; *p != '\0'; ++p) {
    id.text += (*p >= 'a' && *p <= 'z') ? static_cast<char>(*p - 'a' + 'A') : *p;
  }
  return id;
}

std::optional<std::vector<Resource>> ParseResFile(const std::vector<BYTE>& bytes) {
  std::vector<Resource> table;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    Reader sizes(bytes, pos, bytes.size());
    DWORD dataSize = sizes.Dword();
    DWORD headerSize = sizes.Dword();
    std::size_t left = bytes.size() - pos;
    if (!sizes.ok() || headerSize < 8 || headerSize > left || dataSize > left - headerSize) {
      return std::nullopt;
    }
    Reader header(bytes, sizes.pos(), pos + headerSize);
    Resource r;
    r.type = header.Id();
    r.name = header.Id();
    header.Align();
    header.Dword();  // DataVersion
    header.Word();   // MemoryFlags
    r.language = header.Word();
    header.Dword();  // Version
    header.Dword();  // Characteristics
    if (!header.ok()) return std::nullopt;
    std::size_t data = pos + headerSize;
    r.data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(data),
                  bytes.begin() + static_cast<std::ptrdiff_t>(data + dataSize));
    bool empty = r.type.isOrdinal && r.type.ordinal == 0 && dataSize == 0;
    if (!empty) table.push_back(std::move(r));
    pos = (data + dataSize + 3) & ~std::size_t{3};
  }
  return table;
}

std::optional<std::vector<IconGroupEntry>> ParseIconGroup(const std::vector<BYTE>& data) {
  Reader in(data, 0, data.size());
  in.Word();  // reserved
  WORD type = in.Word();
  WORD count = in.Word();
  if (!in.ok() || type != 1) return std::nullopt;
  std::vector<IconGroupEntry> entries;
  for (WORD i = 0; i < count; ++i) {
    IconGroupEntry e;
    e.width = in.Byte();
    e.height = in.Byte();
    e.colorCount = in.Byte();
    in.Byte();  // reserved
    e.planes = in.Word();
    e.bitCount = in.Word();
    e.bytes = in.Dword();
    e.iconId = in.Word();
    if (e.width == 0) e.width = 256;
    if (e.height == 0) e.height = 256;
    entries.push_back(e);
  }
  if (!in.ok()) return std::nullopt;
  return entries;
}

const std::vector<Resource>& ModuleResources() {
  static const std::vector<Resource> table = LoadModuleResources();
  return table;
}

const std::vector<BYTE>* FindResourceData(const std::vector<Resource>& table, LPCSTR type,
                                          LPCSTR name) {
  ResourceId t = ToResourceId(type);
  ResourceId n = ToResourceId(name);
  // As the loader looks a resource up without a language: the user's UI language first.
  const std::vector<BYTE>* any = nullptr;
  for (const Resource& r : table) {
    if (!(r.type == t && r.name == n)) continue;
    if (r.language == GetUserDefaultUILanguage()) return &r.data;
    if (any == nullptr) any = &r.data;
  }
  return any;
}

const std::vector<BYTE>* FindModuleResource(LPCSTR type, LPCSTR name) {
  return FindResourceData(ModuleResources(), type, name);
}

const std::vector<BYTE>* FindDialogTemplate(LPCSTR name) {
  return FindModuleResource(RT_DIALOG, name);
}

const std::vector<BYTE>* ModuleResourceAt(const void* data) {
  for (const Resource& r : ModuleResources())
    if (!r.data.empty() && r.data.data() == data) return &r.data;
  return nullptr;
}

const std::vector<BYTE>* FindModuleResourceIn(LPCSTR type, LPCSTR name, WORD language) {
  const ResourceId t = ToResourceId(type), n = ToResourceId(name);
  for (const Resource& r : ModuleResources())
    if (r.type == t && r.name == n && r.language == language) return &r.data;
  return nullptr;
}

}  // namespace sim::detail

namespace {

// A fresh world's user speaks Japanese, as Tavix's first users did.
constexpr LANGID DEFAULT_UI_LANGUAGE = MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN);
LANGID g_uiLanguage = DEFAULT_UI_LANGUAGE;
const bool UI_LANGUAGE_RESET = [] {
  OnReset([] { g_uiLanguage = DEFAULT_UI_LANGUAGE; });
  return true;
}();

// HRSRC values: the base plus the resource's position in the module's table.
constexpr std::uintptr_t FIRST_RESOURCE = 0x70000;

// A W resource name as the A functions take it: an ordinal as it is, a string in UTF-8.
ResourceId WideResourceId(LPCWSTR name) {
  if (IS_INTRESOURCE(name)) return ToResourceId(reinterpret_cast<LPCSTR>(name));
  return ToResourceId(FromWide(name).c_str());
}

const Resource* ResourceOf(HRSRC resource) {
  const std::uintptr_t v = Value(resource);
  const std::vector<Resource>& table = ModuleResources();
  if (v < FIRST_RESOURCE || v - FIRST_RESOURCE >= table.size()) return nullptr;
  return &table[v - FIRST_RESOURCE];
}

}  // namespace

namespace sim {

void SetUserUILanguage(LANGID language) { g_uiLanguage = language; }

int LiveIconCount() { return static_cast<int>(Icons().live.size()); }

int IconGroupOf(HICON icon) {
  auto it = Icons().live.find(Value(icon));
  return it == Icons().live.end() ? 0 : it->second;
}

int SystemCursorOf(HCURSOR cursor) {
  std::uintptr_t v = Value(cursor);
  if (v <= SYSTEM_CURSOR_BASE || v >= FIRST_MODULE_ICON) return 0;
  return static_cast<int>(v - SYSTEM_CURSOR_BASE);
}

}  // namespace sim

// The sim has one module with resources, ours, so any instance but null names it; null names
// the system's icons and cursors.
HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
  if (ShouldFail("LoadIconA") || name == nullptr) return Fail<HICON>(ERROR_RESOURCE_NAME_NOT_FOUND);
  if (instance == nullptr) {
    if (!IsSystemIconId(name)) return Fail<HICON>(ERROR_RESOURCE_NAME_NOT_FOUND);
    return reinterpret_cast<HICON>(SYSTEM_ICON_BASE + Value(name));
  }
  return LoadModuleIcon(name);
}

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
  // Our module has no cursors of its own: only the system's can be loaded.
  if (ShouldFail("LoadCursorA") || instance != nullptr || !IsSystemCursorId(name)) {
    return Fail<HCURSOR>(ERROR_RESOURCE_NAME_NOT_FOUND);
  }
  return reinterpret_cast<HCURSOR>(SYSTEM_CURSOR_BASE + Value(name));
}

HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int, int, UINT) {
  if (ShouldFail("LoadImageA") || name == nullptr) return Fail<HANDLE>(ERROR_RESOURCE_NAME_NOT_FOUND);
  if (type == IMAGE_CURSOR) return LoadCursorA(instance, name);
  if (type != IMAGE_ICON) return Fail<HANDLE>(ERROR_RESOURCE_NAME_NOT_FOUND);
  if (instance == nullptr) {
    if (!IsSystemIconId(name)) return Fail<HANDLE>(ERROR_RESOURCE_NAME_NOT_FOUND);
    return reinterpret_cast<HANDLE>(SYSTEM_ICON_BASE + Value(name));
  }
  return LoadModuleIcon(name);
}

// Windows shares the icons LoadIconA gives and ignores DestroyIcon on them. The sim gives
// every load a handle of its own and counts it until it is destroyed, so that a test can see
// that shutdown released each icon it loaded, once.
BOOL DestroyIcon(HICON icon) {
  if (ShouldFail("DestroyIcon")) {
    SetLastError(ERROR_INVALID_ICON_HANDLE);
    return FALSE;
  }
  std::uintptr_t v = Value(icon);
  if (v > SYSTEM_ICON_BASE && v < FIRST_MODULE_ICON) return TRUE;
  if (Icons().live.erase(v) == 0) {
    SetLastError(ERROR_INVALID_ICON_HANDLE);
    return FALSE;
  }
  return TRUE;
}

LANGID GetUserDefaultUILanguage(void) { return g_uiLanguage; }

// Only our module has resources. A neutral language asks for the thread's UI language (the
// user's), then any; any other language must be there exactly.
HRSRC FindResourceExW(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language) {
  if (ShouldFail("FindResourceExW") || module == nullptr) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  const ResourceId t = WideResourceId(type), n = WideResourceId(name);
  const std::vector<Resource>& table = ModuleResources();
  bool typeFound = false, nameFound = false;
  std::optional<std::size_t> any;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const Resource& r = table[i];
    if (!(r.type == t)) continue;
    typeFound = true;
    if (!(r.name == n)) continue;
    nameFound = true;
    if (r.language == language) return reinterpret_cast<HRSRC>(FIRST_RESOURCE + i);
    if (PRIMARYLANGID(language) == LANG_NEUTRAL) {
      if (r.language == g_uiLanguage) return reinterpret_cast<HRSRC>(FIRST_RESOURCE + i);
      if (!any) any = i;
    }
  }
  if (any) return reinterpret_cast<HRSRC>(FIRST_RESOURCE + *any);
  SetLastError(!typeFound ? ERROR_RESOURCE_TYPE_NOT_FOUND
                          : !nameFound ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_LANG_NOT_FOUND);
  return nullptr;
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
  const Resource* r = ResourceOf(resource);
  if (r == nullptr) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  return const_cast<BYTE*>(r->data.data());
}

// A loaded resource stays where it is for the module's life, so its handle is its address.
LPVOID LockResource(HGLOBAL resourceData) { return resourceData; }

DWORD SizeofResource(HMODULE, HRSRC resource) {
  const Resource* r = ResourceOf(resource);
  if (r == nullptr) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return 0;
  }
  return static_cast<DWORD>(r->data.size());
}
