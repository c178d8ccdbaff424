// Running the whole program in the sim: WinMain on the test's thread, driven by scripted steps.
#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "scene.h"

namespace shell_test {

// The settings file beside the sim's executable.
constexpr char INI_PATH[] = "C:\\Program Files\\Tavix\\Tavix.INI";

class ShellTest : public scene::SimTest {};

HINSTANCE Instance();
// Runs the program to its end; the steps scripted before decide what happens meanwhile.
int RunTavix();
// The running program's main window, found as a second instance would find it.
HWND MainWindow();
// Asks the running program to end, as another program would.
void CloseTavix();
// Scripts the two steps of choosing `command` from the tray menu, as the user opens a dialog.
void ChooseFromTrayMenu(UINT command);
// The dialog open, checked to be owned by the main window and to be the one the shell noted.
HWND OpenDialog();

// The tray menu as SetupMenu builds it, with these checks, in Japanese or English, and below it
// what is left of the standard window menu: its separator and the close command.
std::vector<sim::MenuItemInfo> TableMenu(bool paused, bool startsWithWindows, bool english = false);

// The icon group an icon handle was loaded from (0 for none).
int GroupOf(HICON icon);
// The icon as the notification area shows it: its picture's group and its tip; a negative group
// counts the icons when there is not one.
struct ShownIcon {
  int group;
  std::u16string tip;
  bool operator==(const ShownIcon&) const = default;
};
void PrintTo(const ShownIcon& shown, std::ostream* out);
ShownIcon Icon();
// The Shell_NotifyIcon requests with this message, in order.
std::vector<sim::TrayRequest> Requests(DWORD message);
std::u16string TextOf(HWND window);

}  // namespace shell_test

namespace sim {
// So that a menu that differs prints its items.
void PrintTo(const MenuItemInfo& item, std::ostream* out);
}  // namespace sim
