// The sim's disk: drive paths are files under its private directory.
#include <filesystem>

#include "files.h"
#include "sim.h"

void WriteRawFile(const char* windowsPath, const std::string& bytes) { sim::WriteFile(windowsPath, bytes); }

std::string ReadRawFile(const char* windowsPath) { return sim::ReadFile(windowsPath); }

void RemoveFile(const char* windowsPath) {
  std::error_code ignored;
  std::filesystem::remove(sim::HostPath(windowsPath), ignored);
}

void MakeRawDirectory(const char* windowsPath) { sim::MakeDirectory(windowsPath); }

void RemoveRawDirectory(const char* windowsPath) {
  std::error_code ignored;
  std::filesystem::remove(sim::HostPath(windowsPath), ignored);
}
