// The user interface's language and its texts. Every text the user sees comes from the module's
// resources, which hold a Japanese and an English set of every string and dialog; the language
// is chosen once at start-up, and each resource is then found by that language's id
// (FindResourceExW), so that the loader's own fallback never picks a third.
#pragma once
#include <initializer_list>

#include "platform/win.h"

constexpr int UI_TEXT_SIZE = 1024;
struct UiText {
  WCHAR text[UI_TEXT_SIZE];
};

constexpr LANGID JAPANESE_UI = MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN);
constexpr LANGID ENGLISH_UI = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

// The language for a settings file's Language key: "ja" or "en" choose it; anything else, an
// empty value among them, leaves it to the user's UI language: Japanese for Japanese, English
// for every other.
LANGID UiLanguageFor(const WCHAR* setting, LANGID userLanguage);
// Makes `language` the one every text is shown in, from the resources of `instance`.
void UseUiLanguage(HINSTANCE instance, LANGID language);
LANGID UiLanguage();

// String `id` in the chosen language; empty when the module lacks it.
UiText LoadUiText(UINT id);
// String `id` with its inserts %1, %2, ... replaced by `inserts` in order, cut to the buffer.
UiText FormatUiText(UINT id, std::initializer_list<const WCHAR*> inserts);
// A number as decimal text.
struct NumberText {
  WCHAR text[12];
};
NumberText DecimalText(long value);

// Runs dialog `templateId` of the chosen language modally (DialogBoxIndirectParamW), so that it is
// a Unicode window; -1 when the module lacks it.
INT_PTR RunUiDialog(int templateId, HWND owner, DLGPROC procedure, LPARAM parameter);
