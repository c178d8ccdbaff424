// The registry, as far as Tavix uses it: the user's hive, its keys and their values.
//
// Kept from the documented functions: key and value names match without regard to case; a key
// handle carries the rights it was opened with, and a call that needs a right the handle lacks
// fails with ERROR_ACCESS_DENIED, as does opening or creating with a right to change a key the
// user may only read (sim::DenyRegistryChanges); RegOpenKeyExA creates nothing, RegCreateKeyExA
// makes every missing key on the way and says whether it made or opened the last; a missing key
// or value is ERROR_FILE_NOT_FOUND; strings are kept in UTF-16 and an A call's converted with
// the ANSI code page both ways; RegQueryValueExA with a buffer too small gives
// ERROR_MORE_DATA and the size needed, without a buffer the size alone, and the data as stored,
// a string with no null when it was stored without one; RegSetValueExA stores cbData bytes as
// given. The calls return the error and leave the last error alone. Measured under Wine: a failed
// RegQueryValueExA leaves REG_NONE as the type; RegSetValueExA stores a string's null when the
// count leaves it out but it follows the counted bytes (as NT does, Wine's sources say). Only HKEY_CURRENT_USER is
// there: the other predefined keys are handles the sim does not know.
#include <cstring>

#include "disk.h"

using namespace sim::detail;

namespace {

constexpr char USER_HIVE[] = "HKEY_CURRENT_USER";
// Every profile has it, empty until a program adds a value.
constexpr char RUN_KEY[] = "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr REGSAM CHANGING_RIGHTS = KEY_SET_VALUE | KEY_CREATE_SUB_KEY;

struct StoredValue {
  std::string name;  // as first written
  DWORD type = REG_NONE;
  std::string data;
};

struct Key {
  std::map<std::string, StoredValue> values;  // folded name -> value
};

struct RegistryState {
  std::map<std::string, Key> keys;     // folded full path -> key
  std::vector<std::string> readOnly;   // folded full paths denied changes, with all below them
  std::map<std::uintptr_t, std::string> opened;  // key handle -> full path
};

std::string Folded(const std::string& path) { return FoldedPath(path); }

void MakeStandingKeys(RegistryState& s) {
  std::string path;
  for (std::string_view rest = RUN_KEY; !rest.empty();) {
    const std::size_t cut = rest.find('\\');
    path += (path.empty() ? "" : "\\") + std::string(rest.substr(0, cut));
    s.keys[Folded(path)];
    rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
  }
}

RegistryState& state() {
  static RegistryState s;
  static const bool registered = (OnReset([] {
                                    s = RegistryState{};
                                    MakeStandingKeys(s);
                                  }),
                                  MakeStandingKeys(s), true);
  (void)registered;
  return s;
}

bool IsReadOnly(const std::string& path) {
  const std::string folded = Folded(path);
  for (const std::string& denied : state().readOnly)
    if (folded == denied || folded.rfind(denied + "\\", 0) == 0) return true;
  return false;
}

// The key a handle names and the rights it carries; the predefined key has them all.
struct Opened {
  std::string path;
  REGSAM access;
};
std::optional<Opened> OpenedKey(HKEY key) {
  if (key == HKEY_CURRENT_USER) return Opened{USER_HIVE, ~REGSAM{0}};
  const Handle* handle = FindHandle(key);
  if (handle == nullptr || handle->kind != HandleKind::Key) return std::nullopt;
  return Opened{state().opened[Value(key)], handle->access};
}

Key* FindKey(const std::string& path) {
  auto it = state().keys.find(Folded(path));
  return it == state().keys.end() ? nullptr : &it->second;
}

std::string Below(const std::string& path, const std::optional<std::string>& subKey) {
  return !subKey || subKey->empty() ? path : path + "\\" + *subKey;
}

LSTATUS Hand(const std::string& path, REGSAM access, PHKEY result) {
  *result = static_cast<HKEY>(NewHandle({HandleKind::Key, nullptr, 0, access}));
  state().opened[Value(*result)] = path;
  return ERROR_SUCCESS;
}

// The value a call on `key` names, with the right it needs.
struct Target {
  LSTATUS error;
  Key* key;
};
Target KeyFor(HKEY handle, REGSAM needed) {
  const std::optional<Opened> opened = OpenedKey(handle);
  if (!opened) return {ERROR_INVALID_HANDLE, nullptr};
  if ((opened->access & needed) != needed) return {ERROR_ACCESS_DENIED, nullptr};
  Key* key = FindKey(opened->path);
  return {static_cast<LSTATUS>(key == nullptr ? ERROR_FILE_NOT_FOUND : ERROR_SUCCESS), key};
}

// Names inside are UTF-8, from either kind of call; none for a null pointer.
std::optional<std::string> NameArg(LPCSTR name) { return name == nullptr ? std::nullopt : std::optional(FromAnsi(name)); }
std::optional<std::string> NameArg(LPCWSTR name) { return name == nullptr ? std::nullopt : std::optional(FromWide(name)); }

bool IsText(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ; }

// A string value as the registry keeps every one, in UTF-16: an A call's bytes converted from
// the ANSI code page, with their null when they had one.
std::string StoredText(const std::u16string& text) {
  return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t));
}
std::u16string TextOfStored(const std::string& data) {
  std::u16string text(data.size() / 2, u'\0');
  std::memcpy(text.data(), data.data(), text.size() * sizeof(char16_t));
  return text;
}

}  // namespace

namespace sim {

std::optional<RegistryValue> ReadRegistryValue(const std::string& key, const std::string& name) {
  const Key* k = FindKey(key);
  if (k == nullptr) return std::nullopt;
  auto it = k->values.find(Folded(name));
  if (it == k->values.end()) return std::nullopt;
  return RegistryValue{it->second.type, it->second.data};
}

void WriteRegistryValue(const std::string& key, const std::string& name, DWORD type, const std::string& data) {
  Key& k = state().keys[Folded(key)];
  k.values[Folded(name)] = {name, type, data};
}

void DenyRegistryChanges(const std::string& key) { state().readOnly.push_back(Folded(key)); }

}  // namespace sim

namespace {

LSTATUS OpenKey(const std::optional<std::string>& subKey, HKEY hKey, REGSAM samDesired, PHKEY phkResult) {
  if (phkResult == nullptr) return ERROR_INVALID_PARAMETER;
  const std::optional<Opened> parent = OpenedKey(hKey);
  if (!parent) return ERROR_INVALID_HANDLE;
  const std::string path = Below(parent->path, subKey);
  if (FindKey(path) == nullptr) return ERROR_FILE_NOT_FOUND;
  if ((samDesired & CHANGING_RIGHTS) && IsReadOnly(path)) return ERROR_ACCESS_DENIED;
  return Hand(path, samDesired, phkResult);
}

LSTATUS CreateKey(const std::optional<std::string>& subKey, HKEY hKey, REGSAM samDesired, PHKEY phkResult,
                  LPDWORD lpdwDisposition) {
  if (!subKey || phkResult == nullptr) return ERROR_INVALID_PARAMETER;
  if (subKey->starts_with('\\')) return ERROR_BAD_PATHNAME;
  const std::optional<Opened> parent = OpenedKey(hKey);
  if (!parent) return ERROR_INVALID_HANDLE;
  std::string path = parent->path;
  bool made = false;
  for (std::string_view rest = *subKey; !rest.empty();) {
    const std::size_t cut = rest.find('\\');
    path += "\\" + std::string(rest.substr(0, cut));
    if (FindKey(path) == nullptr) {
      if (IsReadOnly(path)) return ERROR_ACCESS_DENIED;
      state().keys[Folded(path)];
      made = true;
    }
    rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
  }
  if ((samDesired & CHANGING_RIGHTS) && IsReadOnly(path)) return ERROR_ACCESS_DENIED;
  if (lpdwDisposition != nullptr) *lpdwDisposition = made ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  return Hand(path, samDesired, phkResult);
}

// The data as the caller's kind of call reads it: an A call gets a string in the ANSI code page.
LSTATUS QueryValue(bool wide, HKEY hKey, const std::optional<std::string>& valueName, LPDWORD lpReserved,
                   LPDWORD lpType, BYTE* lpData, LPDWORD lpcbData) {
  if (lpReserved != nullptr || (lpData != nullptr && lpcbData == nullptr)) return ERROR_INVALID_PARAMETER;
  if (lpType != nullptr) *lpType = REG_NONE;
  const Target target = KeyFor(hKey, KEY_QUERY_VALUE);
  if (target.error != ERROR_SUCCESS) return target.error;
  auto it = target.key->values.find(Folded(valueName.value_or("")));
  if (it == target.key->values.end()) return ERROR_FILE_NOT_FOUND;
  const StoredValue& value = it->second;
  if (lpType != nullptr) *lpType = value.type;
  if (lpcbData == nullptr) return ERROR_SUCCESS;
  const std::string data =
      !wide && IsText(value.type) ? sim::Narrow(TextOfStored(value.data), CP_ACP) : value.data;
  const DWORD size = static_cast<DWORD>(data.size());
  const DWORD room = *lpcbData;
  *lpcbData = size;
  if (lpData == nullptr) return ERROR_SUCCESS;
  if (room < size) return ERROR_MORE_DATA;
  std::memcpy(lpData, data.data(), size);
  return ERROR_SUCCESS;
}

LSTATUS SetValue(bool wide, HKEY hKey, const std::optional<std::string>& valueName, DWORD Reserved, DWORD dwType,
                 const BYTE* lpData, DWORD cbData) {
  if (Reserved != 0 || (lpData == nullptr && cbData != 0)) return ERROR_INVALID_PARAMETER;
  const Target target = KeyFor(hKey, KEY_SET_VALUE);
  if (target.error != ERROR_SUCCESS) return target.error;
  const std::string name = valueName.value_or("");
  const DWORD unit = wide ? 2 : 1;
  if (IsText(dwType) && cbData >= unit && lpData != nullptr) {
    auto zeroAt = [&](DWORD at) { return lpData[at] == 0 && (unit == 1 || lpData[at + 1] == 0); };
    if (!zeroAt(cbData - unit) && zeroAt(cbData)) cbData += unit;
  }
  std::string data = lpData == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(lpData), cbData);
  if (!wide && IsText(dwType)) data = StoredText(sim::Widen(data, CP_ACP));
  target.key->values[Folded(name)] = {name, dwType, data};
  return ERROR_SUCCESS;
}

LSTATUS DeleteValue(HKEY hKey, const std::optional<std::string>& valueName) {
  const Target target = KeyFor(hKey, KEY_SET_VALUE);
  if (target.error != ERROR_SUCCESS) return target.error;
  return target.key->values.erase(Folded(valueName.value_or(""))) > 0 ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

}  // namespace

LSTATUS RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD, REGSAM samDesired, PHKEY phkResult) {
  Trace("RegOpenKeyExA");
  return OpenKey(NameArg(lpSubKey), hKey, samDesired, phkResult);
}

LSTATUS RegOpenKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD, REGSAM samDesired, PHKEY phkResult) {
  Trace("RegOpenKeyExW");
  return OpenKey(NameArg(lpSubKey), hKey, samDesired, phkResult);
}

LSTATUS RegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD, LPSTR, DWORD, REGSAM samDesired,
                        const LPSECURITY_ATTRIBUTES, PHKEY phkResult, LPDWORD lpdwDisposition) {
  Trace("RegCreateKeyExA");
  return CreateKey(NameArg(lpSubKey), hKey, samDesired, phkResult, lpdwDisposition);
}

LSTATUS RegCreateKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD, LPWSTR, DWORD, REGSAM samDesired,
                        const LPSECURITY_ATTRIBUTES, PHKEY phkResult, LPDWORD lpdwDisposition) {
  Trace("RegCreateKeyExW");
  return CreateKey(NameArg(lpSubKey), hKey, samDesired, phkResult, lpdwDisposition);
}

LSTATUS RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, BYTE* lpData,
                         LPDWORD lpcbData) {
  Trace("RegQueryValueExA");
  return QueryValue(false, hKey, NameArg(lpValueName), lpReserved, lpType, lpData, lpcbData);
}

LSTATUS RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, BYTE* lpData,
                         LPDWORD lpcbData) {
  Trace("RegQueryValueExW");
  return QueryValue(true, hKey, NameArg(lpValueName), lpReserved, lpType, lpData, lpcbData);
}

LSTATUS RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData, DWORD cbData) {
  Trace("RegSetValueExA");
  return SetValue(false, hKey, NameArg(lpValueName), Reserved, dwType, lpData, cbData);
}

LSTATUS RegSetValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData, DWORD cbData) {
  Trace("RegSetValueExW");
  return SetValue(true, hKey, NameArg(lpValueName), Reserved, dwType, lpData, cbData);
}

LSTATUS RegDeleteValueA(HKEY hKey, LPCSTR lpValueName) {
  Trace("RegDeleteValueA");
  return DeleteValue(hKey, NameArg(lpValueName));
}

LSTATUS RegDeleteValueW(HKEY hKey, LPCWSTR lpValueName) {
  Trace("RegDeleteValueW");
  return DeleteValue(hKey, NameArg(lpValueName));
}

LSTATUS RegCloseKey(HKEY hKey) {
  Trace("RegCloseKey");
  if (hKey == HKEY_CURRENT_USER) return ERROR_SUCCESS;
  auto it = world().handles.find(Value(hKey));
  if (it == world().handles.end() || it->second.kind != HandleKind::Key) return ERROR_INVALID_HANDLE;
  world().handles.erase(it);
  state().opened.erase(Value(hKey));
  return ERROR_SUCCESS;
}
