// Driving the settings dialog as the user does: the section and the settings file as the
// running program has them, the dialog run modally on a working copy, and what the user does
// while it is open given as steps, each run when the dialog's loop waits.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "scene.h"
#include "settings/shared_settings.h"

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
void Type(HWND dialog, int id, const std::string& text);

class SettingsDialogTest : public scene::SimTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // What the user does when the dialog's loop next waits; `dialog` is the innermost dialog open.
  void Then(std::function<void(HWND dialog)> step);
  // Runs dialog 207 on `working`, owned by the main window, and gives its result.
  INT_PTR RunDialog();

  SharedSettings& shared() { return running_->settings(); }
  // The settings file's text; empty while it has not been written.
  std::string File() const;

  KeyDefinition working[MAX_DEFINITIONS]{};
  HWND mainWindow = nullptr;

 private:
  std::unique_ptr<scene::Running> running_;
};

}  // namespace settings_driver
