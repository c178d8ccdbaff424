"""A private X display and Wine prefix, the processes started in them, and the input driven into them.

Everything the session starts it records by process id and stops again, also when a scenario fails.
Waits poll a condition until a cap; nothing sleeps for a fixed time to let something happen.
"""

import os
import select
import shutil
import signal
import subprocess
import time
from pathlib import Path

import prefix

SCREEN = "1280x1024x24"


class Failure(Exception):
    """A scenario's expectation that did not hold."""


def wait_for(condition, what, timeout=10.0, interval=0.02):
    """Polls `condition` until it gives a true value, which is returned; fails after `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise Failure(f"timed out after {timeout:g} s waiting for {what}")
        time.sleep(interval)


def winpath(path):
    """The Windows name of a host path, through the Z: drive every prefix maps to /."""
    return "Z:" + str(Path(path).resolve()).replace("/", "\\")


class Session:
    def __init__(self, out_dir, arch=prefix.ARCHES[0], locale=prefix.LOCALE):
        self.out = Path(out_dir)
        self.out.mkdir(parents=True, exist_ok=True)
        self.prefix = self.out / "prefix"
        self.arch = arch
        self.locale = locale  # the prefix is made and run under this one alone
        self.log_dir = self.out  # where the output of started programs goes; each scenario sets its own
        self.processes = []  # (name, Popen), in start order
        self.display = None
        self.xvfb = None
        self.wineserver = None
        self.locales = None  # LOCPATH, when the locale had to be generated for the run
        self._runs = 0
        self.log = open(self.out / "session.log", "a", encoding="utf-8")

    # ---- processes -------------------------------------------------------------------------

    def note(self, text):
        self.log.write(f"{time.strftime('%H:%M:%S')} {text}\n")
        self.log.flush()

    def start(self, name, argv, env=None, cwd=None, log_name=None, **kwargs):
        log = open(self.log_dir / (log_name or f"{name}.log"), "ab")
        proc = subprocess.Popen(argv, env=env, cwd=cwd, stdin=subprocess.DEVNULL, stdout=log,
                                stderr=subprocess.STDOUT, **kwargs)
        log.close()
        self.processes.append((name, proc))
        self.note(f"started {name} pid {proc.pid}: {' '.join(map(str, argv))}")
        return proc

    def stop(self, proc, grace=5.0):
        """Stops one process we started, by its id: SIGTERM, then SIGKILL after `grace` seconds."""
        if proc.poll() is None:
            try:
                os.kill(proc.pid, signal.SIGTERM)
                proc.wait(timeout=grace)
            except subprocess.TimeoutExpired:
                os.kill(proc.pid, signal.SIGKILL)
                proc.wait(timeout=grace)
            except ProcessLookupError:
                pass
        self.processes = [(n, p) for n, p in self.processes if p is not proc]
        self.note(f"stopped pid {proc.pid}, exit {proc.returncode}")

    def stop_all(self):
        for _, proc in reversed(list(self.processes)):
            self.stop(proc)

    # ---- the X display -----------------------------------------------------------------------

    def start_display(self):
        """Xvfb on a display number it picks itself (-displayfd), so parallel runs never collide."""
        read_fd, write_fd = os.pipe()
        self.xvfb = self.start("xvfb", ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", SCREEN,
                                        "-nolisten", "tcp"], pass_fds=(write_fd,))
        os.close(write_fd)
        number = b""
        deadline = time.monotonic() + 20
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read_fd], [], [], max(0.0, deadline - time.monotonic()))
            if not ready:
                raise Failure("Xvfb did not report its display number within 20 s")
            chunk = os.read(read_fd, 16)
            if not chunk:
                raise Failure("Xvfb ended before it reported its display number")
            number += chunk
        os.close(read_fd)
        self.display = ":" + number.decode().strip()
        self.note(f"display {self.display}")

    def x_env(self):
        env = dict(os.environ)
        env["DISPLAY"] = self.display
        return env

    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.x_env(), check=True, timeout=20,
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

    def pointer(self):
        """Where the X pointer is."""
        out = subprocess.run(["xdotool", "getmouselocation", "--shell"], env=self.x_env(), check=True, timeout=20,
                             capture_output=True, text=True).stdout
        values = dict(line.split("=", 1) for line in out.split())
        return int(values["X"]), int(values["Y"])

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", str(path)], env=self.x_env(), timeout=30,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def pixels(self, x, y, w, h):
        """The screen's pixels in a rectangle, as rows of (r, g, b)."""
        out = subprocess.run(["import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "-depth", "8", "ppm:-"],
                             env=self.x_env(), timeout=30, check=True, capture_output=True).stdout
        fields, pos = [], 0
        while len(fields) < 4:  # P6, width, height, maximum value
            while out[pos:pos + 1].isspace():
                pos += 1
            end = pos
            while not out[end:end + 1].isspace():
                end += 1
            fields.append(out[pos:end])
            pos = end
        width, height = int(fields[1]), int(fields[2])
        data = out[pos + 1:]
        return [[tuple(data[(r * width + c) * 3:(r * width + c) * 3 + 3]) for c in range(width)]
                for r in range(height)]

    # ---- Wine --------------------------------------------------------------------------------

    def wine_env(self):
        return prefix.environment(self.prefix, self.arch, self.locales, base=self.x_env(), locale=self.locale)

    def start_wine(self):
        """A fresh prefix for this run, served by one wineserver we own. Bare Xvfb has no window
        manager: Wine draws the captions itself."""
        try:
            self.locales = prefix.locale_dir(self.prefix, self.locale)
        except prefix.PrefixError as e:
            raise Failure(str(e)) from None
        if self.prefix.exists():
            shutil.rmtree(self.prefix)
        self.prefix.mkdir(parents=True)
        self.wineserver = self.start("wineserver", ["wineserver", "--foreground", "--persistent"],
                                     env=self.wine_env())
        try:
            prefix.prepare(self.prefix, decorated=False,
                           run=lambda argv, what: self.run_wine(argv, timeout=prefix.STEP_TIMEOUT_S, what=what)[0])
        except prefix.PrefixError as e:
            raise Failure(str(e)) from None

    def run_wine(self, argv, timeout=60, what=None, cwd=None):
        """Runs a Wine program to its end and gives (exit code, output bytes).

        The output goes through a file, not a pipe: Wine's own processes, started on the way,
        inherit the handle and would hold a pipe open for as long as they live.
        """
        self._runs += 1
        out_path = self.out / f"run-{self._runs}.out"
        with open(out_path, "wb") as out:
            proc = subprocess.Popen(argv, env=self.wine_env(), cwd=cwd, stdin=subprocess.DEVNULL, stdout=out,
                                    stderr=subprocess.DEVNULL)
        self.processes.append((what or argv[0], proc))
        try:
            proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.stop(proc)
            raise Failure(f"{what or argv} did not end within {timeout} s")
        self.processes = [(n, p) for n, p in self.processes if p is not proc]
        output = out_path.read_bytes()
        out_path.unlink()
        return proc.returncode, output

    def start_exe(self, name, exe, args=(), cwd=None):
        return self.start(name, ["wine", str(exe), *map(str, args)], env=self.wine_env(),
                          cwd=cwd or Path(exe).parent)

    def close(self):
        """Stops what we started: the programs, then Wine's own processes in our prefix, then X."""
        for name, proc in reversed(list(self.processes)):
            if name not in ("wineserver", "xvfb"):
                self.stop(proc)
        if self.wineserver is not None:
            subprocess.run(["wineserver", "--kill"], env=self.wine_env(), timeout=30,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                self.wineserver.wait(timeout=15)
            except subprocess.TimeoutExpired:
                pass
            self.stop(self.wineserver)
            self.wineserver = None
        if self.xvfb is not None:
            self.stop(self.xvfb)
            self.xvfb = None
        self.log.close()
