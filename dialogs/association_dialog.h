// Dialog 205: assigns definitions to applications.
#pragma once
#include "platform/win.h"

INT_PTR CALLBACK AssociationDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
