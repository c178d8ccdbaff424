#include "hook/wheel_delta.h"

SHORT MultipliedDelta(SHORT delta, LONG factor) {
  const long long product = static_cast<long long>(delta) * factor;
  if (product > 32767) return 32767;
  if (product < -32768) return -32768;
  return static_cast<SHORT>(product);
}
