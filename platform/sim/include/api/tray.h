// Declared as the features that call this area arrive.
#pragma once
#include "types.h"
