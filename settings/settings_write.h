// One save of the settings file, which either replaces the file whole or leaves it as it was.
//
// The keys go into a copy beside the file: the file's own bytes copied first, so that sections,
// keys and comments Tavix does not write stay as they were, then each key written into the copy
// by the profile functions, so that every line is in their own format. Only when every key went
// in does the copy take the file's place, in one rename within the folder. Any failure leaves
// the file untouched and the copy removed; a save cut short (power lost) leaves the old file and
// at worst a stale copy, which the next save replaces.
//
// A settings file without a folder in its path (a bare name, which the profile functions look
// up in the Windows directory but the file functions would not) is written in place, key by key.
#pragma once
#include "platform/win.h"
#include "settings/settings_file.h"

// A name of the file's own (a section, a key, a number), ASCII, as the W functions take it.
struct WideName {
  WCHAR text[32];
};
WideName Widened(const char* ascii);

struct SettingsWrite {
  const WCHAR* file;
  // The copy beside it: the file's path with its extension replaced; empty when writing in place.
  WCHAR copy[SETTINGS_PATH_SIZE];
  // The system's error of the first step that failed, ERROR_SUCCESS while none has.
  DWORD error;
};

// Starts a save of the file at `path`. An empty path (none usable) fails with
// ERROR_FILENAME_EXCED_RANGE, a read-only file with ERROR_ACCESS_DENIED.
void BeginSettingsWrite(SettingsWrite& write, const WCHAR* path);
// One key (a null value removes it); nothing once a step has failed.
void WriteSettingsKey(SettingsWrite& write, const WCHAR* section, const WCHAR* key, const WCHAR* value);
// Puts what was written in the file's place. False, with `error` set and the file as it was,
// when any step failed.
bool FinishSettingsWrite(SettingsWrite& write);
