// Upper-casing of code page 932 text, as the hook does to module and class names.
#include <cstring>

#include "cases.h"
#include "fact.h"
#include "platform/win.h"

namespace {

void Upper(const char* name, const char* text) {
  char buffer[64];
  std::strncpy(buffer, text, sizeof buffer - 1);
  buffer[sizeof buffer - 1] = '\0';
  Fact(name, "%s", Hex(CharUpperA(buffer)));
}

}  // namespace

void TextCases() {
  Upper("text.upper.ascii_file_name", "probe.exe");
  // Trail bytes in the range of 'a'..'z' belong to their character and stay as they are.
  Upper("text.upper.double_byte_trail_like_lower", "ヂホa");
  Upper("text.upper.half_width_katakana", "ｱｲｳabc");
  Upper("text.upper.full_width_latin", "ａｚ");
  Upper("text.upper.greek", "αβ");
  Upper("text.upper.lead_byte_at_end", "a\x83");
  Upper("text.upper.already_upper", "TAVIX.EXE");
  const auto one = reinterpret_cast<UINT_PTR>(CharUpperA(reinterpret_cast<LPSTR>(static_cast<UINT_PTR>('q'))));
  Fact("text.upper.single_character", "%02x", static_cast<unsigned>(one));
  Fact("text.compare_ignoring_case.letters", "%s", lstrcmpiA("MdiClient", "MDICLIENT") == 0 ? "equal" : "differ");
  Fact("text.compare_ignoring_case.different", "%s", lstrcmpiA("MDICLIENT", "MDICLIENTX") == 0 ? "equal" : "differ");
}
