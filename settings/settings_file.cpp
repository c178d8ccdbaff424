#include "settings/settings_file.h"

#include <cstdio>
#include <cstring>

#include "settings/definition_name.h"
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
bool HaveFile(const WCHAR* path) { return path[0] != 0; }

WideName DefinitionSection(int index) {
  char section[SECTION_NAME_SIZE];
  std::snprintf(section, sizeof section, "DEF%02d", index);
  return Widened(section);
}

LONG ReadNumber(const WCHAR* path, const WCHAR* section, const char* key, LONG byDefault) {
  if (!HaveFile(path)) return byDefault;
  return static_cast<LONG>(GetPrivateProfileIntW(section, Widened(key).text, byDefault, path));
}

// `flags` with the setting's bit replaced by the lowest bit of the number read.
DWORD ReadFlag(const WCHAR* path, const WCHAR* section, const FlagSetting& setting, DWORD flags) {
  const bool set = (ReadNumber(path, section, setting.key, setting.byDefault) & 1) != 0;
  return set ? flags | setting.bit : flags & ~setting.bit;
}

const char* FlagText(DWORD flags, DWORD bit) { return (flags & bit) != 0 ? "1" : "0"; }

void WriteNumber(SettingsWrite& write, const WCHAR* section, const WCHAR* key, LONG value) {
  char text[NUMBER_TEXT_SIZE];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
  WriteSettingsKey(write, section, key, Widened(text).text);
}

// Control characters (CR and LF among them) would end the line early or break it in two.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A read's text is clean when it holds no character that stands for bytes the code page has
// none for (U+FFFD from UTF-8) and the code page holds every character exactly.
bool IsCleanText(const WCHAR* text) {
  int length = 0;
  for (; text[length] != 0; ++length)
    if (text[length] == 0xFFFD) return false;
  if (length == 0 || GetACP() == CP_UTF8) return true;
  BOOL usedDefault = FALSE;
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text, length, nullptr, 0, nullptr, &usedDefault);
  return usedDefault == FALSE;
}

// The name as the record keeps it: converted to text, cut at a whole character and trimmed as
// the file gives it back, then in the ANSI code page. False when the file's bytes were no clean
// text, which the record then holds as well as they convert.
bool ReadName(const WCHAR* path, const WCHAR* section, char (&name)[DEFINITION_NAME_MAX + 1]) {
  // More than the characters a value of the record's bytes takes, so that a longer one is cut
  // by the fitting, at a whole character.
  WCHAR read[NAME_TEXT_SIZE * 2] = {};
  if (HaveFile(path)) GetPrivateProfileStringW(section, Widened(NAME_KEY).text, WIDE_TEXT(""), read, NAME_TEXT_SIZE * 2, path);
  read[NAME_TEXT_SIZE - 1] = 0;
  WCHAR fitted[NAME_TEXT_SIZE];
  FitNameText(read, fitted);
  NameBytes(fitted, name);
  return IsCleanText(read);
}

}  // namespace

bool BuildSettingsPath(WCHAR (&path)[SETTINGS_PATH_SIZE]) {
  path[0] = 0;
  WCHAR exe[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, exe, MAX_PATH);
  // A failed call or a cut path names no file of ours.
  if (length == 0 || length >= MAX_PATH) return false;

  // The last "." after the first character, directories included.
  DWORD cut = 0;
  for (DWORD at = length; at-- > 1;) {
    if (exe[at] == '.') {
      cut = at;
      break;
    }
  }
  if (cut + sizeof SETTINGS_EXTENSION > SETTINGS_PATH_SIZE) return false;
  for (DWORD k = 0; k < cut; ++k) path[k] = exe[k];
  const WideName extension = Widened(SETTINGS_EXTENSION);
  for (DWORD k = 0; k < sizeof SETTINGS_EXTENSION; ++k) path[cut + k] = extension.text[k];
  return true;
}

DWORD LoadDefinitions(SharedSettings& settings, const WCHAR* path) {
  const WideName common = Widened(COMMON_SECTION);
  DWORD flags = 0;
  for (const FlagSetting& setting : COMMON_FLAG_SETTINGS) {
    // One button holds the virtual wheel: a later trigger is not even read once one is set.
    if ((setting.bit & VIRTUAL_WHEEL_TRIGGERS) != 0 && (flags & VIRTUAL_WHEEL_TRIGGERS) != 0) continue;
    flags = ReadFlag(path, common.text, setting, flags);
  }
  settings.CommonFlags = flags;

  DWORD kept = 0;
  for (int index = 0; index < MAX_DEFINITIONS; ++index) {
    const WideName section = DefinitionSection(index);
    KeyDefinition& definition = settings.Defs[index];
    char name[DEFINITION_NAME_MAX + 1];
    if (!ReadName(path, section.text, name)) kept |= DWORD{1} << index;
    CopyTextField(name, DEFINITION_NAME_MAX, definition.Name);
    DWORD defFlags = 0;
    for (const FlagSetting& setting : DEFINITION_FLAG_SETTINGS) defFlags = ReadFlag(path, section.text, setting, defFlags);
    definition.DefFlags = defFlags;
    for (const NumberSetting& setting : DEFINITION_NUMBER_SETTINGS)
      NumberOf(setting, settings.Defs, settings.Tail, index) =
          Sanitized(setting, ReadNumber(path, section.text, setting.key, setting.byDefault));
  }
  return kept;
}

void ReadLanguageSetting(const WCHAR* path, WCHAR (&value)[LANGUAGE_SETTING_SIZE]) {
  value[0] = 0;
  if (HaveFile(path))
    GetPrivateProfileStringW(Widened(COMMON_SECTION).text, Widened(LANGUAGE_KEY).text, WIDE_TEXT(""), value,
                             LANGUAGE_SETTING_SIZE, path);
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

namespace {

void ReadAppEntries(SharedSettings& settings, const WCHAR* path) {
  ClearAppEntries(settings);
  if (!HaveFile(path)) return;

  const WideName section = Widened(APPENTRY_SECTION);
  WCHAR keys[APP_KEY_LIST_SIZE];
  const DWORD listed = GetPrivateProfileStringW(section.text, nullptr, WIDE_TEXT(""), keys, APP_KEY_LIST_SIZE, path);
  for (const WCHAR* key = keys; key < keys + listed && *key != 0 && settings.AppCount < MAX_APP_ENTRIES;) {
    int length = 0;
    while (key[length] != 0) ++length;
    WCHAR value[APP_VALUE_SIZE];
    GetPrivateProfileStringW(section.text, key, WIDE_TEXT(""), value, APP_VALUE_SIZE, path);
    // Only a first digit from 1 to 9 assigns a definition; any other value is skipped. The
    // module keeps its name in the ANSI code page, as the record holds every module's.
    char module[MODULE_NAME_SIZE];
    const int bytes = WideCharToMultiByte(CP_ACP, 0, key, length, module, MODULE_NAME_SIZE - 1, nullptr, nullptr);
    module[bytes] = '\0';
    if (value[0] >= '1' && value[0] <= '9' && bytes > 0) AddAppEntry(settings, module, value[0] - '0');
    key += length + 1;
  }
}

}  // namespace

void LoadAppEntries(SharedSettings& settings, const WCHAR* path) {
  // Read whole before it goes in: the file may take long, and the hook reads the record meanwhile.
  SharedSettings loaded;
  ReadAppEntries(loaded, path);
  PublishAppEntries(settings, loaded);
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
  // Every key a list row can give, longer ones than the record keeps among them.
  WCHAR key[MAX_PATH];
  const int units = MultiByteToWideChar(CP_ACP, 0, module, -1, key, MAX_PATH);
  if (units == 0) return;
  const WideName section = Widened(APPENTRY_SECTION);
  if (defIndex > 0)
    WriteNumber(write, section.text, key, defIndex);
  else
    WriteSettingsKey(write, section.text, key, nullptr);
}

DWORD SaveSettings(const WCHAR* path, DWORD commonFlags, const KeyDefinition* definitions, const RecordTail& tail,
                   DWORD keptNames) {
  SettingsWrite write;
  BeginSettingsWrite(write, path);
  const WideName common = Widened(COMMON_SECTION);
  for (const FlagSetting& setting : COMMON_FLAG_SETTINGS)
    WriteSettingsKey(write, common.text, Widened(setting.key).text, Widened(FlagText(commonFlags, setting.bit)).text);

  for (int index = 0; index < MAX_DEFINITIONS; ++index) {
    const WideName section = DefinitionSection(index);
    const KeyDefinition& definition = definitions[index];
    // A name the file holds in bytes of another code page stays as the file has it.
    if ((keptNames & (DWORD{1} << index)) == 0) {
      WCHAR text[NAME_TEXT_SIZE], name[NAME_TEXT_SIZE];
      NameText(definition.Name, text);
      FitNameText(text, name);
      WriteSettingsKey(write, section.text, Widened(NAME_KEY).text, name);
    }
    for (const FlagSetting& setting : DEFINITION_FLAG_SETTINGS)
      WriteSettingsKey(write, section.text, Widened(setting.key).text, Widened(FlagText(definition.DefFlags, setting.bit)).text);
    for (const NumberSetting& setting : DEFINITION_NUMBER_SETTINGS)
      WriteNumber(write, section.text, Widened(setting.key).text, NumberOf(setting, definitions, tail, index));
  }
  FinishSettingsWrite(write);
  return write.error;
}
