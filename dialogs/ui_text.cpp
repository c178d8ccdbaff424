#include "dialogs/ui_text.h"

namespace {

// Strings are stored sixteen to a block: block id / 16 + 1 holds string id at position id % 16,
// each a length and that many UTF-16 units, with no terminator.
constexpr UINT STRINGS_PER_BLOCK = 16;

HINSTANCE g_textModule;
LANGID g_uiLanguage = JAPANESE_UI;

// The resource of this type and name in the chosen language, with its size.
const void* FindUiResource(LPCSTR type, UINT name, DWORD* size) {
  HRSRC found = FindResourceExW(g_textModule, reinterpret_cast<LPCWSTR>(type), MAKEINTRESOURCEW(name), g_uiLanguage);
  if (found == nullptr) return nullptr;
  HGLOBAL loaded = LoadResource(g_textModule, found);
  if (loaded == nullptr) return nullptr;
  if (size != nullptr) *size = SizeofResource(g_textModule, found);
  return LockResource(loaded);
}

bool IsDigit(WCHAR c) { return c >= '1' && c <= '9'; }

}  // namespace

LANGID UiLanguageFor(const WCHAR* setting, LANGID userLanguage) {
  const auto is = [setting](const char* code) {
    return setting != nullptr && setting[0] == code[0] && setting[1] == code[1] && setting[2] == 0;
  };
  if (is("ja")) return JAPANESE_UI;
  if (is("en")) return ENGLISH_UI;
  return PRIMARYLANGID(userLanguage) == LANG_JAPANESE ? JAPANESE_UI : ENGLISH_UI;
}

void UseUiLanguage(HINSTANCE instance, LANGID language) {
  g_textModule = instance;
  g_uiLanguage = language;
}

LANGID UiLanguage() { return g_uiLanguage; }

UiText LoadUiText(UINT id) {
  UiText result{};
  DWORD size = 0;
  const auto* block = static_cast<const WORD*>(FindUiResource(RT_STRING, id / STRINGS_PER_BLOCK + 1, &size));
  if (block == nullptr) return result;
  const DWORD units = size / sizeof(WORD);
  DWORD at = 0;
  for (UINT position = 0; position < id % STRINGS_PER_BLOCK && at < units; ++position) at += 1 + block[at];
  if (at >= units) return result;
  DWORD length = block[at];
  if (length > units - at - 1) length = units - at - 1;
  if (length >= UI_TEXT_SIZE) length = UI_TEXT_SIZE - 1;
  for (DWORD k = 0; k < length; ++k) result.text[k] = static_cast<WCHAR>(block[at + 1 + k]);
  return result;
}

UiText FormatUiText(UINT id, std::initializer_list<const WCHAR*> inserts) {
  const UiText format = LoadUiText(id);
  UiText result{};
  int out = 0;
  const auto put = [&](WCHAR c) {
    if (out < UI_TEXT_SIZE - 1) result.text[out++] = c;
  };
  for (int at = 0; format.text[at] != 0; ++at) {
    const WCHAR c = format.text[at];
    if (c == '%' && IsDigit(format.text[at + 1])) {
      const std::size_t k = static_cast<std::size_t>(format.text[++at] - '1');
      if (k < inserts.size() && inserts.begin()[k] != nullptr)
        for (const WCHAR* p = inserts.begin()[k]; *p != 0; ++p) put(*p);
    } else {
      put(c);
    }
  }
  result.text[out] = 0;
  return result;
}

NumberText DecimalText(long value) {
  NumberText result{};
  WCHAR digits[12];
  int count = 0;
  unsigned long magnitude = value < 0 ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  do {
    digits[count++] = static_cast<WCHAR>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0 && count < 11);
  int out = 0;
  if (value < 0) result.text[out++] = '-';
  while (count > 0 && out < 11) result.text[out++] = digits[--count];
  result.text[out] = 0;
  return result;
}

INT_PTR RunUiDialog(int templateId, HWND owner, DLGPROC procedure, LPARAM parameter) {
  const void* dialog = FindUiResource(RT_DIALOG, static_cast<UINT>(templateId), nullptr);
  if (dialog == nullptr) return -1;
  return DialogBoxIndirectParamW(g_textModule, static_cast<LPCDLGTEMPLATEW>(dialog), owner, procedure, parameter);
}
