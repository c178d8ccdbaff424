"""Tavix.exe in a folder of its own, and tavixctl, which reads what input cannot show."""

import shutil
from dataclasses import dataclass, field
from pathlib import Path

from session import Failure, wait_for

WM_CLOSE = 0x0010
TITLE = "Tavix Ver 1.00"


@dataclass
class Definition:
    flags: int
    notchpix: int
    wheeldelta: int
    notchcnt: int
    name: bytes
    tail: str  # bytes 101..103 of the name field, in hex


@dataclass
class Section:
    size: int = 0
    main_wnd: int = 0
    common_flags: int = 0
    app_count: int = 0
    apps: list = field(default_factory=list)  # (DefIndex, Module bytes) of the entries in use
    unused_nonzero: int = 0
    defs: list = field(default_factory=list)
    speed: list = field(default_factory=list)  # the tail's Speed of each definition
    beyond: str = ""
    raw: bytes = b""


@dataclass
class TopWindow:
    hwnd: int
    pid: int
    visible: int
    iconic: int
    rect: tuple
    client: tuple  # screen coordinates
    cls: str
    title: str


class Control:
    """tavixctl.exe, run once per question."""

    def __init__(self, session, exe):
        self.session = session
        self.exe = exe

    def run(self, *args):
        code, out = self.session.run_wine(["wine", str(self.exe), *map(str, args)], timeout=30,
                                          what="tavixctl " + " ".join(map(str, args)))
        return code, out

    def section(self):
        """The section's fields, or None when there is no section."""
        code, out = self.run("section")
        if code == 3:
            return None
        if code != 0:
            raise Failure(f"tavixctl section failed with {code}: {out!r}")
        s = Section(raw=out)
        for line in out.split(b"\n"):
            f = line.rstrip(b"\r").split(b" ")
            key = f[0]
            if key == b"size":
                s.size = int(f[1])
            elif key == b"MainWnd":
                s.main_wnd = int(f[1], 16)
            elif key == b"CommonFlags":
                s.common_flags = int(f[1])
            elif key == b"AppCount":
                s.app_count = int(f[1])
            elif key == b"app":
                s.apps.append((int(f[2]), b" ".join(f[3:])))
            elif key == b"unused-nonzero":
                s.unused_nonzero = int(f[1])
            elif key == b"def":
                name = line.rstrip(b"\r").split(b" name ", 1)[1]
                s.defs.append(Definition(int(f[3]), int(f[5]), int(f[7]), int(f[9]), name, f[11].decode()))
            elif key == b"speed":
                s.speed = [int(v) for v in f[1:]]
            elif key == b"beyond":
                s.beyond = f[1].decode()
        return s

    @staticmethod
    def _window(line):
        text = line.decode("cp932", "replace").rstrip("\r")
        head, title = text.split(" title ", 1) if " title " in text else (text, "")
        head, cls = head.split(" class ", 1)
        f = head.split()
        return TopWindow(int(f[1], 16), int(f[3]), int(f[5]), int(f[7]), tuple(map(int, f[9:13])),
                         tuple(map(int, f[14:18])), cls, title)

    def window(self):
        """The window of class "Tavix", or None."""
        code, out = self.run("window")
        if code == 3:
            return None
        if code != 0:
            raise Failure(f"tavixctl window failed with {code}")
        return self._window(out.split(b"\n")[0])

    def windows(self):
        """The top-level windows of the Tavix process; empty when Tavix is not running."""
        code, out = self.run("windows")
        return [self._window(l) for l in out.split(b"\n") if l.startswith(b"top ")] if code == 0 else []

    def find(self, cls):
        """Every top-level window of the class, of any process."""
        code, out = self.run("find", cls)
        return [self._window(l) for l in out.split(b"\n") if l.startswith(b"found ")] if code == 0 else []

    def titled(self, title):
        code, out = self.run("titled", title)
        return [self._window(l) for l in out.split(b"\n") if l.startswith(b"found ")] if code == 0 else []

    def foreground(self):
        _, out = self.run("foreground")
        f = out.split()
        return int(f[1], 16), int(f[3], 16)

    def wheel(self, *deltas, horizontal=False):
        """Turns the wheel at the cursor with SendInput from inside the prefix, by each delta in turn
        (positive: forward, or to the right), as a fine-resolution wheel or a touchpad does."""
        code, out = self.run("hwheel" if horizontal else "wheel", *deltas)
        if code != 0:
            raise Failure(f"tavixctl could not turn the wheel: {out!r}")

    def edit_scroll(self, hwnd):
        """(first visible line, x of the first character) of the window's first Edit control."""
        code, out = self.run("edit", f"{hwnd:x}")
        if code != 0:
            raise Failure(f"tavixctl found no Edit control in {hwnd:#x}: {out!r}")
        f = out.split()
        return int(f[3]), int(f[5])

    def set_def_flags(self, definition, flags):
        """Writes DefFlags of a definition into the running section."""
        code, out = self.run("defflags", definition, flags)
        if code != 0:
            raise Failure(f"tavixctl could not write the flags of definition {definition}: {out!r}")

    def post(self, msg, wparam=0, lparam=0):
        code, out = self.run("post", msg, wparam, lparam)
        if code != 0:
            raise Failure(f"tavixctl could not post {msg:#x} to Tavix: {out!r}")


def encode_ini(text):
    """A settings file as the system writes one: code page 932, CR LF."""
    return text.replace("\r\n", "\n").replace("\n", "\r\n").encode("cp932")


class Tavix:
    """One copy of Tavix.exe in a fresh folder, with the settings file the scenario gives."""

    def __init__(self, session, control, folder, exe, ini=None, name="Tavix.exe"):
        self.session = session
        self.control = control
        self.folder = Path(folder)
        self.folder.mkdir(parents=True, exist_ok=True)
        self.exe = self.folder / name
        shutil.copyfile(exe, self.exe)
        self.ini = self.folder / (Path(name).stem + ".INI")
        if ini is not None:
            self.ini.write_bytes(ini if isinstance(ini, bytes) else encode_ini(ini))
        self.proc = None
        self.window = None

    def start(self):
        if self.control.window() is not None:
            raise Failure("a Tavix window exists before the start")
        self.proc = self.session.start_exe("Tavix", self.exe)

        def resident():
            if self.proc.poll() is not None:
                raise Failure(f"Tavix.exe ended with {self.proc.returncode} during its start")
            w = self.control.window()
            return w if w is not None and w.title == TITLE else None
        # The title changes as the tray icon is added, the last step before the message loop.
        self.window = wait_for(resident, f'the window of class "Tavix" titled "{TITLE}"', timeout=30)
        return self

    def close(self, timeout=15):
        """Closes the main window from outside, as the menu's close command does; gives the exit code."""
        self.control.post(WM_CLOSE)
        return self.wait_exit(timeout)

    def wait_exit(self, timeout=15):
        wait_for(lambda: self.proc.poll() is not None, "Tavix.exe to end", timeout=timeout)
        code = self.proc.returncode
        self.session.stop(self.proc)
        self.proc = None
        return code

    def stop(self):
        """Ends this instance whatever its state: closed if it answers, else stopped by its id."""
        if self.proc is None:
            return
        if self.proc.poll() is None:
            try:
                self.close(timeout=10)
                return
            except Failure:
                pass
        self.session.stop(self.proc)
        self.proc = None
