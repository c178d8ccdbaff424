#include "settings_text.h"

#include <cstring>

#include "platform/win.h"

namespace scene {

std::vector<std::string> KeysOf(const char* path, const std::string& section) {
  std::vector<char> buffer(1 << 20);
  const DWORD n = GetPrivateProfileStringA(section.c_str(), nullptr, "", buffer.data(),
                                           static_cast<DWORD>(buffer.size()), path);
  std::vector<std::string> keys;
  for (const char* key = buffer.data(); key < buffer.data() + n; key += std::strlen(key) + 1) keys.emplace_back(key);
  return keys;
}

}  // namespace scene
