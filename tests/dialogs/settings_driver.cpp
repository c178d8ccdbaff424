#include "settings_driver.h"

#include "dialogs/ui_text.h"

#include <utility>

#include "dialog_script.h"
#include "opened_dialog.h"
#include "resources/resource.h"
#include "settings/setting_table.h"

namespace settings_driver {

bool Checked(HWND dialog, int id) { return SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }

bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

std::string Text(HWND dialog, int id) {
  char text[256];
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

int Selected(HWND dialog, int id) { return static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0)); }

std::string Entry(HWND dialog, int id, int position) {
  char text[256] = "";
  SendDlgItemMessageA(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(text));
  return text;
}

int Count(HWND dialog, int id) { return static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCOUNT, 0, 0)); }

void SetCheck(HWND dialog, int id, bool checked) {
  SendDlgItemMessageA(dialog, id, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void Click(HWND dialog, int id) { EXPECT_TRUE(sim::Click(dialog, id)) << "control " << id << " cannot be clicked"; }

void Pick(HWND dialog, int id, int position) {
  EXPECT_TRUE(sim::PickComboItem(dialog, id, position)) << "entry " << position << " of " << id << " cannot be picked";
}

void Type(HWND dialog, int id, const std::u16string& text) {
  EXPECT_TRUE(sim::TypeText(dialog, id, text)) << "control " << id << " cannot be typed into";
}

void Type(HWND dialog, int id, const std::string& text) { Type(dialog, id, sim::Widen(text, CP_ACP)); }

namespace {

LRESULT CALLBACK OwnerProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, msg, wParam, lParam);
}

}  // namespace

void SettingsDialogTest::SetUp() {
  scene::SimTest::SetUp();
  UseUiLanguage(GetModuleHandleA(nullptr), UiLanguageFor(nullptr, GetUserDefaultUILanguage()));
  state.opened = opened_dialog::Note;
  for (KeyDefinition& definition : state.definitions) definition = scene::DefaultDefinition();
  state.tail = DefaultTail();
  opened_dialog::reported = nullptr;
  WNDCLASSA wc{};
  wc.lpfnWndProc = OwnerProc;
  wc.lpszClassName = "Owner";
  RegisterClassA(&wc);
  mainWindow = CreateWindowExA(0, "Owner", "Tavix", WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 300, 300, nullptr, nullptr,
                               nullptr, nullptr);
}

void SettingsDialogTest::Then(std::function<void(HWND)> step) { scene::Then(std::move(step)); }

INT_PTR SettingsDialogTest::RunDialog() {
  const INT_PTR result = RunUiDialog(IDD_SETTINGS, mainWindow, SettingsDlgProc, reinterpret_cast<LPARAM>(&state));
  EXPECT_EQ(sim::StepsLeft(), 0) << "the dialog closed before every step ran";
  return result;
}

}  // namespace settings_driver
