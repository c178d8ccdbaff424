"""The target window (benchtarget.exe) under Wine: its arrival lines, its commands, and the mapping
of its QueryPerformanceCounter ticks onto the host's monotonic clock.

The mapping is measured, not assumed: the driver asks for the target's clock and notes the host's
time before the question and after the answer; the target's reading lies between the two. The
question with the shortest round trip gives the offset, good to half that round trip.
"""

import os
import select
import subprocess
import time
from dataclasses import dataclass

from session import Failure


@dataclass(frozen=True)
class Arrival:
    kind: str  # m (move), w (wheel), x (X button down)
    ticks: int
    fields: tuple  # m: (x, y); w: (delta, queue)


class Target:
    def __init__(self, session, exe, rect):
        self.session = session
        self.rect = rect
        self.proc = subprocess.Popen(["wine", str(exe), *map(str, rect)], env=session.wine_env(),
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        session.note(f"started benchtarget pid {self.proc.pid}")
        self.arrivals = []
        self.freq = None
        self.ready = False
        self._replies = []
        self._buffer = b""
        self.offset_ns = None  # target ns minus host ns
        self.uncertainty_ns = None
        deadline = time.monotonic() + 60
        while not self.ready:
            if time.monotonic() > deadline or self.proc.poll() is not None:
                raise Failure("the bench target did not start")
            self.pump(0.1)

    # ---- the pipe ----------------------------------------------------------------------------

    def pump(self, timeout):
        """Reads what the target wrote, waiting up to `timeout` seconds for the first bytes."""
        ready, _, _ = select.select([self.proc.stdout], [], [], timeout)
        if not ready:
            return
        chunk = os.read(self.proc.stdout.fileno(), 1 << 16)
        if not chunk:
            raise Failure("the bench target ended")
        lines = (self._buffer + chunk).split(b"\n")
        self._buffer = lines.pop()
        for raw in lines:
            self._parse(raw.decode("cp932", "replace").rstrip("\r"))

    def _parse(self, line):
        f = line.split(" ")
        if f[0] == "m":
            self.arrivals.append(Arrival("m", int(f[1]), (int(f[2]), int(f[3]))))
        elif f[0] == "w":
            self.arrivals.append(Arrival("w", int(f[1]), (int(f[2]), f[3])))
        elif f[0] == "x":
            self.arrivals.append(Arrival("x", int(f[1]), ()))
        elif f[0] == "freq":
            self.freq = int(f[1])
        elif f[0] == "ready":
            self.ready = True
        else:
            self._replies.append(line)

    def ask(self, command, timeout=10.0):
        self.proc.stdin.write(command.encode("cp932") + b"\n")
        self.proc.stdin.flush()
        deadline = time.monotonic() + timeout
        while not self._replies:
            left = deadline - time.monotonic()
            if left <= 0:
                raise Failure(f"the bench target gave no answer to {command!r}")
            self.pump(left)
        return self._replies.pop(0)

    # ---- the clock ---------------------------------------------------------------------------

    def ticks_ns(self, ticks):
        return ticks * 1_000_000_000 // self.freq

    def calibrate(self, questions=40):
        """Measures the offset of the target's clock; gives (offset, uncertainty) in ns."""
        best = None
        for _ in range(questions):
            t0 = time.monotonic_ns()
            reply = self.ask("clock")
            t1 = time.monotonic_ns()
            ticks = int(reply.split()[1])
            sample = (t1 - t0, self.ticks_ns(ticks) - (t0 + t1) // 2)
            if best is None or sample[0] < best[0]:
                best = sample
        self.offset_ns, self.uncertainty_ns = best[1], best[0] // 2
        return self.offset_ns, self.uncertainty_ns

    def host_ns(self, arrival):
        """The arrival's time on the host's monotonic clock."""
        return self.ticks_ns(arrival.ticks) - self.offset_ns

    # ---- arrivals ----------------------------------------------------------------------------

    def mark(self):
        self.pump(0)
        return len(self.arrivals)

    def wait(self, since, match, timeout):
        """The first arrival after index `since` that `match` accepts, or None after `timeout` seconds."""
        deadline = time.monotonic() + timeout
        seen = since
        while True:
            while seen < len(self.arrivals):
                a = self.arrivals[seen]
                seen += 1
                if match(a):
                    return a
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            self.pump(min(left, 0.5))

    # ---- the window system, seen from inside ---------------------------------------------------

    def title(self, cls):
        """The title of the first window of the class, or None when there is none."""
        reply = self.ask(f"title {cls}")
        return None if reply == "t -" else reply[2:]

    def post(self, cls, msg, wparam=0, lparam=0):
        return self.ask(f"post {cls} {msg} {wparam} {lparam}") == "p 1"

    def dialogs(self, cls):
        return int(self.ask(f"dialogs {cls}").split()[1])

    def post_dialog(self, cls, msg, wparam=0, lparam=0):
        return self.ask(f"postdlg {cls} {msg} {wparam} {lparam}") == "p 1"

    def set_def_flags(self, definition, flags):
        """Writes a definition's DefFlags into Tavix's running section."""
        if self.ask(f"defflags {definition} {flags}") != "f 1":
            raise Failure("the bench target could not write Tavix's section")

    def inject(self, held, rate, count, step, x, y):
        """Moves injected with SendInput from inside Wine (benchtarget's inject); gives (when the
        last move was due in target ticks, the median and the longest SendInput of a move in µs,
        how many moves went out more than a period late)."""
        reply = self.ask(f"inject {int(held)} {rate} {count} {step} {x} {y}", timeout=count * 0.05 + 30)
        f = reply.split()
        if f[0] != "i":
            raise Failure(f"the bench target did not inject: {reply!r}")
        return int(f[1]), int(f[2]), int(f[3]), int(f[4])

    def close(self):
        if self.proc.stdin is not None:
            try:
                self.proc.stdin.close()
            except OSError:
                pass
        self.session.stop(self.proc)
