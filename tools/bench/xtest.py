"""Real X input through the XTest extension, from this process, so that each event's injection time
is read on the host's monotonic clock right as the event leaves for the X server."""

import ctypes
import time


class XTest:
    def __init__(self, display):
        self._x11 = ctypes.CDLL("libX11.so.6")
        self._xtst = ctypes.CDLL("libXtst.so.6")
        self._x11.XOpenDisplay.restype = ctypes.c_void_p
        self._x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self._x11.XFlush.argtypes = [ctypes.c_void_p]
        self._x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self._xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                    ctypes.c_ulong]
        self._xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self._dpy = self._x11.XOpenDisplay(display.encode())
        if not self._dpy:
            raise RuntimeError(f"cannot open X display {display}")

    def move(self, x, y):
        """Moves the pointer to x, y; gives the injection time in host nanoseconds."""
        self._xtst.XTestFakeMotionEvent(self._dpy, -1, x, y, 0)
        t = time.monotonic_ns()
        self._x11.XFlush(self._dpy)
        return t

    def button(self, number, press):
        self._xtst.XTestFakeButtonEvent(self._dpy, number, 1 if press else 0, 0)
        t = time.monotonic_ns()
        self._x11.XFlush(self._dpy)
        return t

    def click(self, number):
        """A press and a release; gives the press's injection time."""
        t = self.button(number, True)
        self.button(number, False)
        return t

    def close(self):
        self._x11.XCloseDisplay(self._dpy)
