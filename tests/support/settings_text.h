// The settings file as a hand editor sees it.
#pragma once
#include <string>
#include <vector>

namespace scene {

// The keys of `section` in the file at `path`, in file order.
std::vector<std::string> KeysOf(const char* path, const std::string& section);

}  // namespace scene
