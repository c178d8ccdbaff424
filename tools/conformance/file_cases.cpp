// Files by name, as a save that replaces the settings file through a copy uses them: attributes,
// copying, moving, deleting, the profile functions on a read-only file, and the system's text
// for an error.
#include <cstring>
#include <string>

#include "cases.h"
#include "fact.h"
#include "files.h"
#include "platform/win.h"

namespace {

constexpr char FOLDER[] = "C:\\tavix-conformance-files";
constexpr char FILE_A[] = "C:\\tavix-conformance-files\\a.ini";
constexpr char FILE_B[] = "C:\\tavix-conformance-files\\b.ini";
constexpr char FILE_C[] = "C:\\tavix-conformance-files\\c.ini";
constexpr char MISSING_FILE[] = "C:\\tavix-conformance-files\\missing.ini";
constexpr char IN_MISSING_FOLDER[] = "C:\\tavix-conformance-files\\no-such-folder\\x.ini";

// "1", or "0 err N" with the error the call left.
void Result(const char* name, BOOL ok) {
  if (ok)
    Fact(name, "1");
  else
    Fact(name, "0 err %lu", static_cast<unsigned long>(GetLastError()));
}

void Attributes(const char* name, const char* file) {
  const DWORD attributes = GetFileAttributesA(file);
  if (attributes == INVALID_FILE_ATTRIBUTES)
    Fact(name, "invalid err %lu", static_cast<unsigned long>(GetLastError()));
  else
    Fact(name, "%#lx", static_cast<unsigned long>(attributes));
}

void Content(const char* name, const char* file) { Fact(name, "[%s]", Hex(ReadRawFile(file).c_str())); }

void Clean() {
  for (const char* file : {FILE_A, FILE_B, FILE_C}) {
    SetFileAttributesA(file, FILE_ATTRIBUTE_NORMAL);
    RemoveFile(file);
  }
}

void Attributes() {
  WriteRawFile(FILE_A, "a\r\n");
  Attributes("file.attributes.plain_file", FILE_A);
  Attributes("file.attributes.folder", FOLDER);
  Attributes("file.attributes.missing_file", MISSING_FILE);
  Attributes("file.attributes.missing_folder", IN_MISSING_FOLDER);
  Result("file.attributes.set_read_only", SetFileAttributesA(FILE_A, FILE_ATTRIBUTE_READONLY));
  Attributes("file.attributes.read_only", FILE_A);
  Result("file.attributes.set_normal", SetFileAttributesA(FILE_A, FILE_ATTRIBUTE_NORMAL));
  Attributes("file.attributes.normal_again", FILE_A);
  Result("file.attributes.set_on_missing", SetFileAttributesA(MISSING_FILE, FILE_ATTRIBUTE_NORMAL));
  Clean();
}

void Copying() {
  WriteRawFile(FILE_A, "a\r\n");
  WriteRawFile(FILE_B, "b\r\n");
  Result("file.copy.onto_existing_when_told_to_fail", CopyFileA(FILE_A, FILE_B, TRUE));
  Result("file.copy.onto_existing", CopyFileA(FILE_A, FILE_B, FALSE));
  Content("file.copy.onto_existing.content", FILE_B);
  Result("file.copy.to_new_file", CopyFileA(FILE_A, FILE_C, TRUE));
  Content("file.copy.to_new_file.content", FILE_C);
  Result("file.copy.missing_source", CopyFileA(MISSING_FILE, FILE_C, FALSE));
  Result("file.copy.into_missing_folder", CopyFileA(FILE_A, IN_MISSING_FOLDER, FALSE));
  Result("file.copy.folder_as_source", CopyFileA(FOLDER, FILE_C, FALSE));
  SetFileAttributesA(FILE_A, FILE_ATTRIBUTE_READONLY);
  RemoveFile(FILE_C);
  Result("file.copy.read_only_source", CopyFileA(FILE_A, FILE_C, FALSE));
  Attributes("file.copy.read_only_source.copy_attributes", FILE_C);
  Result("file.copy.onto_read_only", CopyFileA(FILE_B, FILE_C, FALSE));
  Content("file.copy.onto_read_only.content", FILE_C);
  Clean();
}

void Moving() {
  WriteRawFile(FILE_A, "a\r\n");
  WriteRawFile(FILE_B, "b\r\n");
  Result("file.move.onto_existing_without_replace", MoveFileExA(FILE_A, FILE_B, 0));
  Result("file.move.replace_existing", MoveFileExA(FILE_A, FILE_B, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
  Content("file.move.replace_existing.content", FILE_B);
  Attributes("file.move.replace_existing.source_after", FILE_A);
  Result("file.move.missing_source", MoveFileExA(MISSING_FILE, FILE_B, MOVEFILE_REPLACE_EXISTING));
  Result("file.move.into_missing_folder", MoveFileExA(FILE_B, IN_MISSING_FOLDER, MOVEFILE_REPLACE_EXISTING));
  SetFileAttributesA(FILE_B, FILE_ATTRIBUTE_READONLY);
  Result("file.move.read_only_source", MoveFileExA(FILE_B, FILE_C, 0));
  Attributes("file.move.read_only_source.attributes", FILE_C);
  WriteRawFile(FILE_A, "b\r\n");
  Result("file.move.onto_read_only", MoveFileExA(FILE_A, FILE_C, MOVEFILE_REPLACE_EXISTING));
  Content("file.move.onto_read_only.content", FILE_C);
  Clean();
}

void Deleting() {
  WriteRawFile(FILE_A, "a\r\n");
  Result("file.delete.plain_file", DeleteFileA(FILE_A));
  Attributes("file.delete.plain_file.after", FILE_A);
  Result("file.delete.missing_file", DeleteFileA(MISSING_FILE));
  Result("file.delete.missing_folder", DeleteFileA(IN_MISSING_FOLDER));
  Result("file.delete.folder", DeleteFileA(FOLDER));
  WriteRawFile(FILE_A, "a\r\n");
  SetFileAttributesA(FILE_A, FILE_ATTRIBUTE_READONLY);
  Result("file.delete.read_only", DeleteFileA(FILE_A));
  Attributes("file.delete.read_only.after", FILE_A);
  Clean();
}

void ProfileOnReadOnly() {
  WriteRawFile(FILE_A, "[S]\r\nK=1\r\n");
  SetFileAttributesA(FILE_A, FILE_ATTRIBUTE_READONLY);
  Result("file.profile.write_read_only", WritePrivateProfileStringA("S", "K", "2", FILE_A));
  Result("file.profile.delete_key_read_only", WritePrivateProfileStringA("S", "K", nullptr, FILE_A));
  Content("file.profile.read_only.content", FILE_A);
  Fact("file.profile.read_only.read", "%d", static_cast<int>(GetPrivateProfileIntA("S", "K", 9, FILE_A)));
  Result("file.profile.write_in_missing_folder", WritePrivateProfileStringA("S", "K", "2", IN_MISSING_FOLDER));
  Clean();
}

// The text itself is in the system's language; what is compared is its shape.
void SystemText(const char* name, DWORD error, DWORD size) {
  char buffer[512];
  std::memset(buffer, '#', sizeof buffer);
  const DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                 buffer, size, nullptr);
  if (n == 0) {
    Fact(name, "0 err %lu", static_cast<unsigned long>(GetLastError()));
    return;
  }
  const bool terminated = n < size && buffer[n] == '\0' && std::strlen(buffer) == n;
  const bool crlf = n >= 2 && buffer[n - 2] == '\r' && buffer[n - 1] == '\n';
  Fact(name, "text%s%s", terminated ? " terminated" : "", crlf ? " crlf" : "");
}

}  // namespace

namespace {

// A path's two forms: each form of a long name lengthens to it, whatever alias the system made,
// and a missing file has neither. The long names in lower case: the sim's disk keeps no case.
void PathForms() {
  constexpr char LONG_FOLDER[] = "C:\\tavix-conformance-files\\Long Folder Name";
  constexpr char LONG_FILE[] = "C:\\tavix-conformance-files\\Long Folder Name\\Settings File.ini";
  MakeRawDirectory(LONG_FOLDER);
  WriteRawFile(LONG_FILE, "a\r\n");
  char shortPath[MAX_PATH] = "", longPath[MAX_PATH] = "";
  const DWORD shortLength = GetShortPathNameA(LONG_FILE, shortPath, sizeof shortPath);
  Fact("file.path_forms.short.differs", "%d", shortLength > 0 && std::strcmp(shortPath, LONG_FILE) != 0 ? 1 : 0);
  Fact("file.path_forms.short.has_no_blank", "%d", std::strchr(shortPath, ' ') == nullptr ? 1 : 0);
  const DWORD longLength = GetLongPathNameA(shortPath, longPath, sizeof longPath);
  for (char* c = longPath; *c != '\0'; ++c) *c = static_cast<char>(*c >= 'A' && *c <= 'Z' ? *c - 'A' + 'a' : *c);
  Fact("file.path_forms.long_of_short", "%lu [%s]", static_cast<unsigned long>(longLength), longPath);
  Fact("file.path_forms.long_without_room", "%lu", static_cast<unsigned long>(GetLongPathNameA(shortPath, longPath, 4)));
  SetLastError(0);
  const DWORD missing = GetLongPathNameA("C:\\tavix-conformance-files\\LONGFO~9\\x.ini", longPath, sizeof longPath);
  Fact("file.path_forms.missing", "%lu err %lu", static_cast<unsigned long>(missing), static_cast<unsigned long>(GetLastError()));
  RemoveFile(LONG_FILE);
  RemoveRawDirectory(LONG_FOLDER);
}

// Variables of the environment in a Run value: an unknown one and a lone % stay as written.
void Environment() {
  char out[MAX_PATH];
  const DWORD kept = ExpandEnvironmentStringsA("%TAVIX_NO_SUCH_VARIABLE%\\50%", out, sizeof out);
  Fact("environment.expand.unknown", "%lu [%s]", static_cast<unsigned long>(kept), out);
  Fact("environment.expand.without_room", "%lu", static_cast<unsigned long>(ExpandEnvironmentStringsA("abc", out, 1)));
  const DWORD windows = ExpandEnvironmentStringsA("%SystemRoot%", out, sizeof out);
  Fact("environment.expand.system_root", "%d", windows > 1 && std::strchr(out, '%') == nullptr ? 1 : 0);
}

}  // namespace

void FileCases() {
  Clean();
  MakeRawDirectory(FOLDER);
  PathForms();
  Environment();
  Attributes();
  Copying();
  Moving();
  Deleting();
  ProfileOnReadOnly();
  RemoveRawDirectory(FOLDER);

  SystemText("message.system_text.access_denied", ERROR_ACCESS_DENIED, 512);
  SystemText("message.system_text.file_not_found", ERROR_FILE_NOT_FOUND, 512);
  SystemText("message.system_text.buffer_too_small", ERROR_ACCESS_DENIED, 4);
  SystemText("message.system_text.unknown_code", 0x2000FFFF, 512);
}
