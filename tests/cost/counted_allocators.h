// The allocation functions that the copies of the product's libraries call instead of the real
// ones: each counts, then allocates as the real one does.
#pragma once

namespace cost {

// Allocations made by product code since the program started.
long ProductAllocations();

}  // namespace cost
