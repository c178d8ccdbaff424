// Every setting of the settings file, one row each in the order the file is written, with what
// the loader, the saver, the hook's sanity checks and the settings dialog need of it. The tests,
// the fuzzers and the Wine suite (through the file tests/wine/CMakeLists.txt writes) take their
// masks, keys and controls from these rows too, so that a new setting is a row and its behaviour.
#pragma once
#include <cstddef>
#include <iterator>

#include "settings/setting_controls.h"
#include "settings/shared_settings.h"

// What a setting's control waits for, besides the dialog's mode, before it is enabled. The
// virtual wheel's settings act only while a button holds it; a common flag that needs it is one
// of those buttons, shown as a radio button of the group under the virtual wheel's box.
enum class Needs { NOTHING, VIRTUAL_WHEEL };

struct FlagSetting {
  const char* key;
  DWORD bit;
  int byDefault;
  int control;
  Needs needs;
};

// How the settings dialog words a number's choices.
enum class ChoiceText {
  NUMBER,
  // A share of the system's notch, WHEEL_DELTA, whose entry shows the IDS_STANDARD string.
  PERCENT_OF_NOTCH,
};

// The entries of a number's list: `count` values from `first` in steps of `step`.
struct Choices {
  LONG first;
  LONG step;
  int count;
  ChoiceText text;
};

// A number is kept in its definition's record (`field`), or, added after the record's first
// layout, in an array of the record's tail (`tail`, `field` null).
struct NumberSetting {
  const char* key;
  LONG KeyDefinition::*field;
  LONG byDefault;
  bool ranged;
  LONG min;
  LONG max;
  int control;
  Choices choices;
  LONG (RecordTail::*tail)[MAX_DEFINITIONS] = nullptr;
};

constexpr char COMMON_SECTION[] = "COMMON";
constexpr char APPENTRY_SECTION[] = "APPENTRY";
constexpr char NAME_KEY[] = "Name";
// The user interface's language, which only the user writes: Tavix reads it at start-up.
constexpr char LANGUAGE_KEY[] = "Language";

constexpr FlagSetting COMMON_FLAG_SETTINGS[] = {
    {"XSwap", CF_XSWAP, 0, IDC_XSWAP, Needs::NOTHING},
    {"WheelExt", CF_WHEELEXT, 0, IDC_WHEELEXT, Needs::NOTHING},
    {"5BtnExX1", CF_5BTNEXX1, 0, IDC_BTN4, Needs::VIRTUAL_WHEEL},
    {"5BtnExX2", CF_5BTNEXX2, 0, IDC_BTN5, Needs::VIRTUAL_WHEEL},
    // Quiet while the foreground window fills its monitor, over that monitor.
    {"FullScreenQuiet", CF_FULLSCREENQUIET, 0, IDC_FULLSCREENQUIET, Needs::NOTHING},
};

constexpr FlagSetting DEFINITION_FLAG_SETTINGS[] = {
    {"ReverseV", DF_REVERSEV, 0, IDC_REVERSEV, Needs::NOTHING},
    {"ReverseH", DF_REVERSEH, 0, IDC_REVERSEH, Needs::NOTHING},
    {"HWheel", DF_HWHEEL, 1, IDC_HWHEEL, Needs::VIRTUAL_WHEEL},
    {"VScroll", DF_VSCROLL, 0, IDC_VSCROLL, Needs::NOTHING},
    {"HScroll", DF_HSCROLL, 1, IDC_HSCROLL, Needs::NOTHING},
    // With Shift held, a real vertical turn goes as a horizontal one.
    {"ShiftH", DF_SHIFTH, 0, IDC_SHIFTH, Needs::NOTHING},
    // Each posted notch as a short glide of finer deltas.
    {"Smooth", DF_SMOOTH, 0, IDC_SMOOTH, Needs::NOTHING},
};

constexpr NumberSetting NOTCH_PIX_SETTING = {
    "NotchPix", &KeyDefinition::NotchPix, 4, true, 1, 100, IDC_NOTCHPIX, {1, 1, 100, ChoiceText::NUMBER}};
// The list offers 25% to 300% of a notch.
constexpr NumberSetting WHEEL_DELTA_SETTING = {
    "WheelDelta", &KeyDefinition::WheelDelta, 120, false, 0, 0, IDC_WHEELDELTA, {30, 30, 12, ChoiceText::PERCENT_OF_NOTCH}};
// The list holds the counts; the two fixed modes below have radio buttons of their own.
constexpr NumberSetting NOTCH_CNT_SETTING = {
    "NotchCnt", &KeyDefinition::NotchCnt, 6, true, -1, 30, IDC_NOTCHCNT, {1, 1, 30, ChoiceText::NUMBER}};
// NotchCnt's two fixed modes; a count from 1 up switches the axis after that many notches.
constexpr LONG NOTCH_CNT_FIRST_ONLY = -1;
constexpr LONG NOTCH_CNT_BOTH = 0;

// Each notch of the real wheel counts this many times; the virtual wheel has its own notch size.
constexpr NumberSetting SPEED_SETTING = {
    "Speed", nullptr, 1, true, 1, 10, IDC_SPEED, {1, 1, 10, ChoiceText::NUMBER}, &RecordTail::Speed};

constexpr NumberSetting DEFINITION_NUMBER_SETTINGS[] = {NOTCH_PIX_SETTING, WHEEL_DELTA_SETTING, NOTCH_CNT_SETTING,
                                                         SPEED_SETTING};

// A value outside the setting's range reads as its default.
constexpr LONG Sanitized(const NumberSetting& setting, LONG value) {
  return setting.ranged && (value < setting.min || value > setting.max) ? setting.byDefault : value;
}

// Definition `index`'s value of the number, wherever the record keeps it.
constexpr LONG& NumberOf(const NumberSetting& setting, KeyDefinition* definitions, RecordTail& tail, int index) {
  return setting.field != nullptr ? definitions[index].*setting.field : (tail.*setting.tail)[index];
}
constexpr LONG NumberOf(const NumberSetting& setting, const KeyDefinition* definitions, const RecordTail& tail,
                        int index) {
  return setting.field != nullptr ? definitions[index].*setting.field : (tail.*setting.tail)[index];
}

// Every value of the tail at its default, as a record without one has them.
constexpr RecordTail DefaultTail() {
  RecordTail tail{};
  for (const NumberSetting& number : DEFINITION_NUMBER_SETTINGS)
    if (number.tail != nullptr)
      for (LONG& value : tail.*number.tail) value = number.byDefault;
  return tail;
}

// The bits of the rows, or of those whose needs are `needs`.
template <std::size_t N>
constexpr DWORD FlagBits(const FlagSetting (&flags)[N]) {
  DWORD bits = 0;
  for (const FlagSetting& flag : flags) bits |= flag.bit;
  return bits;
}

template <std::size_t N>
constexpr DWORD FlagBits(const FlagSetting (&flags)[N], Needs needs) {
  DWORD bits = 0;
  for (const FlagSetting& flag : flags)
    if (flag.needs == needs) bits |= flag.bit;
  return bits;
}

// The buttons that can hold the virtual wheel; the loader keeps at most one of them.
constexpr DWORD VIRTUAL_WHEEL_TRIGGERS = FlagBits(COMMON_FLAG_SETTINGS, Needs::VIRTUAL_WHEEL);

// The value of a number's list entry at `position`.
constexpr LONG ChoiceValue(const Choices& choices, int position) { return choices.first + choices.step * position; }

// The position of `value` in a number's list, the entry below it for a value between two; outside
// 0..count-1 when the list has none. Worked out wider than the field: the record may hold any value.
constexpr long long ChoicePosition(const Choices& choices, LONG value) {
  const long long offset = static_cast<long long>(value) - choices.first;
  return offset / choices.step - (offset % choices.step < 0 ? 1 : 0);
}

namespace setting_table_checks {

constexpr bool SameKey(const char* a, const char* b) {
  // The profile functions find keys whatever their case.
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (; *a != '\0' && lower(*a) == lower(*b); ++a, ++b) {
  }
  return lower(*a) == lower(*b);
}

template <std::size_t N>
constexpr bool FlagsAreSound(const FlagSetting (&flags)[N]) {
  DWORD seen = 0;
  for (std::size_t i = 0; i < N; ++i) {
    const DWORD bit = flags[i].bit;
    if (bit == 0 || (bit & (bit - 1)) != 0 || (seen & bit) != 0) return false;
    if (flags[i].byDefault != 0 && flags[i].byDefault != 1) return false;
    if (SameKey(flags[i].key, NAME_KEY)) return false;
    for (std::size_t j = 0; j < i; ++j)
      if (SameKey(flags[i].key, flags[j].key) || flags[i].control == flags[j].control) return false;
    seen |= bit;
  }
  return true;
}

// Every list entry within the range, the default among them, and no key or control twice.
constexpr bool NumbersAreSound() {
  constexpr std::size_t N = std::size(DEFINITION_NUMBER_SETTINGS);
  for (std::size_t i = 0; i < N; ++i) {
    const NumberSetting& number = DEFINITION_NUMBER_SETTINGS[i];
    const Choices& c = number.choices;
    if ((number.field == nullptr) == (number.tail == nullptr)) return false;
    if (c.step <= 0 || c.count <= 0) return false;
    if (number.ranged && (c.first < number.min || ChoiceValue(c, c.count - 1) > number.max)) return false;
    const long long at = ChoicePosition(c, number.byDefault);
    if (at < 0 || at >= c.count || ChoiceValue(c, static_cast<int>(at)) != number.byDefault) return false;
    for (const FlagSetting& flag : DEFINITION_FLAG_SETTINGS)
      if (SameKey(number.key, flag.key) || number.control == flag.control) return false;
    for (std::size_t j = 0; j < i; ++j)
      if (SameKey(number.key, DEFINITION_NUMBER_SETTINGS[j].key) || number.control == DEFINITION_NUMBER_SETTINGS[j].control)
        return false;
    if (SameKey(number.key, NAME_KEY)) return false;
  }
  return true;
}

static_assert(FlagsAreSound(COMMON_FLAG_SETTINGS) && FlagsAreSound(DEFINITION_FLAG_SETTINGS));
static_assert(NumbersAreSound());

}  // namespace setting_table_checks
