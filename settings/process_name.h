// The name a process goes by in the application table: its executable's base file name, upper case.
#pragma once
#include "platform/win.h"

enum class ProcessNameRead {
  Refused,  // the process can't be opened to read its modules (elevated, or another user's)
  Unnamed,  // opened, but it gives no name
  Named,
};

// Reads the name into `name` (`size` bytes): terminated and upper-cased with CharUpperA when Named,
// empty when Unnamed, untouched when Refused. The name comes from the process's first module or,
// where its module list is out of reach (a 64-bit process read from a 32-bit build), from the full
// path of its image. A name longer than the buffer is cut to fit; a buffer of no size is left
// alone and the process counts as Unnamed.
ProcessNameRead ReadProcessName(DWORD processId, char* name, int size);
