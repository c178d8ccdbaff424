#include "fact.h"

#include <cstdarg>
#include <cstdio>

void Fact(const char* name, const char* format, ...) {
  std::printf("%s ", name);
  va_list args;
  va_start(args, format);
  std::vprintf(format, args);
  va_end(args);
  std::printf("\n");
}

const char* Hex(const char* bytes) {
  static char text[512];
  int n = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes); *p && n < 508; ++p)
    n += std::snprintf(text + n, sizeof text - static_cast<unsigned>(n), "%02x", *p);
  text[n] = '\0';
  return text;
}
