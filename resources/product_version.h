// The release number, in the two forms the version resource and the archive carry it.
#pragma once

#define TAVIX_VERSION_NUMBERS 1, 0, 0, 0
#define TAVIX_VERSION_TEXT "1.00"
