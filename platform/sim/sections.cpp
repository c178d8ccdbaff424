// Named sections: memfd-backed, so that every view is a distinct mapping of the same bytes.
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

#include "world.h"

using namespace sim::detail;

namespace {

constexpr SIZE_T PAGE = 4096;

std::shared_ptr<Section> FindSection(const char* name) {
  if (name == nullptr || *name == '\0') return nullptr;
  for (auto& [value, handle] : world().handles)
    if (handle.section && handle.section->fd >= 0 && handle.section->name == name) return handle.section;
  for (View& view : world().views)
    if (view.section->fd >= 0 && view.section->name == name) return view.section;
  return nullptr;
}

}  // namespace

HANDLE CreateFileMappingA(HANDLE file, LPSECURITY_ATTRIBUTES, DWORD protect, DWORD maximumSizeHigh,
                          DWORD maximumSizeLow, LPCSTR name) {
  if (ShouldFail("CreateFileMappingA")) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  if (file != INVALID_HANDLE_VALUE || protect != PAGE_READWRITE) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (std::shared_ptr<Section> existing = FindSection(name)) {
    ++existing->handles;
    HANDLE h = NewHandle({HandleKind::Section, existing, 0, FILE_MAP_READ | FILE_MAP_WRITE});
    SetLastError(ERROR_ALREADY_EXISTS);
    return h;
  }
  const std::uint64_t size = (std::uint64_t{maximumSizeHigh} << 32) | maximumSizeLow;
  if (size == 0 || size > (1u << 30)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto section = std::make_shared<Section>();
  section->name = name ? name : "";
  section->size = static_cast<SIZE_T>(size);
  section->fd = memfd_create("tavix-sim-section", 0);
  if (section->fd < 0 || ftruncate(section->fd, static_cast<off_t>((size + PAGE - 1) / PAGE * PAGE)) != 0) {
    if (section->fd >= 0) close(section->fd);
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  section->handles = 1;
  SetLastError(ERROR_SUCCESS);
  return NewHandle({HandleKind::Section, section, 0, FILE_MAP_READ | FILE_MAP_WRITE});
}

HANDLE OpenFileMappingA(DWORD desiredAccess, BOOL, LPCSTR name) {
  std::shared_ptr<Section> section = FindSection(name);
  if (ShouldFail("OpenFileMappingA") || !section) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  ++section->handles;
  SetLastError(ERROR_SUCCESS);
  return NewHandle({HandleKind::Section, section, 0, desiredAccess});
}

LPVOID MapViewOfFile(HANDLE mapping, DWORD desiredAccess, DWORD offsetHigh, DWORD offsetLow, SIZE_T bytes) {
  Handle* handle = FindHandle(mapping);
  if (ShouldFail("MapViewOfFile") || handle == nullptr || !handle->section) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  const bool wantsWrite = (desiredAccess & FILE_MAP_WRITE) != 0;
  if ((wantsWrite && !(handle->access & FILE_MAP_WRITE)) || offsetHigh != 0 || offsetLow % 65536 != 0 ||
      offsetLow >= handle->section->size || bytes > handle->section->size - offsetLow) {
    SetLastError(wantsWrite ? ERROR_ACCESS_DENIED : ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const SIZE_T length = bytes == 0 ? handle->section->size - offsetLow : bytes;
  const SIZE_T mapped = (length + PAGE - 1) / PAGE * PAGE;
  void* base = mmap(nullptr, mapped, PROT_READ | (wantsWrite ? PROT_WRITE : 0), MAP_SHARED,
                    handle->section->fd, offsetLow);
  if (base == MAP_FAILED) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  ++handle->section->views;
  world().views.push_back({handle->section, base, mapped});
  return base;
}

BOOL UnmapViewOfFile(LPCVOID base) {
  Trace("UnmapViewOfFile");
  auto& views = world().views;
  for (auto it = views.begin(); it != views.end(); ++it) {
    if (it->base != base) continue;
    munmap(it->base, it->mapped);
    std::shared_ptr<Section> section = it->section;
    views.erase(it);
    --section->views;
    ReleaseSection(section);
    return TRUE;
  }
  SetLastError(487);  // ERROR_INVALID_ADDRESS
  return FALSE;
}

SIZE_T VirtualQuery(LPCVOID address, PMEMORY_BASIC_INFORMATION buffer, SIZE_T length) {
  Trace("VirtualQuery");
  if (buffer == nullptr || length < sizeof(MEMORY_BASIC_INFORMATION)) return 0;
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  for (const View& view : world().views) {
    const auto base = reinterpret_cast<std::uintptr_t>(view.base);
    if (at < base || at >= base + view.mapped) continue;
    const std::uintptr_t page = at / PAGE * PAGE;
    std::memset(buffer, 0, sizeof *buffer);
    buffer->BaseAddress = reinterpret_cast<PVOID>(page);
    buffer->AllocationBase = view.base;
    buffer->AllocationProtect = PAGE_READWRITE;
    buffer->RegionSize = base + view.mapped - page;
    buffer->State = MEM_COMMIT;
    buffer->Protect = PAGE_READWRITE;
    buffer->Type = MEM_MAPPED;
    return sizeof *buffer;
  }
  return 0;
}
