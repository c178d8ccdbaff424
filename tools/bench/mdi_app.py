"""benchmdi.exe: an MDI application whose client answers WM_MDIGETACTIVE after a given delay, or never."""

import itertools
import time
from pathlib import Path

from session import wait_for

_count = itertools.count(1)


class MdiApp:
    def __init__(self, session, exe, delay_ms, left, top):
        self.session = session
        self.name = f"benchmdi-{delay_ms}-{next(_count)}"
        self.log = Path(session.log_dir) / f"{self.name}.log"
        self.proc = session.start_exe(self.name, exe, [delay_ms, left, top])
        lines = wait_for(lambda: self._lines() if "ready" in self._lines() else None, f"{self.name} ready", timeout=30)
        f = next(l for l in lines if l.startswith("client ")).split()
        self.client = tuple(map(int, f[1:5]))

    def _lines(self):
        try:
            return self.log.read_text(errors="replace").splitlines()
        except FileNotFoundError:
            return []

    def activations(self):
        return sum(1 for l in self._lines() if l.startswith("active "))

    def wait_activation(self, before, timeout):
        """Whether a child became active after `before` activations were seen, within `timeout` s."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.activations() > before:
                return True
            time.sleep(0.01)
        return False

    def stop(self):
        self.session.stop(self.proc)
