// Named sections as the shell creates them and the hook opens them for every event.
#include <cstring>

#include "cases.h"
#include "fact.h"
#include "platform/win.h"

namespace {

constexpr DWORD SECTION_SIZE = 17852;
constexpr char SECTION_NAME[] = "TAVIX_CONFORMANCE";

const char* Ok(bool ok) { return ok ? "ok" : "fail"; }

bool AllZero(const unsigned char* bytes, SIZE_T size) {
  for (SIZE_T i = 0; i < size; ++i)
    if (bytes[i] != 0) return false;
  return true;
}

}  // namespace

void SectionCases() {
  Fact("section.open_before_create", "%s", Ok(OpenFileMappingA(FILE_MAP_READ | FILE_MAP_WRITE, FALSE, SECTION_NAME) != nullptr));

  SetLastError(0);
  HANDLE created = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, SECTION_SIZE, SECTION_NAME);
  DWORD error = GetLastError();
  Fact("section.create", "%s error %lu", Ok(created != nullptr), static_cast<unsigned long>(error));
  auto* first = static_cast<unsigned char*>(MapViewOfFile(created, FILE_MAP_WRITE, 0, 0, 0));
  Fact("section.map_whole", "%s", Ok(first != nullptr));
  if (first == nullptr) return;
  Fact("section.new_reads_zero", "%s", AllZero(first, SECTION_SIZE) ? "zero" : "nonzero");
  MEMORY_BASIC_INFORMATION info{};
  const SIZE_T got = VirtualQuery(first, &info, sizeof info);
  Fact("section.virtual_query", "%s size %lu", Ok(got == sizeof info), static_cast<unsigned long>(info.RegionSize));
  Fact("section.view_rounded_up_reads_zero", "%s",
       AllZero(first + SECTION_SIZE, info.RegionSize > SECTION_SIZE ? info.RegionSize - SECTION_SIZE : 0) ? "zero" : "nonzero");

  SetLastError(0);
  HANDLE again = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, SECTION_SIZE, SECTION_NAME);
  error = GetLastError();
  Fact("section.create_existing", "%s error %lu", Ok(again != nullptr), static_cast<unsigned long>(error));
  CloseHandle(again);

  HANDLE opened = OpenFileMappingA(FILE_MAP_READ | FILE_MAP_WRITE, FALSE, SECTION_NAME);
  Fact("section.open_existing", "%s", Ok(opened != nullptr));
  auto* second = static_cast<unsigned char*>(MapViewOfFile(opened, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, 0));
  Fact("section.second_view_elsewhere", "%s", Ok(second != nullptr && second != first));
  if (second != nullptr) {
    first[16652] = 0x5a;
    second[SECTION_SIZE - 1] = 0xa5;
    Fact("section.views_share_bytes", "%02x %02x", second[16652], first[SECTION_SIZE - 1]);
    UnmapViewOfFile(second);
  }
  Fact("section.map_unaligned_offset", "%s", Ok(MapViewOfFile(opened, FILE_MAP_READ, 0, 4096, 0) != nullptr));
  CloseHandle(opened);

  HANDLE readOnly = OpenFileMappingA(FILE_MAP_READ, FALSE, SECTION_NAME);
  Fact("section.map_write_through_read_handle", "%s", Ok(MapViewOfFile(readOnly, FILE_MAP_WRITE, 0, 0, 0) != nullptr));
  CloseHandle(readOnly);

  // The view alone keeps the section alive; with the view gone too, the name is free again.
  CloseHandle(created);
  HANDLE whileMapped = OpenFileMappingA(FILE_MAP_READ, FALSE, SECTION_NAME);
  Fact("section.open_while_only_mapped", "%s", Ok(whileMapped != nullptr));
  CloseHandle(whileMapped);
  Fact("section.unmap", "%s", Ok(UnmapViewOfFile(first) != FALSE));
  Fact("section.unmap_again", "%s", Ok(UnmapViewOfFile(first) != FALSE));
  Fact("section.open_after_last_release", "%s", Ok(OpenFileMappingA(FILE_MAP_READ, FALSE, SECTION_NAME) != nullptr));

  SetLastError(0);
  const bool unknown = OpenFileMappingA(FILE_MAP_READ, FALSE, "TAVIX_NO_SUCH_SECTION") != nullptr;
  error = GetLastError();
  Fact("section.open_unknown_name", "%s error %lu", Ok(unknown), static_cast<unsigned long>(error));
  Fact("section.close_bogus_handle", "%s", Ok(CloseHandle(reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(0x7ff8))) != FALSE));
}
