// The sim's disk, shared by the file and the profile functions: Windows drive paths mapped onto
// host files under a private temporary directory, and the access rules the functions obey.
// Not for tests: they use sim.h.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "world.h"

namespace sim::detail {

// Texts in the ANSI code page (a profile file's names): a lead byte of it, the step over one
// character (two bytes for a lead byte with a byte after it), and the name folded for matching
// without regard to ASCII case.
bool IsLeadByte(char c);
std::size_t NextCharacter(std::string_view text, std::size_t at);
std::string FoldedName(std::string_view text);

// Paths are UTF-8 inside the sim: the A functions convert theirs from the ANSI code page, the W
// functions from UTF-16, so that a name of any script maps to the same host file.
std::size_t NextPathCharacter(std::string_view path, std::size_t at);
std::string FoldedPath(std::string_view path);

bool IsFullPath(std::string_view path);
// The host file of a full drive path; none for any other path or one with a character no file
// name may hold.
std::optional<std::filesystem::path> MapPath(std::string_view path);
// Everything before the last separator of a full path, without it.
std::string_view DirectoryOf(std::string_view path);
// What is there whenever the program runs: the drive's root, the Windows directory and the
// directory of the running executable.
void MakeStandingDirectories(std::string_view drivePath);

std::optional<std::string> ReadBytes(const std::filesystem::path& file);
bool IsFile(const std::filesystem::path& host);
bool IsDirectory(const std::filesystem::path& host);
// The read-only attribute, kept as the host file's lack of write permission.
bool IsReadOnly(const std::filesystem::path& host);
void SetReadOnly(const std::filesystem::path& host, bool readOnly);
// The user may not add, remove, rename or write files in the host file's directory
// (sim::DenyChanges on it or on a directory above it).
bool ChangesDenied(const std::filesystem::path& host);

}  // namespace sim::detail
