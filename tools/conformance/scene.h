// A scene of windows, described once and built on either window system: the sim's scene
// windows, or real windows of a class of our own.
#pragma once
#include "platform/win.h"

struct SceneWindow {
  const char* label;
  const char* cls;
  DWORD style;  // WS_CHILD is added for windows with a parent
  RECT rect;    // screen coordinates
  const char* parent;
  const char* owner;
};

void BuildScene(const SceneWindow* windows, int count);
HWND SceneHandle(const char* label);
// The label of a scene window, or "null", "desktop" or "other".
const char* SceneLabel(HWND window);

// Made by each window system's own file: a window whose client area is all of `rect`.
HWND CreatePlatformWindow(const SceneWindow& window, HWND parent, HWND owner);
