// The registry as the per-user Run value uses it: keys opened or made with the rights they carry,
// string values stored, read back into buffers of several sizes, and deleted, and the errors
// each call returns. Everything happens under a key of the conformance program's own.
#include <cstring>
#include <string>

#include "cases.h"
#include "fact.h"
#include "platform/win.h"

namespace {

constexpr char KEY[] = "Software\\TavixConformance\\Registry";
constexpr char VALUE[] = "Value";

void Status(const char* name, LSTATUS status) { Fact(name, "%ld", static_cast<long>(status)); }

// The status, the type, the size reported and, when read, the bytes.
void Query(const char* name, HKEY key, const char* value, DWORD room, bool withBuffer) {
  char data[64];
  std::memset(data, 0, sizeof data);
  DWORD type = 99;
  DWORD size = room;
  const LSTATUS status =
      RegQueryValueExA(key, value, nullptr, &type, withBuffer ? reinterpret_cast<BYTE*>(data) : nullptr, &size);
  const std::string bytes(data, status == ERROR_SUCCESS && withBuffer ? size : 0);
  Fact(name, "%ld type %lu size %lu [%s]", static_cast<long>(status), static_cast<unsigned long>(type),
       static_cast<unsigned long>(size), Hex(bytes.c_str()));
}

void Set(const char* name, HKEY key, const char* value, DWORD type, const char* data, DWORD size) {
  Status(name, RegSetValueExA(key, value, 0, type, reinterpret_cast<const BYTE*>(data), size));
}

}  // namespace

void RegistryCases() {
  HKEY key = nullptr;
  Status("registry.open_missing", RegOpenKeyExA(HKEY_CURRENT_USER, KEY, 0, KEY_QUERY_VALUE, &key));
  DWORD disposition = 0;
  Status("registry.create", RegCreateKeyExA(HKEY_CURRENT_USER, KEY, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                            KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key, &disposition));
  Fact("registry.create.disposition", "%lu", static_cast<unsigned long>(disposition));
  Status("registry.create.close", RegCloseKey(key));
  Status("registry.create_again", RegCreateKeyExA(HKEY_CURRENT_USER, KEY, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                                  KEY_SET_VALUE, nullptr, &key, &disposition));
  Fact("registry.create_again.disposition", "%lu", static_cast<unsigned long>(disposition));
  Set("registry.set", key, VALUE, REG_SZ, "\"C:\\x\"", 7);
  Query("registry.query_without_the_right", key, VALUE, 64, true);
  Status("registry.close", RegCloseKey(key));
  Status("registry.close_again", RegCloseKey(key));

  Status("registry.open", RegOpenKeyExA(HKEY_CURRENT_USER, KEY, 0, KEY_QUERY_VALUE, &key));
  Query("registry.query", key, VALUE, 64, true);
  Query("registry.query_other_case", key, "VALUE", 64, true);
  Query("registry.query_size_only", key, VALUE, 0, false);
  Query("registry.query_too_small", key, VALUE, 3, true);
  Query("registry.query_exact", key, VALUE, 7, true);
  Query("registry.query_missing", key, "Missing", 64, true);
  Set("registry.set_without_the_right", key, VALUE, REG_SZ, "x", 2);
  Status("registry.delete_without_the_right", RegDeleteValueA(key, VALUE));
  Status("registry.open.close", RegCloseKey(key));

  Status("registry.open_to_change", RegOpenKeyExA(HKEY_CURRENT_USER, KEY, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &key));
  Set("registry.set_without_null", key, VALUE, REG_SZ, "abc", 3);
  Query("registry.query_without_null", key, VALUE, 64, true);
  Set("registry.set_binary", key, VALUE, REG_BINARY, "ab", 2);
  Query("registry.query_binary", key, VALUE, 64, true);
  Status("registry.delete", RegDeleteValueA(key, VALUE));
  Status("registry.delete_again", RegDeleteValueA(key, VALUE));
  Query("registry.query_deleted", key, VALUE, 64, true);
  Status("registry.open_to_change.close", RegCloseKey(key));
}
