#include "counted_allocators.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {
long g_allocations = 0;
}  // namespace

namespace cost {
long ProductAllocations() { return g_allocations; }
}  // namespace cost

extern "C" {
void* tavix_counted_malloc(std::size_t size) { return ++g_allocations, std::malloc(size); }
void* tavix_counted_calloc(std::size_t count, std::size_t size) { return ++g_allocations, std::calloc(count, size); }
void* tavix_counted_realloc(void* block, std::size_t size) { return ++g_allocations, std::realloc(block, size); }
char* tavix_counted_strdup(const char* text) { return ++g_allocations, strdup(text); }
char* tavix_counted_strndup(const char* text, std::size_t size) { return ++g_allocations, strndup(text, size); }
void* tavix_counted_aligned_alloc(std::size_t alignment, std::size_t size) {
  return ++g_allocations, std::aligned_alloc(alignment, size);
}
int tavix_counted_posix_memalign(void** block, std::size_t alignment, std::size_t size) {
  return ++g_allocations, posix_memalign(block, alignment, size);
}
void* tavix_counted__Znwm(std::size_t size) { return ++g_allocations, ::operator new(size); }
void* tavix_counted__Znam(std::size_t size) { return ++g_allocations, ::operator new[](size); }
void* tavix_counted__ZnwmRKSt9nothrow_t(std::size_t size, const std::nothrow_t& tag) {
  return ++g_allocations, ::operator new(size, tag);
}
void* tavix_counted__ZnamRKSt9nothrow_t(std::size_t size, const std::nothrow_t& tag) {
  return ++g_allocations, ::operator new[](size, tag);
}
void* tavix_counted__ZnwmSt11align_val_t(std::size_t size, std::align_val_t alignment) {
  return ++g_allocations, ::operator new(size, alignment);
}
void* tavix_counted__ZnamSt11align_val_t(std::size_t size, std::align_val_t alignment) {
  return ++g_allocations, ::operator new[](size, alignment);
}
}
