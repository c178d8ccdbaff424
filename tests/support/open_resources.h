// What the system holds open for the program: handles and mapped views. Taken before and after,
// equal counts show that nothing was left behind.
#pragma once
#include <ostream>

namespace scene {

struct OpenResources {
  int handles;
  int views;
  static OpenResources Now();
  bool operator==(const OpenResources&) const = default;
};

void PrintTo(const OpenResources& open, std::ostream* out);

}  // namespace scene
