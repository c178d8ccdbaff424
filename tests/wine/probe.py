"""The probe application: started per scenario, followed through its log file."""

import shutil
from dataclasses import dataclass
from pathlib import Path

from session import Failure, wait_for, winpath


def signed16(value):
    value &= 0xFFFF
    return value - 0x10000 if value & 0x8000 else value


@dataclass(frozen=True)
class Msg:
    time: int
    window: str
    queue: str  # post, input, sent, hook or other (painting)
    name: str
    wparam: int
    lparam: int
    cursor: tuple  # GetCursorPos in the probe as it took the message

    @property
    def point(self):
        return signed16(self.lparam), signed16(self.lparam >> 16)

    def __str__(self):
        return f"{self.window} {self.queue} {self.name} {self.wparam:08x} {self.lparam:08x}"


@dataclass(frozen=True)
class Win:
    name: str
    hwnd: int
    rect: tuple
    client: tuple  # screen coordinates

    def at(self, dx, dy):
        """A screen point at an offset from the client area's top left corner."""
        return self.client[0] + dx, self.client[1] + dy

    @property
    def center(self):
        return (self.client[0] + self.client[2]) // 2, (self.client[1] + self.client[3]) // 2


class Probe:
    """One running probe. Its log is read incrementally; `mark()` and `since()` cut it into steps."""

    def __init__(self, session, folder, exe, name="probe.exe", hook=True, answer_late_ms=None, core_window=False,
                 options=()):
        self.session = session
        self.answer_late_ms = answer_late_ms
        self.core_window = core_window
        self.options = list(options)
        self.folder = Path(folder)
        self.folder.mkdir(parents=True, exist_ok=True)
        self.exe = self.folder / name
        shutil.copyfile(exe, self.exe)
        self.log_path = self.folder / (Path(name).stem + ".probe.log")
        self.windows = {}
        self.by_hwnd = {}
        self.messages = []
        self.ready = False
        self._offset = 0
        self._partial = b""
        self.proc = None
        self.hook = hook
        self._sync_step = 0

    def start(self):
        args = [winpath(self.log_path)] + (["--hook"] if self.hook else [])
        if self.answer_late_ms is not None:
            args += ["--answer-late", str(self.answer_late_ms)]
        if self.core_window:
            args += ["--core-window"]
        args += self.options
        self.proc = self.session.start_exe(self.exe.name, self.exe, args)
        wait_for(lambda: self._read() or self.ready, "the probe's windows", timeout=30)
        # The windows exist for Wine before X has mapped them; a move that arrives proves input works.
        self.sync(next((n for n in ("plain", "full") if n in self.windows), "mdi.client"))
        return self

    def stop(self):
        if self.proc is not None:
            self.session.stop(self.proc)
            self.proc = None

    def _read(self):
        if self.proc is not None and self.proc.poll() is not None and not self.ready:
            raise Failure(f"the probe ended with {self.proc.returncode} before it was ready")
        try:
            with open(self.log_path, "rb") as f:
                f.seek(self._offset)
                data = f.read()
        except FileNotFoundError:
            return False
        self._offset += len(data)
        lines = (self._partial + data).split(b"\n")
        self._partial = lines.pop()
        for raw in lines:
            self._parse(raw.decode("ascii", "replace").split())
        return False

    def _parse(self, f):
        if not f:
            return
        if f[0] == "window":
            w = Win(f[1], int(f[2], 16), tuple(map(int, f[3:7])), tuple(map(int, f[8:12])))
            self.windows[w.name] = w
            self.by_hwnd[w.hwnd] = w.name
        elif f[0] == "ready":
            self.ready = True
        elif f[0] == "msg":
            self.messages.append(Msg(int(f[1]), f[2], f[3], f[4], int(f[5], 16), int(f[6], 16), (int(f[7]), int(f[8]))))

    def __getitem__(self, name):
        return self.windows[name]

    def name_of(self, hwnd):
        return self.by_hwnd.get(hwnd, f"{hwnd:08x}")

    def mark(self):
        self._read()
        return len(self.messages)

    def since(self, mark, *, names=None, queue=None, window=None, moves=False):
        """The messages logged after `mark`, without mouse moves unless asked for."""
        self._read()
        out = []
        for m in self.messages[mark:]:
            if not moves and m.name == "WM_MOUSEMOVE":
                continue
            if names is not None and m.name not in names:
                continue
            if queue is not None and m.queue != queue:
                continue
            if window is not None and m.window != window:
                continue
            out.append(m)
        return out

    def wait_message(self, mark, what, timeout=10.0, **filters):
        """Waits until a message matching the filters arrives after `mark`, and gives it."""
        def found():
            got = self.since(mark, **filters)
            return got[0] if got else None
        return wait_for(found, what, timeout=timeout)

    def sync(self, window="plain"):
        """Moves the pointer to a new point of `window` and waits until the probe has that move.

        Input runs through Tavix's hook in order and the hook posts before it returns, so once
        the move is in the log, everything the hook did for earlier input is in the log too.
        """
        here = self.session.pointer()
        while True:
            self._sync_step += 1
            point = self.windows[window].at(4 + self._sync_step % 7, 4 + self._sync_step % 5)
            if point != here:
                break
        self.move(window, *point)
        return self.mark()

    def move(self, window, x, y):
        """Moves the pointer to x, y over `window` and waits for the move to arrive there."""
        if self.session.pointer() == (x, y):
            return
        w = self.windows[window]
        cx, cy = x - w.client[0], y - w.client[1]
        mark = self.mark()
        self.session.xdotool("mousemove", x, y)
        wait_for(lambda: [m for m in self.since(mark, moves=True, names={"WM_MOUSEMOVE"}, window=window)
                          if m.point == (cx, cy)],
                 f"the move to {x},{y} at {window}")
