// Every key of the settings file with its bit or default and range, in the order it is written.
// The loader, the saver, the hook's sanity checks and the dialogs all read this one table.
#pragma once
#include "settings/shared_settings.h"

struct FlagSetting {
  const char* key;
  DWORD bit;
  int byDefault;
};

struct NumberSetting {
  const char* key;
  LONG KeyDefinition::*field;
  LONG byDefault;
  bool ranged;
  LONG min;
  LONG max;
};

constexpr char COMMON_SECTION[] = "COMMON";
constexpr char APPENTRY_SECTION[] = "APPENTRY";
constexpr char NAME_KEY[] = "Name";

constexpr FlagSetting COMMON_FLAG_SETTINGS[] = {
    {"XSwap", CF_XSWAP, 0},
    {"WheelExt", CF_WHEELEXT, 0},
    {"5BtnExX1", CF_5BTNEXX1, 0},
    {"5BtnExX2", CF_5BTNEXX2, 0},
};

constexpr FlagSetting DEFINITION_FLAG_SETTINGS[] = {
    {"ReverseV", DF_REVERSEV, 0},
    {"ReverseH", DF_REVERSEH, 0},
    {"HWheel", DF_HWHEEL, 1},
    {"VScroll", DF_VSCROLL, 0},
    {"HScroll", DF_HSCROLL, 1},
};

constexpr NumberSetting NOTCH_PIX_SETTING = {"NotchPix", &KeyDefinition::NotchPix, 4, true, 1, 100};
constexpr NumberSetting WHEEL_DELTA_SETTING = {"WheelDelta", &KeyDefinition::WheelDelta, 120, false, 0, 0};
constexpr NumberSetting NOTCH_CNT_SETTING = {"NotchCnt", &KeyDefinition::NotchCnt, 6, true, -1, 30};
// NotchCnt's two fixed modes; a count from 1 up switches the axis after that many notches.
constexpr LONG NOTCH_CNT_FIRST_ONLY = -1;
constexpr LONG NOTCH_CNT_BOTH = 0;

constexpr NumberSetting DEFINITION_NUMBER_SETTINGS[] = {NOTCH_PIX_SETTING, WHEEL_DELTA_SETTING, NOTCH_CNT_SETTING};

// A value outside the setting's range reads as its default.
constexpr LONG Sanitized(const NumberSetting& setting, LONG value) {
  return setting.ranged && (value < setting.min || value > setting.max) ? setting.byDefault : value;
}
