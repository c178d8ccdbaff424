// What the loaders guarantee of the record, as the fuzz drivers check it.
#pragma once
#include <string>

#include "settings/shared_settings.h"

namespace fuzz {

// Empty for a record within the loader's ranges, else what is out of them. Names must read back
// as they are: terminated within their limit, no blanks around them, no pair of enclosing quotes,
// whole double-byte characters.
std::string RecordFault(const SharedSettings& s);

}  // namespace fuzz
