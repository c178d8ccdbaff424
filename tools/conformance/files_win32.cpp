// The real disk, through the C runtime, which leaves the bytes alone in binary mode.
#include <cstdio>

#include "files.h"
#include "platform/win.h"

void WriteRawFile(const char* windowsPath, const std::string& bytes) {
  if (FILE* f = std::fopen(windowsPath, "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
}

std::string ReadRawFile(const char* windowsPath) {
  std::string bytes;
  if (FILE* f = std::fopen(windowsPath, "rb")) {
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) bytes.append(chunk, n);
    std::fclose(f);
  }
  return bytes;
}

void RemoveFile(const char* windowsPath) { DeleteFileA(windowsPath); }

void MakeRawDirectory(const char* windowsPath) { CreateDirectoryA(windowsPath, nullptr); }

void RemoveRawDirectory(const char* windowsPath) { RemoveDirectoryA(windowsPath); }
