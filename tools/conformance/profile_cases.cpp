// The profile functions as the settings file uses them: numbers and texts as written by hand,
// key lists cut by small buffers, writing, deleting, and the letter case of names.
#include <cstring>
#include <string>

#include "cases.h"
#include "fact.h"
#include "files.h"
#include "platform/win.h"

namespace {

constexpr char INI_FILE[] = "C:\\tavix-conformance.ini";
constexpr char NEW_INI_FILE[] = "C:\\tavix-conformance-new.ini";

// Code page 932 text; the trail byte of ヂ looks like 'a'.
const std::string CONTENT =
    "[COMMON]\r\n"
    "Num1=12abc\r\n"
    "Num2= 7 \r\n"
    "Num3=-1\r\n"
    "Num4=+5\r\n"
    "Num5=B4\r\n"
    "Num6=\r\n"
    "Num7=\"42\"\r\n"
    "Num8=4294967297\r\n"
    "Num9=0x10\r\n"
    "Text1=  padded value  \r\n"
    "Text2=\"quoted\"\r\n"
    "Text3='single'\r\n"
    "Text4=\"unbalanced\r\n"
    "Text5=ヂホ;not a comment\r\n"
    "Text6=a=b\r\n"
    "; Comment=1\r\n"
    "NoEquals\r\n"
    "  Spaced Key  = spaced\r\n"
    "\r\n"
    "[Second]\r\n"
    "Key=second\r\n"
    "[ common ]\r\n"
    "Dup=in the second COMMON\r\n";

void Int(const char* name, const char* section, const char* key, const char* file = INI_FILE) {
  Fact(name, "%d", static_cast<int>(GetPrivateProfileIntA(section, key, 99, file)));
}

void Text(const char* name, const char* section, const char* key, DWORD size = 64, const char* byDefault = "dflt",
          const char* file = INI_FILE) {
  char buffer[128];
  std::memset(buffer, '#', sizeof buffer);
  const DWORD n = GetPrivateProfileStringA(section, key, byDefault, buffer, size, file);
  Fact(name, "%lu [%s]", static_cast<unsigned long>(n), Hex(buffer));
}

// A list of NUL-terminated names ended by an empty one: the names within the count returned, and
// how the list ends there (the count's byte and the next one, when they are in the buffer).
void List(const char* name, const char* section, DWORD size) {
  char buffer[512];
  std::memset(buffer, '#', sizeof buffer);
  const DWORD n = GetPrivateProfileStringA(section, nullptr, "", buffer, size, INI_FILE);
  std::string names;
  for (DWORD at = 0; at < n; at += static_cast<DWORD>(std::strlen(buffer + at)) + 1)
    names += (names.empty() ? "" : ",") + std::string(buffer + at);
  std::string end;
  for (DWORD i = n; i < n + 2 && i < size; ++i) end += buffer[i] == '\0' ? "0" : "x";
  Fact(name, "%lu %s end %s", static_cast<unsigned long>(n), names.empty() ? "-" : names.c_str(), end.c_str());
}

}  // namespace

void ProfileCases() {
  RemoveFile(INI_FILE);
  RemoveFile(NEW_INI_FILE);
  WriteRawFile(INI_FILE, CONTENT);

  Int("profile.int.digits_then_letters", "COMMON", "Num1");
  Int("profile.int.blanks_around", "COMMON", "Num2");
  Int("profile.int.minus_one", "COMMON", "Num3");
  Int("profile.int.plus_sign", "COMMON", "Num4");
  Int("profile.int.letter_first", "COMMON", "Num5");
  Int("profile.int.empty_value", "COMMON", "Num6");
  Int("profile.int.quoted", "COMMON", "Num7");
  Int("profile.int.beyond_32_bits", "COMMON", "Num8");
  Int("profile.int.hex_prefix", "COMMON", "Num9");
  Int("profile.int.missing_key", "COMMON", "Nothing");
  Int("profile.int.missing_section", "NOSECTION", "Num3");
  Int("profile.int.missing_file", "COMMON", "Num3", "C:\\tavix-no-such-file.ini");
  Int("profile.int.names_ignore_case", "common", "NUM3");
  Int("profile.int.comment_line", "COMMON", "; Comment");

  Text("profile.text.blanks_trimmed", "COMMON", "Text1");
  Text("profile.text.double_quotes", "COMMON", "Text2");
  Text("profile.text.single_quotes", "COMMON", "Text3");
  Text("profile.text.unbalanced_quote", "COMMON", "Text4");
  Text("profile.text.semicolon_in_value", "COMMON", "Text5");
  Text("profile.text.equals_in_value", "COMMON", "Text6");
  Text("profile.text.cut_to_buffer", "COMMON", "Text6", 3);
  Text("profile.text.cut_double_byte", "COMMON", "Text5", 2);
  Text("profile.text.one_byte_buffer", "COMMON", "Text6", 1);
  Text("profile.text.empty_value", "COMMON", "Num6");
  Text("profile.text.missing_key_default", "COMMON", "Nothing");
  Text("profile.text.default_trailing_blanks", "COMMON", "Nothing", 64, "dflt  ");
  Text("profile.text.null_default", "COMMON", "Nothing", 64, nullptr);
  Text("profile.text.key_without_equals", "COMMON", "NoEquals");
  Text("profile.text.spaced_key", "COMMON", "Spaced Key");
  Text("profile.text.other_section", "Second", "Key");
  Text("profile.text.section_name_with_blanks_repeated", "COMMON", "Dup");

  List("profile.keys.whole_list", "COMMON", 512);
  List("profile.keys.cut_mid_name", "COMMON", 12);
  List("profile.keys.cut_at_name_end", "COMMON", 11);
  List("profile.keys.two_byte_buffer", "COMMON", 2);
  List("profile.keys.missing_section", "NOSECTION", 64);

  WritePrivateProfileStringA("common", "num3", "-7", INI_FILE);
  Int("profile.write.replaced_value", "COMMON", "Num3");
  WritePrivateProfileStringA("COMMON", "Num1", nullptr, INI_FILE);
  Int("profile.write.deleted_key", "COMMON", "Num1");
  WritePrivateProfileStringA("COMMON", "Absent", nullptr, INI_FILE);
  WritePrivateProfileStringA("Second", "Key", "", INI_FILE);
  Text("profile.write.empty_value", "Second", "Key");
  const std::string after = ReadRawFile(INI_FILE);
  const std::size_t common = after.find("[COMMON]");
  const std::size_t second = after.find("[Second]");
  Fact("profile.write.replaced_line_in_place", "%s",
       common != std::string::npos && after.find("Num3=-7\r\n", common) != std::string::npos &&
               after.find("Num3=-7\r\n", common) < second
           ? "yes"
           : Hex(after.c_str()));
  Fact("profile.write.deleted_line_gone", "%s", after.find("Num1=") == std::string::npos ? "yes" : "no");

  WritePrivateProfileStringA("DEF00", "Name", "縦スクロール", NEW_INI_FILE);
  WritePrivateProfileStringA("DEF00", "NotchPix", "4", NEW_INI_FILE);
  Text("profile.new_file.text", "DEF00", "Name", 101, "", NEW_INI_FILE);
  Int("profile.new_file.number", "DEF00", "NotchPix", NEW_INI_FILE);
  const std::string created = ReadRawFile(NEW_INI_FILE);
  Fact("profile.new_file.code_page_932_crlf", "%s",
       created.find("Name=縦スクロール\r\nNotchPix=4\r\n") != std::string::npos ? "yes" : Hex(created.c_str()));
  RemoveFile(INI_FILE);
  RemoveFile(NEW_INI_FILE);
}
