// Texts as the W functions and the sim's records hold them: UTF-16, compared and searched as
// such, and a registry string's bytes as the registry keeps them.
#pragma once
#include <string>

namespace wide {

inline bool Holds(const std::u16string& text, const std::u16string& part) { return text.find(part) != std::u16string::npos; }

// UTF-16LE bytes, with the null a string value is stored with unless `terminated` is false.
inline std::string RegistryText(const std::u16string& text, bool terminated = true) {
  std::string bytes;
  for (char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  if (terminated) bytes += std::string(2, '\0');
  return bytes;
}

}  // namespace wide
