// The safety bounds on reading the shared record, which any program that opens the section can
// write: the one place each field of it is bounded before use.
#pragma once
#include <cstddef>

#include "settings/shared_settings.h"

// AppCount clamped to 0..MAX_APP_ENTRIES.
int BoundedAppCount(const SharedSettings& settings);
// An index outside 0..MAX_DEFINITIONS-1 reads as 0, the standard definition.
int BoundedDefinitionIndex(LONG index);
// Copies a text field up to its terminator or `limit` bytes into `copy` (limit + 1 bytes),
// terminated; returns the length.
std::size_t CopyTextField(const char* field, std::size_t limit, char* copy);
