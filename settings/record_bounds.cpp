#include "settings/record_bounds.h"

#include <cstring>

int BoundedAppCount(const SharedSettings& settings) {
  const LONG count = LoadAppCount(settings);
  if (count < 0) return 0;
  return count > MAX_APP_ENTRIES ? MAX_APP_ENTRIES : static_cast<int>(count);
}

int BoundedDefinitionIndex(LONG index) { return index >= 0 && index < MAX_DEFINITIONS ? static_cast<int>(index) : 0; }

std::size_t CopyTextField(const char* field, std::size_t limit, char* copy) {
  const void* end = std::memchr(field, '\0', limit);
  const std::size_t length = end != nullptr ? static_cast<std::size_t>(static_cast<const char*>(end) - field) : limit;
  std::memcpy(copy, field, length);
  copy[length] = '\0';
  return length;
}
