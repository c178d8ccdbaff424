// The version line: the menu's disabled item, the window title once resident, and the tray tip.
#pragma once

constexpr char VERSION_TEXT[] = "Tavix Ver 1.00";
// The tray tip while Tavix is paused.
constexpr char PAUSED_TIP[] = "Tavix Ver 1.00（一時停止中）";
// The tray tip while a full-screen program keeps Tavix quiet, and the user has not paused it.
constexpr char QUIET_TIP[] = "Tavix Ver 1.00（全画面のため停止中）";
