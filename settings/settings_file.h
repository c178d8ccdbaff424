// The settings file beside the executable, read into and written from the shared record. Every
// access goes through the profile functions, each of which opens the file for that one call.
#pragma once
#include "settings/shared_settings.h"

constexpr int INI_PATH_SIZE = 256;

// Full path of the settings file; empty when there is none to use, and then loads give the
// defaults and saves write nothing.
extern char g_iniPath[INI_PATH_SIZE];

void BuildIniPath();
// Fills CommonFlags and Defs of *g_shared.
void LoadDefinitions();
// Rebuilds AppCount and Apps of *g_shared.
void LoadAppEntries();
// Assigns definition `defIndex` to the module; 0 or below removes its entry.
void WriteAppEntry(LONG defIndex, const char* module);
// Writes the common flags and all ten definitions (`definitions` points at MAX_DEFINITIONS).
void SaveSettings(DWORD commonFlags, const KeyDefinition* definitions);
