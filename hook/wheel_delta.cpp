#include "hook/wheel_delta.h"

#include <cstdint>

SHORT CapWheelDelta(LONG perUnit, LONG count) {
  const std::int64_t product = static_cast<std::int64_t>(perUnit) * count;
  if (product >= -MAX_WHEEL_DELTA && product <= MAX_WHEEL_DELTA) return static_cast<SHORT>(product);
  const std::int64_t unit = perUnit < 0 ? -static_cast<std::int64_t>(perUnit) : perUnit;
  const std::int64_t most = unit > MAX_WHEEL_DELTA ? MAX_WHEEL_DELTA : MAX_WHEEL_DELTA / unit * unit;
  return static_cast<SHORT>(product < 0 ? -most : most);
}
