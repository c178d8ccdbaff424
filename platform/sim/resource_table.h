// The module's resources as the sim holds them: read from the .res file that windres compiles
// from resources/tavix.rc, the same script that is linked into Tavix.exe. Not for product code.
#pragma once
#include <tavix_platform.h>

#include <optional>
#include <string>
#include <vector>

namespace sim::detail {

// A resource type or name as the .res file stores it: a 16-bit ordinal or a string. The sim
// keeps strings upper-case ASCII, as the system compares them without regard to case.
struct ResourceId {
  bool isOrdinal = true;
  WORD ordinal = 0;
  std::string text;
  bool operator==(const ResourceId&) const = default;
};

// How the API names a resource: MAKEINTRESOURCEA(id), "#id" or a string.
ResourceId ToResourceId(LPCSTR name);

struct Resource {
  ResourceId type;
  ResourceId name;
  WORD language = 0;
  std::vector<BYTE> data;
};

// Parses the bytes of a .res file: a sequence of entries, each a RESOURCEHEADER (DataSize,
// HeaderSize, TYPE, NAME, DWORD-aligned, then DataVersion, MemoryFlags, LanguageId, Version,
// Characteristics) followed by DataSize bytes of data, the next entry DWORD-aligned. The empty
// entry windres writes first (DataSize 0, type 0) is skipped. nullopt when the file is cut
// short or a size points past its end.
std::optional<std::vector<Resource>> ParseResFile(const std::vector<BYTE>& bytes);

// Our module's resources, read once from the compiled script. A missing or malformed file is a
// broken build: the sim says so on stderr and aborts.
const std::vector<Resource>& ModuleResources();

// The data of the resource of this type and name (each as the API takes them) in `table`: in
// the user's UI language, else the first of any language; null when there is none.
const std::vector<BYTE>* FindResourceData(const std::vector<Resource>& table, LPCSTR type,
                                          LPCSTR name);
// The same in our module's resources.
const std::vector<BYTE>* FindModuleResource(LPCSTR type, LPCSTR name);

// One image of an icon group (RT_GROUP_ICON data: a GRPICONDIR and its 14-byte entries).
struct IconGroupEntry {
  int width = 0;   // 0 in the entry means 256
  int height = 0;
  int colorCount = 0;
  int planes = 0;
  int bitCount = 0;
  DWORD bytes = 0;
  WORD iconId = 0;  // the RT_ICON resource that holds the image
};
// nullopt when the data is not a group of icons (type 1) or is cut short.
std::optional<std::vector<IconGroupEntry>> ParseIconGroup(const std::vector<BYTE>& data);

// For the dialog manager: the template of dialog `name` (MAKEINTRESOURCEA(IDD_...) or a string)
// exactly as windres stored it, a DLGTEMPLATE or, for DIALOGEX scripts, a DLGTEMPLATEEX
// (which starts with the WORDs 1, 0xFFFF). Null when the module has no such dialog, which is
// when DialogBoxParamA fails.
const std::vector<BYTE>* FindDialogTemplate(LPCSTR name);
// The resource of our module whose data LockResource gave at `data`; null for any other memory.
const std::vector<BYTE>* ModuleResourceAt(const void* data);
// The data of our module's resource of this type and name in exactly this language.
const std::vector<BYTE>* FindModuleResourceIn(LPCSTR type, LPCSTR name, WORD language);

}  // namespace sim::detail
