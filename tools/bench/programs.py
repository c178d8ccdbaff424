"""The configurations measured side by side, each started and stopped by its process id, and the
processes' CPU time and memory read from /proc."""

import itertools
import os
import shutil
import time
from pathlib import Path

from session import Failure, wait_for

WM_CLOSE = 0x0010
TAVIX_CLASS, TAVIX_TITLE = "Tavix", "Tavix Ver 1.00"
TRAY_CLASS, TRAY_TITLE = "BenchTray", "BenchTray ready"
HOOK_CLASS = "BenchHook"

# Name: what runs beside the target. "sleep" is only the check that the method sees hook time.
CONFIGS = ("none", "empty", "floor", "tavix")
LABELS = {"none": "no hook", "empty": "empty hook", "floor": "floor", "tavix": "Tavix.exe", "sleep": "2 ms hook"}


class Programs:
    def __init__(self, session, target, exes, folder):
        self.session = session
        self.target = target
        self.exes = exes
        self.folder = Path(folder)
        self.tavix_dir = self.folder / "tavix"
        self.tavix_dir.mkdir(parents=True, exist_ok=True)
        self.tavix_exe = self.tavix_dir / "Tavix.exe"
        shutil.copyfile(exes["Tavix.exe"], self.tavix_exe)
        self._count = itertools.count(1)
        self.names = {}  # process id: the name its output file is called after

    def settings(self, text):
        """Tavix.INI beside the Tavix.exe the bench starts, read as it starts; None removes it."""
        ini = self.tavix_dir / "Tavix.INI"
        if text is None:
            ini.unlink(missing_ok=True)
        else:
            ini.write_bytes(text.replace("\n", "\r\n").encode("cp932"))

    def _log(self, name):
        return Path(self.session.log_dir) / f"{name}.log"

    def wait_line(self, name, proc, text, timeout=30):
        """Waits until the program's output holds a line `text`; gives its whole output."""
        def seen():
            if proc.poll() is not None:
                raise Failure(f"{name} ended with {proc.returncode}")
            try:
                out = self._log(name).read_text(errors="replace")
            except FileNotFoundError:
                return None
            return out if text in out.splitlines() else None
        return wait_for(seen, f"{text!r} from {name}", timeout=timeout, interval=0.005)

    def start(self, config):
        """Starts a configuration and waits until its hook is in place; gives its process or None."""
        if config == "none":
            return None
        if config == "tavix":
            return self.start_resident("tavix")[0]
        name = f"benchhook-{config}-{next(self._count)}"
        proc = self.session.start_exe(name, self.exes["benchhook.exe"], [config])
        self.wait_line(name, proc, "ready")
        self.names[proc.pid] = name
        return proc

    def slept_ms(self, proc):
        """How long each of the sleeping hook's sleeps really took, in ms."""
        out = self._log(self.names[proc.pid]).read_text(errors="replace").split()
        return [int(out[i + 1]) / 1000 for i, w in enumerate(out) if w == "slept"]

    def start_resident(self, which):
        """Starts Tavix.exe or the minimal tray program; gives (process, seconds until its tray
        icon was added, as its window's title shows)."""
        cls, title = (TAVIX_CLASS, TAVIX_TITLE) if which == "tavix" else (TRAY_CLASS, TRAY_TITLE)
        if self.target.title(cls) is not None:
            raise Failure(f"a window of class {cls} exists before the start")
        t0 = time.monotonic()
        if which == "tavix":
            proc = self.session.start_exe("Tavix", self.tavix_exe)
        else:
            proc = self.session.start_exe(f"benchtray-{next(self._count)}", self.exes["benchtray.exe"])

        def up():
            if proc.poll() is not None:
                raise Failure(f"{which} ended with {proc.returncode} during its start")
            return self.target.title(cls) == title
        wait_for(up, f"the window of class {cls} titled {title!r}", timeout=30, interval=0.002)
        return proc, time.monotonic() - t0

    def stop(self, config, proc):
        """Ends a configuration the way it ends itself, so that its hook leaves the chain at once:
        under Wine a killed program's hook stays there for a while, and the next configuration's
        hook would pay for calling it."""
        if proc is None:
            return
        cls = {"tavix": TAVIX_CLASS, "tray": TRAY_CLASS}.get(config, HOOK_CLASS)
        self.target.post(cls, WM_CLOSE)
        try:
            wait_for(lambda: proc.poll() is not None, f"{config} to end", timeout=15)
        except Failure:
            pass
        # Until the window is gone the next start would find it.
        wait_for(lambda: self.target.title(cls) is None, f"the window of class {cls} to go", timeout=15)
        self.session.stop(proc)


# ---- /proc ----------------------------------------------------------------------------------

CLOCK_TICK = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    """User and system time of a process so far, or None when it is gone."""
    try:
        fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    except (FileNotFoundError, ProcessLookupError):
        return None
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICK


def command_name(pid):
    try:
        return Path(f"/proc/{pid}/comm").read_text().strip()
    except FileNotFoundError:
        return "?"


def prefix_processes(prefix):
    """Every process running in the Wine prefix (Windows programs, wineserver, Wine's own), by id."""
    want = f"WINEPREFIX={prefix}".encode()
    found = {}
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            if want in (entry / "environ").read_bytes().split(b"\0"):
                found[int(entry.name)] = command_name(entry.name)
        except (PermissionError, FileNotFoundError, ProcessLookupError):
            continue
    return found


def memory_kb(pid):
    """(resident, private) kB of a process: VmRSS, and the private pages of smaps_rollup."""
    rss = private = None
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmRSS:"):
            rss = int(line.split()[1])
    for line in Path(f"/proc/{pid}/smaps_rollup").read_text().splitlines():
        if line.startswith(("Private_Clean:", "Private_Dirty:")):
            private = (private or 0) + int(line.split()[1])
    return rss, private
