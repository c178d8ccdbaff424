// The settings file beside the executable, read into and written from the shared record. Every
// access goes through the profile functions, each of which opens the file for that one call.
// An empty path is no file: loads give the defaults and saves fail. A file that cannot be read
// (locked by another program, or one we may not open) loads as no file does, with the defaults:
// the profile functions give them for each key of it, as for a missing file.
#pragma once
#include "settings/shared_settings.h"

// Paths are UTF-16, so that a folder of any name works; the file's text is what the profile
// functions write for a file that is not UTF-16: the system's ANSI code page.
constexpr int SETTINGS_PATH_SIZE = 256;
// What the settings path always ends with.
constexpr char SETTINGS_EXTENSION[] = ".INI";

struct SettingsWrite;

// Full path of the settings file into `path`; empty (and false) when there is none usable.
bool BuildSettingsPath(WCHAR (&path)[SETTINGS_PATH_SIZE]);
// Fills CommonFlags, Defs and the tail of `settings`. Returns the definitions whose name the file
// holds in bytes that are no text of this system's code page (a file written on another one), bit d
// for definition d: such a name is shown as well as it converts, and a save leaves its bytes in the
// file as they are until the user renames the definition.
DWORD LoadDefinitions(SharedSettings& settings, const WCHAR* path);
// Rebuilds AppCount and Apps of `settings`, the record the hook reads: the table is read first and
// then goes in whole (PublishAppEntries).
void LoadAppEntries(SharedSettings& settings, const WCHAR* path);
// The value of "Language" in "COMMON", which only a user writes; empty when there is none.
constexpr int LANGUAGE_SETTING_SIZE = 8;
void ReadLanguageSetting(const WCHAR* path, WCHAR (&value)[LANGUAGE_SETTING_SIZE]);
// Empties the application table.
void ClearAppEntries(SharedSettings& settings);
// Stores the module with the definition at the table's next free position, by the rules the
// table is read from the file by: at most MAX_APP_ENTRIES entries, a name that fits Module and
// could be a key on one line of the file, a definition index from 1 to MAX_DEFINITIONS - 1
// (definition 0 is the one every module without an entry gets). False when it is not stored.
bool AddAppEntry(SharedSettings& settings, const char* module, LONG defIndex);
// Whether the file can keep `module` as the key of an entry, so that the key read back is the
// name written. A line is read as a section when it begins with "[" and as a comment when it
// begins with ";", a key ends at the first "=", the blanks around a key are trimmed, and a
// control character breaks the line; an empty name is no key.
bool KeepableModuleName(const char* module);
// Whether `text` holds a control character (CR and LF among them).
bool HasControl(const char* text);
// Assigns definition `defIndex` to the module in the save under way; 0 or below removes its
// entry. A name the file cannot keep is not written: it would be a broken line, appended again
// by every save.
void WriteAppEntry(SettingsWrite& write, LONG defIndex, const char* module);
// Writes the common flags and all ten definitions (`definitions` points at MAX_DEFINITIONS, their
// numbers of the record's tail in `tail`) in one save, but for the names `keptNames` says the file
// holds as they are (LoadDefinitions). Returns ERROR_SUCCESS, or the system's error when the file
// could not be written, in which case it holds what it held before.
DWORD SaveSettings(const WCHAR* path, DWORD commonFlags, const KeyDefinition* definitions, const RecordTail& tail,
                   DWORD keptNames);
