// Driving the settings dialog as the user does: the dialog run modally on its state as the shell
// fills it, and what the user does while it is open given as steps, each run when the dialog's
// loop waits.
#pragma once
#include <functional>
#include <string>

#include "dialogs/settings_dialog.h"
#include "scene.h"

namespace settings_driver {

bool Checked(HWND dialog, int id);
bool Enabled(HWND dialog, int id);
std::string Text(HWND dialog, int id);
int Selected(HWND dialog, int id);
// The text of entry `position` of a combo box.
std::string Entry(HWND dialog, int id, int position);
int Count(HWND dialog, int id);
void SetCheck(HWND dialog, int id, bool checked);

// Every step must succeed at what the user does: a click that cannot be made fails the test.
void Click(HWND dialog, int id);
void Pick(HWND dialog, int id, int position);
void Type(HWND dialog, int id, const std::u16string& text);
// The same for a text written in the ANSI code page.
void Type(HWND dialog, int id, const std::string& text);

class SettingsDialogTest : public scene::SimTest {
 protected:
  void SetUp() override;

  // What the user does when the dialog's loop next waits; `dialog` is the innermost dialog open.
  void Then(std::function<void(HWND dialog)> step);
  // Runs dialog 207 on `state`, owned by the main window, and gives its result.
  INT_PTR RunDialog();

  // No common flags and the default definitions, as the shell fills it with no settings file.
  SettingsDialogState state{};
  HWND mainWindow = nullptr;
};

}  // namespace settings_driver
