// The settings file beside the executable, read into and written from the shared record. Every
// access goes through the profile functions, each of which opens the file for that one call.
// An empty path is no file: loads give the defaults and saves write nothing.
#pragma once
#include "settings/shared_settings.h"

constexpr int SETTINGS_PATH_SIZE = 256;

// Full path of the settings file into `path`; empty (and false) when there is none usable.
bool BuildSettingsPath(char (&path)[SETTINGS_PATH_SIZE]);
// Fills CommonFlags and Defs.
void LoadDefinitions(SharedSettings& settings, const char* path);
// Rebuilds AppCount and Apps.
void LoadAppEntries(SharedSettings& settings, const char* path);
// Assigns definition `defIndex` to the module; 0 or below removes its entry.
void WriteAppEntry(const char* path, LONG defIndex, const char* module);
// Writes the common flags and all ten definitions (`definitions` points at MAX_DEFINITIONS).
void SaveSettings(const char* path, DWORD commonFlags, const KeyDefinition* definitions);
