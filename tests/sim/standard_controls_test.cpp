// The sim's dialog manager and standard controls where a dialog relies on their documented
// behaviour: the modal loop and its keys, combo box positions and errors, automatic check boxes
// and radio groups, and the edit box's limit.
#include <string>
#include <vector>

#include "resources/resource.h"
#include "resources/settings_dialog_ids.h"
#include "scene.h"

namespace {

using StandardControls = scene::SimTest;

// A dialog procedure that ends on OK and Cancel with the button's id, and counts commands.
std::vector<WPARAM> g_commands;
bool g_endInInit = false;
INT_PTR CALLBACK RecordingProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG && g_endInInit) EndDialog(dialog, 42);
  if (msg != WM_COMMAND) return FALSE;
  g_commands.push_back(wParam);
  if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(dialog, LOWORD(wParam));
  return TRUE;
}

INT_PTR RunNameDialog(HWND owner) {
  g_commands.clear();
  return DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_DEFNAME), owner, RecordingProc, 0);
}

HWND Owner() {
  sim::WindowSpec spec;
  spec.cls = "Owner";
  spec.rect = {0, 0, 100, 100};
  return sim::CreateSceneWindow(spec);
}

TEST_F(StandardControls, TheModalLoopDisablesTheOwnerAndEndsWithTheKeys) {
  HWND owner = Owner();
  sim::WhenIdle([&] {
    EXPECT_FALSE(IsWindowEnabled(owner));
    EXPECT_TRUE(IsWindowVisible(sim::CurrentDialog()));
    sim::PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(RunNameDialog(owner), IDCANCEL);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(sim::CurrentDialog(), nullptr);

  // Enter from the edit box means the default button.
  sim::WhenIdle([&] {
    SetFocus(GetDlgItem(sim::CurrentDialog(), IDC_DEFNAME));
    sim::PressKey(VK_RETURN);
  });
  EXPECT_EQ(RunNameDialog(owner), IDOK);
  EXPECT_EQ(g_commands, (std::vector<WPARAM>{MAKEWPARAM(IDOK, BN_CLICKED)}));

  // WM_CLOSE is a click on the cancel button.
  sim::WhenIdle([&] { SendMessageA(sim::CurrentDialog(), WM_CLOSE, 0, 0); });
  EXPECT_EQ(RunNameDialog(owner), IDCANCEL);
}

TEST_F(StandardControls, QuitEndsTheLoopAndIsPostedAgainForTheLoopOutside) {
  sim::WhenIdle([] { PostQuitMessage(3); });
  EXPECT_EQ(RunNameDialog(nullptr), 0);
  EXPECT_TRUE(sim::QuitPosted());
}

TEST_F(StandardControls, AnEndDuringInitialisationRunsNoLoopAndAMissingTemplateFails) {
  g_endInInit = true;
  EXPECT_EQ(RunNameDialog(nullptr), 42);
  g_endInInit = false;
  EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(999), nullptr, RecordingProc, 0), -1);
}

TEST_F(StandardControls, ComboBoxPositionsAndErrors) {
  sim::WhenIdle([] {
    HWND d = sim::CurrentDialog();
    HWND combo = CreateWindowExA(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 0, 0, 50, 100, d,
                                 reinterpret_cast<HMENU>(77), nullptr, nullptr);
    auto send = [&](UINT msg, WPARAM w, LPARAM l = 0) { return SendMessageA(combo, msg, w, l); };
    auto text = [](const char* t) { return reinterpret_cast<LPARAM>(t); };
    EXPECT_EQ(send(CB_GETCURSEL, 0), CB_ERR);
    EXPECT_EQ(send(CB_ADDSTRING, 0, text("a")), 0);
    EXPECT_EQ(send(CB_ADDSTRING, 0, text("c")), 1);
    EXPECT_EQ(send(CB_INSERTSTRING, 1, text("b")), 1);
    EXPECT_EQ(send(CB_INSERTSTRING, 9, text("x")), CB_ERR);
    EXPECT_EQ(send(CB_SETITEMDATA, 2, 30), TRUE);
    EXPECT_EQ(send(CB_GETITEMDATA, 2), 30);
    EXPECT_EQ(send(CB_GETITEMDATA, 3), CB_ERR);
    EXPECT_EQ(send(CB_SETCURSEL, 2), 2);
    char shown[8];
    EXPECT_EQ(GetWindowTextA(combo, shown, sizeof shown), 1);
    EXPECT_STREQ(shown, "c");
    // Deleting before the selection moves it with its entry; deleting it leaves none.
    EXPECT_EQ(send(CB_DELETESTRING, 0), 2);
    EXPECT_EQ(send(CB_GETCURSEL, 0), 1);
    EXPECT_EQ(send(CB_DELETESTRING, 1), 1);
    EXPECT_EQ(send(CB_GETCURSEL, 0), CB_ERR);
    EXPECT_EQ(send(CB_DELETESTRING, 5), CB_ERR);
    // A position outside the list clears the selection and answers CB_ERR.
    send(CB_SETCURSEL, 0);
    EXPECT_EQ(send(CB_SETCURSEL, 1), CB_ERR);
    EXPECT_EQ(send(CB_GETCURSEL, 0), CB_ERR);
    // The user's pick announces the change.
    g_commands.clear();
    EXPECT_FALSE(sim::PickComboItem(d, 77, 1));
    EXPECT_TRUE(sim::PickComboItem(d, 77, 0));
  });
  sim::WhenIdle([] {
    HWND d = sim::CurrentDialog();
    EXPECT_EQ(SendDlgItemMessageA(d, 77, CB_GETCURSEL, 0, 0), 0);
    EXPECT_NE(std::find(g_commands.begin(), g_commands.end(), MAKEWPARAM(77, CBN_SELCHANGE)), g_commands.end());
    sim::PressKey(VK_ESCAPE);
  });
  RunNameDialog(nullptr);
}

TEST_F(StandardControls, AutomaticBoxesAndRadioGroupsChangeOnlyWhenClicked) {
  sim::WhenIdle([] {
    HWND d = sim::CurrentDialog();
    auto make = [&](int id, DWORD style) {
      CreateWindowExA(0, "Button", "", WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, d,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    };
    make(101, BS_AUTORADIOBUTTON | WS_GROUP);
    make(102, BS_AUTORADIOBUTTON);
    make(103, BS_AUTORADIOBUTTON | WS_GROUP);
    make(104, BS_AUTOCHECKBOX | WS_GROUP);
    make(105, BS_PUSHBUTTON);
    // Setting a check by message touches that button alone.
    SendDlgItemMessageA(d, 101, BM_SETCHECK, BST_CHECKED, 0);
    SendDlgItemMessageA(d, 102, BM_SETCHECK, BST_CHECKED, 0);
    SendDlgItemMessageA(d, 103, BM_SETCHECK, BST_CHECKED, 0);
    SendDlgItemMessageA(d, 105, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendDlgItemMessageA(d, 101, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendDlgItemMessageA(d, 105, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    g_commands.clear();
    sim::Click(d, 102);
    sim::Click(d, 104);
  });
  sim::WhenIdle([] {
    HWND d = sim::CurrentDialog();
    // The click checks 102 and clears the rest of its group, up to the next group mark.
    EXPECT_EQ(SendDlgItemMessageA(d, 101, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendDlgItemMessageA(d, 102, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendDlgItemMessageA(d, 103, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendDlgItemMessageA(d, 104, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(g_commands, (std::vector<WPARAM>{MAKEWPARAM(102, BN_CLICKED), MAKEWPARAM(104, BN_CLICKED)}));
    EnableWindow(GetDlgItem(d, 104), FALSE);
    EXPECT_FALSE(sim::Click(d, 104));
    sim::PressKey(VK_ESCAPE);
  });
  RunNameDialog(nullptr);
}

TEST_F(StandardControls, TheLimitBindsTypingNotTheProgram) {
  sim::WhenIdle([] {
    HWND d = sim::CurrentDialog();
    SendDlgItemMessageA(d, IDC_DEFNAME, EM_LIMITTEXT, 3, 0);
    sim::TypeText(d, IDC_DEFNAME, u"abcdef");
  });
  sim::WhenIdle([] {
    HWND d = sim::CurrentDialog();
    char text[16];
    GetDlgItemTextA(d, IDC_DEFNAME, text, sizeof text);
    EXPECT_STREQ(text, "abc");
    SetDlgItemTextA(d, IDC_DEFNAME, "abcdef");
    // WM_GETTEXT fills the buffer up to its size, terminator included.
    EXPECT_EQ(SendDlgItemMessageA(d, IDC_DEFNAME, WM_GETTEXT, 5, reinterpret_cast<LPARAM>(text)), 4);
    EXPECT_STREQ(text, "abcd");
    sim::PressKey(VK_ESCAPE);
  });
  RunNameDialog(nullptr);
}

}  // namespace
