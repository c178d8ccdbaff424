#include "record_checks.h"

#include <cstdio>
#include <cstring>

#include "settings/setting_table.h"

namespace fuzz {

namespace {

bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The text up to its terminator or `limit` bytes, quoted, bytes outside printable ASCII in hex.
std::string Shown(const char* field, std::size_t limit) {
  std::string shown = "\"";
  for (std::size_t i = 0; i < limit && field[i] != '\0'; ++i) {
    const unsigned char b = static_cast<unsigned char>(field[i]);
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02x", b);
    shown += b >= 0x20 && b < 0x7F ? std::string(1, field[i]) : std::string(hex);
  }
  return shown + "\"";
}

std::string NameFault(const char* field) {
  if (std::memchr(field, '\0', DEFINITION_NAME_MAX + 1) == nullptr) return "name longer than its limit";
  const std::string name = field;
  if (!name.empty() && (IsBlank(name.front()) || IsBlank(name.back()))) return "name with blanks around it";
  if (name.size() >= 2 && (name.front() == '"' || name.front() == '\'') && name.back() == name.front())
    return "name in quotes";
  for (std::size_t i = 0; i < name.size(); i += IsLeadByte(static_cast<unsigned char>(name[i])) ? 2 : 1)
    if (i + 1 == name.size() && IsLeadByte(static_cast<unsigned char>(name[i]))) return "name ends inside a character";
  return "";
}

}  // namespace

std::string RecordFault(const SharedSettings& s) {
  const DWORD triggers = s.CommonFlags & VIRTUAL_WHEEL_TRIGGERS;
  if ((s.CommonFlags & ~FlagBits(COMMON_FLAG_SETTINGS)) != 0 || (triggers & (triggers - 1)) != 0)
    return "common flags " + std::to_string(s.CommonFlags);
  if (s.AppCount < 0 || s.AppCount > MAX_APP_ENTRIES) return "AppCount " + std::to_string(s.AppCount);
  for (int i = 0; i < MAX_APP_ENTRIES; ++i) {
    const AppEntry& e = s.Apps[i];
    const std::string which = "entry " + std::to_string(i);
    if (std::memchr(e.Module, '\0', sizeof e.Module) == nullptr) return which + " unterminated";
    const bool used = i < s.AppCount;
    if (used && (e.DefIndex < 1 || e.DefIndex > 9 || e.Module[0] == '\0'))
      return which + " index " + std::to_string(e.DefIndex);
    if (!used && (e.DefIndex != 0 || e.Module[0] != '\0')) return which + " unused but not empty";
  }
  for (int d = 0; d < MAX_DEFINITIONS; ++d) {
    const KeyDefinition& k = s.Defs[d];
    const std::string which = "definition " + std::to_string(d);
    if ((k.DefFlags & ~FlagBits(DEFINITION_FLAG_SETTINGS)) != 0) return which + " flags " + std::to_string(k.DefFlags);
    for (const NumberSetting& n : DEFINITION_NUMBER_SETTINGS) {
      const LONG value = NumberOf(n, s.Defs, s.Tail, d);
      if (n.ranged && (value < n.min || value > n.max)) return which + " " + n.key + " " + std::to_string(value);
    }
    const std::string name = NameFault(k.Name);
    if (!name.empty()) return which + " " + name + ": " + Shown(k.Name, DEFINITION_NAME_MAX + 1);
  }
  return "";
}

}  // namespace fuzz
