#include "settings/definition_name.h"

#include "settings/record_bounds.h"

namespace {

bool IsControl(WCHAR c) { return c < 0x20 || c == 0x7F; }
bool IsBlank(WCHAR c) { return c == ' ' || c == '\t'; }
bool IsQuote(WCHAR c) { return c == '"' || c == '\''; }
bool IsHighSurrogate(WCHAR c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(WCHAR c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The UTF-16 units of the character at `at`: a surrogate pair is one character.
int CharacterUnits(const WCHAR* text, int at) {
  return IsHighSurrogate(text[at]) && IsLowSurrogate(text[at + 1]) ? 2 : 1;
}

// The bytes `units` units take in the ANSI code page, and whether it holds every character
// exactly. Code page 65001 holds every character but a lone surrogate, and takes neither a
// default character nor the question whether one was used.
int AnsiBytes(const WCHAR* text, int units, bool* exact) {
  if (units == 0) return 0;
  if (GetACP() == CP_UTF8) {
    if (exact != nullptr) {
      *exact = true;
      for (int at = 0; at < units; at += CharacterUnits(text, at))
        if ((IsHighSurrogate(text[at]) && CharacterUnits(text, at) == 1) || IsLowSurrogate(text[at])) *exact = false;
    }
    return WideCharToMultiByte(CP_ACP, 0, text, units, nullptr, 0, nullptr, nullptr);
  }
  BOOL usedDefault = FALSE;
  const int bytes = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text, units, nullptr, 0, nullptr, &usedDefault);
  if (exact != nullptr) *exact = usedDefault == FALSE;
  return bytes;
}

int Length(const WCHAR* text) {
  int length = 0;
  while (text[length] != 0) ++length;
  return length;
}

}  // namespace

void NameText(const char* name, WCHAR (&text)[NAME_TEXT_SIZE]) {
  char bytes[DEFINITION_NAME_MAX + 1];
  const int length = static_cast<int>(CopyTextField(name, DEFINITION_NAME_MAX, bytes));
  const int units = length == 0 ? 0 : MultiByteToWideChar(CP_ACP, 0, bytes, length, text, NAME_TEXT_SIZE - 1);
  text[units] = 0;
}

void FitNameText(const WCHAR* text, WCHAR (&fitted)[NAME_TEXT_SIZE]) {
  WCHAR line[NAME_TEXT_SIZE];
  int length = 0;
  for (int at = 0; at < NAME_TEXT_SIZE - 1 && text[at] != 0; ++at)
    if (!IsControl(text[at])) line[length++] = text[at];
  line[length] = 0;
  // Whole characters while the file's bytes stay within the record's.
  int end = 0;
  while (end < length) {
    const int next = end + CharacterUnits(line, end);
    if (AnsiBytes(line, next, nullptr) > DEFINITION_NAME_MAX) break;
    end = next;
  }
  // The reads trim blanks around a value and one pair of enclosing quotes: what would go is
  // left out now, the closing quote of a pair (its opening one then stays as text).
  int begin = 0;
  while (begin < end && IsBlank(line[begin])) ++begin;
  for (;;) {
    while (end > begin && IsBlank(line[end - 1])) --end;
    if (end - begin < 2 || !IsQuote(line[begin]) || line[end - 1] != line[begin]) break;
    --end;
  }
  for (int k = begin; k < end; ++k) fitted[k - begin] = line[k];
  fitted[end - begin] = 0;
}

void NameBytes(const WCHAR* text, char (&name)[DEFINITION_NAME_MAX + 1]) {
  const int units = Length(text);
  const int bytes = units == 0 ? 0 : WideCharToMultiByte(CP_ACP, 0, text, units, name, DEFINITION_NAME_MAX, nullptr, nullptr);
  name[bytes] = '\0';
}

TypedName CheckTypedName(const WCHAR* typed) {
  TypedName result{TypedName::Keepable, {0, 0, 0}, 0};
  const int units = Length(typed);
  for (int at = 0; at < units; at += CharacterUnits(typed, at)) {
    bool exact = true;
    AnsiBytes(typed + at, CharacterUnits(typed, at), &exact);
    if (!exact) {
      result.verdict = TypedName::Unkeepable;
      result.character[0] = typed[at];
      if (CharacterUnits(typed, at) == 2) result.character[1] = typed[at + 1];
      return result;
    }
  }
  result.bytes = AnsiBytes(typed, units, nullptr);
  if (result.bytes > DEFINITION_NAME_MAX) result.verdict = TypedName::TooLong;
  return result;
}
