// One line per fact: its name, a space, and what was observed. Both builds print the same
// names, so that the two outputs compare line by line.
#pragma once

void Fact(const char* name, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Bytes as lower-case hex digits, for text whose code page matters.
const char* Hex(const char* bytes);
