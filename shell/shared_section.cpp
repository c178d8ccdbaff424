#include "shell/shared_section.h"

#include <cstring>

#include "settings/setting_table.h"
#include "shell/program_state.h"

namespace {

// Whether the section has the record's tail: one another program made at the first layout's size has not.
bool g_sectionTail;

SharedSettings* MapRecord(DWORD bytes) {
  return static_cast<SharedSettings*>(MapViewOfFile(g_hSection, FILE_MAP_WRITE, 0, 0, bytes));
}

}  // namespace

bool OpenSharedSection(HWND mainWnd) {
  g_hSection = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, SHARED_SECTION_SIZE,
                                  SHARED_SECTION_NAME);
  if (g_hSection == nullptr) return false;
  // The record's size rather than the whole section: a section of this name that someone else
  // made shorter than the record then fails to map, which a view rounded up to pages would hide.
  // One of the first layout's size is shared without the tail.
  g_shared = MapRecord(sizeof(SharedSettings));
  g_sectionTail = g_shared != nullptr;
  if (g_shared == nullptr) g_shared = MapRecord(SHARED_RECORD_FIRST_SIZE);
  if (g_shared == nullptr) {
    CloseSharedSection();
    return false;
  }
  StoreMainWnd(*g_shared, mainWnd);
  return true;
}

RecordTail TailInForce() {
  return g_sectionTail ? g_shared->Tail : DefaultTail();
}

DWORD LoadSettingsIntoSection(const WCHAR* path) {
  DWORD keptNames = 0;
  if (g_sectionTail) {
    keptNames = LoadDefinitions(*g_shared, path);
  } else {
    // Loaded whole, put in but for the tail, which is not there.
    static SharedSettings loaded;
    keptNames = LoadDefinitions(loaded, path);
    g_shared->CommonFlags = loaded.CommonFlags;
    std::memcpy(g_shared->Defs, loaded.Defs, sizeof g_shared->Defs);
  }
  LoadAppEntries(*g_shared, path);
  return keptNames;
}

void PutTailInForce(const RecordTail& tail) {
  if (g_sectionTail) g_shared->Tail = tail;
}

void CloseSharedSection() {
  if (g_shared != nullptr) UnmapViewOfFile(g_shared);
  if (g_hSection != nullptr) CloseHandle(g_hSection);
  g_shared = nullptr;
  g_hSection = nullptr;
  g_sectionTail = false;
}
