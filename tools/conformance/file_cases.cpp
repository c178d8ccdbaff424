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

constexpr char kFolder[] = "C:\\tavix-conformance-files";
constexpr char kA[] = "C:\\tavix-conformance-files\\a.ini";
constexpr char kB[] = "C:\\tavix-conformance-files\\b.ini";
constexpr char kC[] = "C:\\tavix-conformance-files\\c.ini";
constexpr char kMissing[] = "C:\\tavix-conformance-files\\missing.ini";
constexpr char kInMissingFolder[] = "C:\\tavix-conformance-files\\no-such-folder\\x.ini";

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
  for (const char* file : {kA, kB, kC}) {
    SetFileAttributesA(file, FILE_ATTRIBUTE_NORMAL);
    RemoveFile(file);
  }
}

void Attributes() {
  WriteRawFile(kA, "a\r\n");
  Attributes("file.attributes.plain_file", kA);
  Attributes("file.attributes.folder", kFolder);
  Attributes("file.attributes.missing_file", kMissing);
  Attributes("file.attributes.missing_folder", kInMissingFolder);
  Result("file.attributes.set_read_only", SetFileAttributesA(kA, FILE_ATTRIBUTE_READONLY));
  Attributes("file.attributes.read_only", kA);
  Result("file.attributes.set_normal", SetFileAttributesA(kA, FILE_ATTRIBUTE_NORMAL));
  Attributes("file.attributes.normal_again", kA);
  Result("file.attributes.set_on_missing", SetFileAttributesA(kMissing, FILE_ATTRIBUTE_NORMAL));
  Clean();
}

void Copying() {
  WriteRawFile(kA, "a\r\n");
  WriteRawFile(kB, "b\r\n");
  Result("file.copy.onto_existing_when_told_to_fail", CopyFileA(kA, kB, TRUE));
  Result("file.copy.onto_existing", CopyFileA(kA, kB, FALSE));
  Content("file.copy.onto_existing.content", kB);
  Result("file.copy.to_new_file", CopyFileA(kA, kC, TRUE));
  Content("file.copy.to_new_file.content", kC);
  Result("file.copy.missing_source", CopyFileA(kMissing, kC, FALSE));
  Result("file.copy.into_missing_folder", CopyFileA(kA, kInMissingFolder, FALSE));
  Result("file.copy.folder_as_source", CopyFileA(kFolder, kC, FALSE));
  SetFileAttributesA(kA, FILE_ATTRIBUTE_READONLY);
  RemoveFile(kC);
  Result("file.copy.read_only_source", CopyFileA(kA, kC, FALSE));
  Attributes("file.copy.read_only_source.copy_attributes", kC);
  Result("file.copy.onto_read_only", CopyFileA(kB, kC, FALSE));
  Content("file.copy.onto_read_only.content", kC);
  Clean();
}

void Moving() {
  WriteRawFile(kA, "a\r\n");
  WriteRawFile(kB, "b\r\n");
  Result("file.move.onto_existing_without_replace", MoveFileExA(kA, kB, 0));
  Result("file.move.replace_existing", MoveFileExA(kA, kB, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
  Content("file.move.replace_existing.content", kB);
  Attributes("file.move.replace_existing.source_after", kA);
  Result("file.move.missing_source", MoveFileExA(kMissing, kB, MOVEFILE_REPLACE_EXISTING));
  Result("file.move.into_missing_folder", MoveFileExA(kB, kInMissingFolder, MOVEFILE_REPLACE_EXISTING));
  SetFileAttributesA(kB, FILE_ATTRIBUTE_READONLY);
  Result("file.move.read_only_source", MoveFileExA(kB, kC, 0));
  Attributes("file.move.read_only_source.attributes", kC);
  WriteRawFile(kA, "b\r\n");
  Result("file.move.onto_read_only", MoveFileExA(kA, kC, MOVEFILE_REPLACE_EXISTING));
  Content("file.move.onto_read_only.content", kC);
  Clean();
}

void Deleting() {
  WriteRawFile(kA, "a\r\n");
  Result("file.delete.plain_file", DeleteFileA(kA));
  Attributes("file.delete.plain_file.after", kA);
  Result("file.delete.missing_file", DeleteFileA(kMissing));
  Result("file.delete.missing_folder", DeleteFileA(kInMissingFolder));
  Result("file.delete.folder", DeleteFileA(kFolder));
  WriteRawFile(kA, "a\r\n");
  SetFileAttributesA(kA, FILE_ATTRIBUTE_READONLY);
  Result("file.delete.read_only", DeleteFileA(kA));
  Attributes("file.delete.read_only.after", kA);
  Clean();
}

void ProfileOnReadOnly() {
  WriteRawFile(kA, "[S]\r\nK=1\r\n");
  SetFileAttributesA(kA, FILE_ATTRIBUTE_READONLY);
  Result("file.profile.write_read_only", WritePrivateProfileStringA("S", "K", "2", kA));
  Result("file.profile.delete_key_read_only", WritePrivateProfileStringA("S", "K", nullptr, kA));
  Content("file.profile.read_only.content", kA);
  Fact("file.profile.read_only.read", "%d", static_cast<int>(GetPrivateProfileIntA("S", "K", 9, kA)));
  Result("file.profile.write_in_missing_folder", WritePrivateProfileStringA("S", "K", "2", kInMissingFolder));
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

void FileCases() {
  Clean();
  MakeRawDirectory(kFolder);
  Attributes();
  Copying();
  Moving();
  Deleting();
  ProfileOnReadOnly();
  RemoveRawDirectory(kFolder);

  SystemText("message.system_text.access_denied", ERROR_ACCESS_DENIED, 512);
  SystemText("message.system_text.file_not_found", ERROR_FILE_NOT_FOUND, 512);
  SystemText("message.system_text.buffer_too_small", ERROR_ACCESS_DENIED, 4);
  SystemText("message.system_text.unknown_code", 0x2000FFFF, 512);
}
