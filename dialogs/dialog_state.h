// A dialog's state travels with its window: the caller owns it for the modal run and gives its
// address as the dialog parameter, WM_INITDIALOG keeps it in the window's DWLP_USER slot, and
// every later message finds it there.
#pragma once
#include "platform/win.h"

// Called by a dialog as it opens, with its window, so that the caller knows which one is open.
using DialogOpened = void (*)(HWND dialog);

template <typename State>
State& AttachDialogState(HWND dialog, LPARAM parameter) {
  SetWindowLongPtrA(dialog, DWLP_USER, parameter);
  return *reinterpret_cast<State*>(parameter);
}

// Null before WM_INITDIALOG: the messages a dialog gets while it is being built come first.
template <typename State>
State* DialogState(HWND dialog) {
  return reinterpret_cast<State*>(GetWindowLongPtrA(dialog, DWLP_USER));
}
