"""The harness of the Wine scenarios: a scenario's Context (its programs, folder, log and
screenshots), the step that compares what the probe got with a table, queue by queue, and the
helpers that build parameters, settings files and the section's expected values.

A step's table lists (window, queue, message, wParam, lParam) rows; the queues are
  post   what Tavix posted to the window (the hook's replacement messages);
  input  what the window system delivered from the input itself;
  hook   what the probe's own low-level hook, the next one after Tavix's, saw of the events Tavix
         passed on, with the message and record as Tavix left them;
  sent   what reached a window procedure by a send.
Moves are left out of the tables; the step ends with a move whose arrival proves that everything
before it has been handled (Probe.sync).
"""

from pathlib import Path

import setting_table
from probe import Probe
from session import Failure, wait_for
from tavix import Control, Tavix

WM = {
    "WM_LBUTTONDOWN", "WM_LBUTTONUP", "WM_RBUTTONDOWN", "WM_RBUTTONUP", "WM_MBUTTONDOWN", "WM_MBUTTONUP",
    "WM_MOUSEWHEEL", "WM_MOUSEHWHEEL", "WM_XBUTTONDOWN", "WM_XBUTTONUP", "WM_XBUTTONDBLCLK", "WM_VSCROLL",
    "WM_HSCROLL", "WM_MDINEXT",
}
SB_LINEUP = SB_LINELEFT = 0
SB_LINEDOWN = SB_LINERIGHT = 1
MK_LBUTTON = 0x01
MK_SHIFT = 0x04
MK_CONTROL = 0x08
MK_MBUTTON = 0x10
MK_XBUTTON1 = 0x20
MK_XBUTTON2 = 0x40


def lp(x, y):
    """An lParam made of two 16-bit coordinates."""
    return ((y & 0xFFFF) << 16) | (x & 0xFFFF)


def wp(hi, lo=0):
    return ((hi & 0xFFFF) << 16) | (lo & 0xFFFF)


class Context:
    def __init__(self, session, programs, folder):
        self.session = session
        self.programs = programs
        self.folder = Path(folder)
        self.folder.mkdir(parents=True, exist_ok=True)
        session.log_dir = self.folder
        self.control = Control(session, programs["tavixctl.exe"])
        self.tavixes = []
        self.probes = []
        self._log = open(self.folder / "steps.log", "a", encoding="utf-8")
        self._shots = 0

    def note(self, text):
        self._log.write(text + "\n")
        self._log.flush()

    def shot(self, label):
        self._shots += 1
        self.session.screenshot(self.folder / f"{self._shots:02d}-{label}.png")

    def tavix(self, ini=None, folder="app"):
        t = Tavix(self.session, self.control, self.folder / folder, self.programs["Tavix.exe"], ini)
        self.tavixes.append(t)
        return t.start()

    def probe(self, name="probe.exe", program="probe.exe", answer_late_ms=None, core_window=False, options=()):
        """A probe with its own hook; started before Tavix, so that its hook comes after Tavix's.
        `name` is the file name it runs under, `program` the build it is a copy of. With
        `answer_late_ms` its MDI client answers WM_MDIGETACTIVE that late; with `core_window` it
        opens a window of a Store application's content class too; `options` are further
        command-line options (probe.cpp)."""
        p = Probe(self.session, self.folder / "probe", self.programs[program], name,
                  answer_late_ms=answer_late_ms, core_window=core_window, options=options)
        self.probes.append(p)
        p.start()
        return p

    def cleanup(self):
        for t in self.tavixes:
            t.stop()
        for p in self.probes:
            p.stop()
        self._log.close()
        wait_for(lambda: self.control.window() is None, 'no window of class "Tavix" left', timeout=15)

    # ---- steps ----------------------------------------------------------------------------

    def step(self, probe, title, *xdotool, expect, sent=None, sync="plain"):
        """Runs one xdotool command line, waits for its effects, compares them with `expect`.

        `expect` lists (window, queue, message, wParam, lParam) rows; an lParam of None matches
        any value. `sent`, when given, is compared with the messages sent to window procedures.
        """
        mark = probe.mark()
        if xdotool:
            self.session.xdotool(*xdotool)
        probe.sync(sync)
        got = probe.since(mark, names=WM)
        self.note(f"--- {title}\n" + "\n".join(f"    {m}" for m in got))
        compare(title, [m for m in got if m.queue != "sent"], expect, probe)
        if sent is not None:
            compare(title + " (sent)", [m for m in got if m.queue == "sent"], sent, probe)
        return got

    def focus_elsewhere(self, probe):
        """Gives the keyboard focus to the probe's focus window, away from where the wheel turns."""
        focus = probe["focus"]
        self.session.xdotool("mousemove", *focus.center, "click", "1")
        probe.sync()
        wait_for(lambda: self.control.foreground()[1] == focus.hwnd, "the focus window in the foreground")

    def foreground_is(self, probe, name):
        hwnd = probe[name].hwnd
        wait_for(lambda: self.control.foreground()[1] == hwnd, f"{name} to be the foreground window")


def compare(title, got, expect, probe):
    """Fails unless each queue holds exactly the expected rows, in order."""
    def row(m):
        return (m.window, m.queue, m.name, m.wparam, m.lparam)

    def fmt(r):
        wparam, lparam = ("any" if v is None else f"{v:08x}" for v in r[3:])
        return f"{r[0]} {r[1]} {r[2]} {wparam} {lparam}"

    queues = sorted({r[1] for r in expect} | {m.queue for m in got})
    ok = True
    for q in queues:
        want = [r for r in expect if r[1] == q]
        have = [row(m) for m in got if m.queue == q]
        if len(want) != len(have) or any(w[:3] != h[:3] or any(a is not None and a != b for a, b in
                                                               zip(w[3:], h[3:])) for w, h in zip(want, have)):
            ok = False
    if not ok:
        raise Failure(f"{title}:\n  expected:\n" + "".join(f"    {fmt(r)}\n" for r in expect)
                      + "  got:\n" + "".join(f"    {fmt(row(m))}\n" for m in got))


def ini(*sections):
    return "".join(f"[{name}]\n" + "".join(f"{k}={v}\n" for k, v in keys) for name, keys in sections)


# A definition of the section as defaults leave it, in the order of definition_tuple.
DEFAULT_DEF = (setting_table.DEFAULT_FLAGS, *(setting_table.NUMBER[k].default for k in ("NotchPix", "WheelDelta",
                                                                                        "NotchCnt")), b"", "000000")


def definition_tuple(d):
    """A definition of the section as (flags, NotchPix, WheelDelta, NotchCnt, name, tail)."""
    return (d.flags, d.notchpix, d.wheeldelta, d.notchcnt, d.name, d.tail)


# ---- the tray icon, read from the screen -------------------------------------------------------

def tray_icon(ctx):
    """Where Tavix's icon is: the first one of Wine's own tray window."""
    trays = wait_for(lambda: [w for w in ctx.control.titled("Wine System Tray") if w.visible], "the system tray window")
    return trays[0].client[0] + 10, trays[0].client[1] + 10


def icon_colour(ctx, icon):
    pixels = [px for row in ctx.session.pixels(icon[0] - 6, icon[1] - 6, 12, 12) for px in row]
    if sum(1 for r, g, b in pixels if r > 180 and g < 60 and b < 60) > len(pixels) // 3:
        return "red"
    if sum(1 for r, g, b in pixels if b > 180 and r < 60) > len(pixels) // 3:
        return "blue"
    return "other"
