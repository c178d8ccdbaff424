#include "settings/settings_file.h"

#include <cstdio>
#include <cstring>

#include "settings/record_bounds.h"
#include "settings/setting_table.h"
#include "settings/settings_write.h"

namespace {

constexpr int SECTION_NAME_SIZE = 16;
constexpr DWORD APP_KEY_LIST_SIZE = 16384;
// Only the first character of an entry's value counts; 9 characters and the terminator.
constexpr DWORD APP_VALUE_SIZE = 10;
// "-2147483648" and the terminator.
constexpr int NUMBER_TEXT_SIZE = 12;

// An empty path is no file: nothing is read from it.
bool HaveFile(const char* path) { return path[0] != '\0'; }

void DefinitionSection(int index, char* section) { std::snprintf(section, SECTION_NAME_SIZE, "DEF%02d", index); }

LONG ReadNumber(const char* path, const char* section, const char* key, LONG byDefault) {
  if (!HaveFile(path)) return byDefault;
  return static_cast<LONG>(GetPrivateProfileIntA(section, key, byDefault, path));
}

// `flags` with the setting's bit replaced by the lowest bit of the number read.
DWORD ReadFlag(const char* path, const char* section, const FlagSetting& setting, DWORD flags) {
  const bool set = (ReadNumber(path, section, setting.key, setting.byDefault) & 1) != 0;
  return set ? flags | setting.bit : flags & ~setting.bit;
}

// Code page 932: such a byte and the next one make one character.
bool IsLeadByte(char c) {
  const unsigned char b = static_cast<unsigned char>(c);
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsQuote(char c) { return c == '"' || c == '\''; }

// A name as the file gives it back. The profile functions cut a value by bytes and trim blanks
// around it and one pair of enclosing quotes. So the name is cut at DEFINITION_NAME_MAX bytes at
// a character's boundary, and then loses what a read would trim: the text written is the text
// read. `field` is terminated within DEFINITION_NAME_MAX + 1 bytes; `name` holds as many.
void FitName(const char* field, char* name) {
  // Where each character starts; the last entry is the end of the text.
  std::size_t starts[DEFINITION_NAME_MAX + 1];
  std::size_t count = 0, end = 0;
  for (;;) {
    starts[count] = end;
    const char c = field[end];
    if (end == DEFINITION_NAME_MAX || c == '\0') break;
    const std::size_t size = IsLeadByte(c) ? 2 : 1;
    if (size == 2 && (end + 2 > DEFINITION_NAME_MAX || field[end + 1] == '\0')) break;
    end += size;
    ++count;
  }
  std::size_t first = 0;
  while (first < count && IsBlank(field[starts[first]])) ++first;
  // The reads trim by bytes: a character whose second byte is a blank or a quote (no character
  // of code page 932, but any program may write one) goes whole, never leaving half of it.
  for (;;) {
    while (count > first && IsBlank(field[starts[count] - 1])) --count;
    const std::size_t begin = starts[first], stop = starts[count];
    // Its closing quote dropped, the opening one stays as text.
    if (stop - begin < 2 || !IsQuote(field[begin]) || field[stop - 1] != field[begin]) break;
    --count;
  }
  const std::size_t begin = starts[first], length = starts[count] - begin;
  std::memcpy(name, field + begin, length);
  name[length] = '\0';
}

const char* FlagText(DWORD flags, DWORD bit) { return (flags & bit) != 0 ? "1" : "0"; }

void WriteNumber(SettingsWrite& write, const char* section, const char* key, LONG value) {
  char text[NUMBER_TEXT_SIZE];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
  WriteSettingsKey(write, section, key, text);
}

// Control characters (CR and LF among them) would end the line early or break it in two. No
// byte of a double-byte character is below 0x40, so dropping them leaves every character whole.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

// A definition's name as one line: it ends at its terminator or after its hundredth byte,
// whichever comes first, without the control characters any program may have put in the section.
void NameLine(const char* name, char (&line)[DEFINITION_NAME_MAX + 1]) {
  CopyTextField(name, DEFINITION_NAME_MAX, line);
  char* out = line;
  for (const char* in = line; *in != '\0'; ++in)
    if (!IsControl(*in)) *out++ = *in;
  *out = '\0';
}

// `name` holds DEFINITION_NAME_MAX bytes and the terminator; a longer value is cut.
void ReadName(const char* path, const char* section, char* name) {
  char read[DEFINITION_NAME_MAX + 1] = "";
  if (HaveFile(path)) GetPrivateProfileStringA(section, NAME_KEY, "", read, sizeof read, path);
  char fitted[DEFINITION_NAME_MAX + 1];
  FitDefinitionName(read, fitted);
  CopyTextField(fitted, DEFINITION_NAME_MAX, name);
}

}  // namespace

void FitDefinitionName(const char* text, char (&name)[DEFINITION_NAME_MAX + 1]) {
  char line[DEFINITION_NAME_MAX + 1];
  NameLine(text, line);
  FitName(line, name);
}

bool BuildSettingsPath(char (&path)[SETTINGS_PATH_SIZE]) {
  path[0] = '\0';
  char exe[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, exe, MAX_PATH);
  // A failed call or a cut path names no file of ours.
  if (length == 0 || length >= MAX_PATH) return false;

  // The last "." after the first character, directories included. In code page 932 the second
  // byte of a character is never a ".", so a byte search finds only real dots.
  DWORD cut = 0;
  for (DWORD at = length; at-- > 1;) {
    if (exe[at] == '.') {
      cut = at;
      break;
    }
  }
  if (cut + sizeof SETTINGS_EXTENSION > sizeof path) return false;
  std::memcpy(path, exe, cut);
  std::memcpy(path + cut, SETTINGS_EXTENSION, sizeof SETTINGS_EXTENSION);
  return true;
}

void LoadDefinitions(SharedSettings& settings, const char* path) {
  DWORD common = 0;
  for (const FlagSetting& setting : COMMON_FLAG_SETTINGS) {
    // One button holds the virtual wheel: a later trigger is not even read once one is set.
    if ((setting.bit & VIRTUAL_WHEEL_TRIGGERS) != 0 && (common & VIRTUAL_WHEEL_TRIGGERS) != 0) continue;
    common = ReadFlag(path, COMMON_SECTION, setting, common);
  }
  settings.CommonFlags = common;

  for (int index = 0; index < MAX_DEFINITIONS; ++index) {
    char section[SECTION_NAME_SIZE];
    DefinitionSection(index, section);
    KeyDefinition& definition = settings.Defs[index];
    ReadName(path, section, definition.Name);
    DWORD flags = 0;
    for (const FlagSetting& setting : DEFINITION_FLAG_SETTINGS) flags = ReadFlag(path, section, setting, flags);
    definition.DefFlags = flags;
    for (const NumberSetting& setting : DEFINITION_NUMBER_SETTINGS)
      NumberOf(setting, settings.Defs, settings.Tail, index) =
          Sanitized(setting, ReadNumber(path, section, setting.key, setting.byDefault));
  }
}

void ClearAppEntries(SharedSettings& settings) {
  for (AppEntry& entry : settings.Apps) {
    entry.DefIndex = 0;
    std::memset(entry.Module, 0, sizeof entry.Module);
  }
  settings.AppCount = 0;
}

bool AddAppEntry(SharedSettings& settings, const char* module, LONG defIndex) {
  const int count = BoundedAppCount(settings);
  if (count >= MAX_APP_ENTRIES || module == nullptr || defIndex < 1 || defIndex >= MAX_DEFINITIONS) return false;
  const std::size_t length = strnlen(module, sizeof settings.Apps[0].Module);
  // A key that does not fit Module gets no entry (and stays in the file as it is).
  if (length >= sizeof settings.Apps[0].Module || !KeepableModuleName(module)) return false;
  AppEntry& entry = settings.Apps[count];
  entry.DefIndex = defIndex;
  std::memcpy(entry.Module, module, length + 1);
  settings.AppCount = count + 1;
  return true;
}

void LoadAppEntries(SharedSettings& settings, const char* path) {
  ClearAppEntries(settings);
  if (!HaveFile(path)) return;

  char keys[APP_KEY_LIST_SIZE];
  const DWORD listed = GetPrivateProfileStringA(APPENTRY_SECTION, nullptr, "", keys, sizeof keys, path);
  for (const char* key = keys; key < keys + listed && *key != '\0' && settings.AppCount < MAX_APP_ENTRIES;
       key += std::strlen(key) + 1) {
    char value[APP_VALUE_SIZE];
    GetPrivateProfileStringA(APPENTRY_SECTION, key, "", value, sizeof value, path);
    // Only a first digit from 1 to 9 assigns a definition; any other value is skipped.
    if (value[0] >= '1' && value[0] <= '9') AddAppEntry(settings, key, value[0] - '0');
  }
}

bool HasControl(const char* text) {
  for (; *text != '\0'; ++text)
    if (IsControl(*text)) return true;
  return false;
}

// Bytes are tested as they are: "=" and the blank lie below 0x40, where no second byte of a
// double-byte character does, and a name's first byte always begins a character.
bool KeepableModuleName(const char* module) {
  if (module == nullptr || module[0] == '\0' || HasControl(module) || std::strchr(module, '=') != nullptr) return false;
  const std::size_t length = std::strlen(module);
  const char first = module[0], last = module[length - 1];
  return first != '[' && first != ';' && !IsBlank(first) && !IsBlank(last);
}

void WriteAppEntry(SettingsWrite& write, LONG defIndex, const char* module) {
  // A null key name would delete the whole section, an empty one would write a nameless key,
  // one with a line break would add lines to the file.
  if (!KeepableModuleName(module)) return;
  if (defIndex > 0)
    WriteNumber(write, APPENTRY_SECTION, module, defIndex);
  else
    WriteSettingsKey(write, APPENTRY_SECTION, module, nullptr);
}

DWORD SaveSettings(const char* path, DWORD commonFlags, const KeyDefinition* definitions, const RecordTail& tail) {
  SettingsWrite write;
  BeginSettingsWrite(write, path);
  for (const FlagSetting& setting : COMMON_FLAG_SETTINGS)
    WriteSettingsKey(write, COMMON_SECTION, setting.key, FlagText(commonFlags, setting.bit));

  for (int index = 0; index < MAX_DEFINITIONS; ++index) {
    char section[SECTION_NAME_SIZE];
    DefinitionSection(index, section);
    const KeyDefinition& definition = definitions[index];
    char name[DEFINITION_NAME_MAX + 1];
    FitDefinitionName(definition.Name, name);
    WriteSettingsKey(write, section, NAME_KEY, name);
    for (const FlagSetting& setting : DEFINITION_FLAG_SETTINGS)
      WriteSettingsKey(write, section, setting.key, FlagText(definition.DefFlags, setting.bit));
    for (const NumberSetting& setting : DEFINITION_NUMBER_SETTINGS)
      WriteNumber(write, section, setting.key, NumberOf(setting, definitions, tail, index));
  }
  FinishSettingsWrite(write);
  return write.error;
}
