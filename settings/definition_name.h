// A definition's name in its three forms: the text the user types and sees (UTF-16), the
// settings file's value (text in the system's ANSI code page, as the profile functions write
// it), and the record's Name field (the same ANSI bytes, at most DEFINITION_NAME_MAX of them).
// Characters are taken whole in UTF-16, never split by a code page's lead bytes: code page
// 65001 has none that IsDBCSLeadByteEx could find.
#pragma once
#include "settings/shared_settings.h"

// UTF-16 units: more than the characters of DEFINITION_NAME_MAX bytes in any code page, and
// the terminator.
constexpr int NAME_TEXT_SIZE = DEFINITION_NAME_MAX + 1;

// The record's bytes as text.
void NameText(const char* name, WCHAR (&text)[NAME_TEXT_SIZE]);
// What the file keeps of `text` (at most NAME_TEXT_SIZE - 1 units read): control characters
// dropped, whole characters up to DEFINITION_NAME_MAX bytes in the ANSI code page, without the
// blanks around it and the enclosing quotes a read trims. What is in effect is then what a save
// writes and the next start reads.
void FitNameText(const WCHAR* text, WCHAR (&fitted)[NAME_TEXT_SIZE]);
// The record's bytes of a fitted text.
void NameBytes(const WCHAR* text, char (&name)[DEFINITION_NAME_MAX + 1]);

// Whether a typed name can be kept as it is: every character in the ANSI code page (else the
// file would keep a '?'), and no more than DEFINITION_NAME_MAX bytes in it.
struct TypedName {
  enum Verdict { Keepable, Unkeepable, TooLong } verdict;
  WCHAR character[3];  // Unkeepable: the first character the code page lacks
  int bytes;           // TooLong: the bytes the name takes
};
TypedName CheckTypedName(const WCHAR* typed);
