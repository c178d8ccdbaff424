// Files as they are, for the profile cases: written and read byte for byte, outside the
// profile functions that the cases test.
#pragma once
#include <string>

void WriteRawFile(const char* windowsPath, const std::string& bytes);
std::string ReadRawFile(const char* windowsPath);
void RemoveFile(const char* windowsPath);
void MakeRawDirectory(const char* windowsPath);
void RemoveRawDirectory(const char* windowsPath);
