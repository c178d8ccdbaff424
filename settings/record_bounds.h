// The one place of each safety bound on the shared record. Any program on the desktop can write
// the section, so a count, an index or a text field is bounded before it is used.
#pragma once
#include <cstddef>

#include "settings/shared_settings.h"

// AppCount clamped to 0..MAX_APP_ENTRIES.
int BoundedAppCount(const SharedSettings& settings);

// A definition index outside 0..MAX_DEFINITIONS-1 reads as 0, the standard definition.
int BoundedDefinitionIndex(LONG index);

// Copies a text field up to its terminator or `limit` bytes into `copy` (limit + 1 bytes),
// terminated; returns the length.
std::size_t CopyTextField(const char* field, std::size_t limit, char* copy);
