#!/usr/bin/env python3
"""Tavix at work where there is no display: on a private Xvfb display with a fresh Wine prefix,
Tavix.exe and the probe run, the wheel and the virtual wheel turn over the probe's windows, and
what the probe received is printed. Everything started here is stopped again.

Usage: tests/wine/demo.py [WIN32_BUILD [OUT]]   (default build/win32 and build/demo)
Prints the transcript and the path of the screenshot it writes into OUT.
"""

import shutil
import signal
import sys
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

from probe import signed16  # noqa: E402
from harness import Context, icon_colour, ini, tray_icon  # noqa: E402
from session import Failure, Session, wait_for  # noqa: E402

ROOT = HERE.parent.parent
# The virtual wheel held with X button 1, ten pixels a notch, both axes at once.
SETTINGS = ini(("COMMON", [("5BtnExX1", "1")]), ("DEF00", [("NotchPix", "10"), ("NotchCnt", "0")]))
SHOWN = {"WM_MOUSEWHEEL", "WM_MOUSEHWHEEL", "WM_VSCROLL", "WM_HSCROLL"}
SB = {0: "SB_LINEUP", 1: "SB_LINEDOWN"}


def programs(build):
    found = {}
    for name in ("Tavix.exe", "probe.exe", "tavixctl.exe"):
        hits = [f for f in sorted(Path(build).rglob(name)) if "CMakeFiles" not in f.parts]
        if not hits:
            raise Failure(f"{name} is not in {build}: build the win32 preset first")
        found[name] = hits[0]
    return found


def describe(m):
    if m.name in ("WM_MOUSEWHEEL", "WM_MOUSEHWHEEL"):
        what = f"{m.name} {signed16(m.wparam >> 16):+d}"
    else:
        what = f"{m.name} {SB.get(m.wparam & 0xFFFF, m.wparam & 0xFFFF)}"
    by = "posted by Tavix" if m.queue == "post" else f"from the {m.queue} queue"
    return f"{m.window:<7} {what:<24} {by}"


class Demo:
    def __init__(self, ctx, probe):
        self.ctx = ctx
        self.probe = probe
        self.missing = 0

    def show(self, action, mark, expect=1):
        """Prints what reached the probe's windows since `mark`, waiting for `expect` messages."""
        def got():
            return self.probe.since(mark, names=SHOWN)
        try:
            wait_for(lambda: len(got()) >= expect, action, timeout=5)
        except Failure:
            pass
        messages = got()
        self.missing += not messages
        print(f"  {action}")
        for m in messages:
            print(f"      -> {describe(m)}")
        if not messages:
            print("      -> nothing arrived")

    def wheel(self, window, button, action):
        mark = self.probe.mark()
        self.ctx.session.xdotool("mousemove", *self.probe[window].center, "click", button)
        self.show(f'{action} over "{window}"', mark)

    def virtual_wheel(self, window, moves):
        """Holds X button 1 over `window`, and for each move goes there and back to the anchor."""
        ax, ay = self.probe[window].center
        self.probe.move(window, ax, ay)
        self.ctx.session.xdotool("mousedown", "8")
        try:
            for dx, dy, action in moves:
                mark = self.probe.mark()
                self.ctx.session.xdotool("mousemove", ax + dx, ay + dy)
                self.show(f'X button 1 held over "{window}", the mouse moved {action}', mark,
                          expect=(dx != 0) + (dy != 0))
                self.ctx.session.xdotool("mousemove", ax, ay)
        finally:
            self.ctx.session.xdotool("mouseup", "8")


def stopped_from_outside(signum, frame):
    # Raised into the demo, so that its clean-up stops everything it started.
    raise KeyboardInterrupt(f"signal {signum}")


def main(argv):
    build = Path(argv[0]) if argv else ROOT / "build" / "win32"
    out = (Path(argv[1]) if len(argv) > 1 else ROOT / "build" / "demo").resolve()
    if out.exists():
        shutil.rmtree(out)
    session = Session(out)
    signal.signal(signal.SIGTERM, stopped_from_outside)
    try:
        found = programs(build)
        started = time.monotonic()
        print(f"Starting a private X display and a fresh Wine prefix in {out} ...")
        session.start_display()
        session.start_wine()
        ctx = Context(session, found, out / "demo")
        try:
            p = ctx.probe()
            ctx.focus_elsewhere(p)
            ctx.tavix(SETTINGS)
            print(f"Tavix.exe and the probe run on display {session.display}. The keyboard focus is on the "
                  f'probe\'s window "focus";\nthe wheel turns over other windows of the probe, which logs what '
                  "each receives:")
            demo = Demo(ctx, p)
            demo.wheel("plain", "4", "wheel forward")
            demo.wheel("plain", "5", "wheel backward")
            demo.wheel("scroll", "4", "wheel forward")
            demo.virtual_wheel("plain", [(0, -20, "20 pixels up"), (0, 20, "20 pixels down"),
                                         (30, 0, "30 pixels right"), (-10, -10, "10 pixels left and up")])
            icon = tray_icon(ctx)
            wait_for(lambda: icon_colour(ctx, icon) == "red", "the idle tray icon after the release")
            shot = out / "demo.png"
            session.screenshot(shot)
            print(f"Screenshot of the display, the probe's windows and Tavix's tray icon at the top left: {shot}")
        finally:
            ctx.cleanup()
        print(f"Stopped everything started ({time.monotonic() - started:.0f} s).")
        return 1 if demo.missing else 0
    except Failure as e:
        print(f"demo failed: {e}", file=sys.stderr)
        return 1
    except KeyboardInterrupt:
        print("interrupted; stopping everything started", file=sys.stderr)
        return 130
    finally:
        signal.signal(signal.SIGTERM, signal.SIG_IGN)
        session.close()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
