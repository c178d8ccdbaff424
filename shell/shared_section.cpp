#include "shell/shared_section.h"

#include "shell/program_state.h"

bool OpenSharedSection(HWND mainWnd) {
  g_hSection = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, SHARED_SECTION_SIZE,
                                  SHARED_SECTION_NAME);
  if (g_hSection == nullptr) return false;
  // The record's size rather than the whole section: a section of this name that someone else
  // made shorter than the record then fails to map, which a view rounded up to pages would hide.
  g_shared = static_cast<SharedSettings*>(MapViewOfFile(g_hSection, FILE_MAP_WRITE, 0, 0, sizeof(SharedSettings)));
  if (g_shared == nullptr) {
    CloseSharedSection();
    return false;
  }
  StoreMainWnd(*g_shared, mainWnd);
  return true;
}

void CloseSharedSection() {
  if (g_shared != nullptr) UnmapViewOfFile(g_shared);
  if (g_hSection != nullptr) CloseHandle(g_hSection);
  g_shared = nullptr;
  g_hSection = nullptr;
}
