// Quiet over full-screen programs (FullScreenQuiet): while the foreground window fills its whole
// monitor (a game, a video, a slide show), every event over that monitor passes on untouched, as
// while paused; the tray icon shows the paused picture with a tip of its own.
#pragma once
#include "platform/win.h"

// Watches the foreground window while the common flag is on, and stops watching while it is
// off; either way judges the window in front now. Called at start-up and whenever the flags
// change.
void WatchFullScreen(HWND mainWnd);
// At shutdown: no more watching, and no monitor quiet.
void StopWatchingFullScreen();
// The window in front judged anew, at the system's events and at the watch's timer.
void JudgeFullScreen();
// A full-screen program keeps Tavix quiet over its monitor.
bool IsFullScreenQuiet();
// Whether `window`, in front, fills its monitor: its rectangle covers the monitor's. A window
// maximised with a caption doesn't count (an auto-hidden taskbar lets it cover the monitor), and
// neither do the desktop, the shell's own windows and our own. The monitor, or null.
HMONITOR FilledMonitor(HWND window);
