"""scripts/bench: what Tavix's hook costs the pointer, measured under Wine on a private X display,
side by side with no hook, an empty hook and the floor of calls every event must make.

The virtual wheel held is measured with moves injected by SendInput from inside Wine, the one
path on which Wine lets the hook pin the cursor, at 125, 500 and 1000 moves a second.

Configurations are interleaved over rounds, the order rotated each round, so that a change in the
machine's load falls on all of them alike. Writes build/bench/bench.md and build/bench/latency.png.
The bench reports its goals as PASS or MISS and fails only when it could not measure.
"""

import argparse
import shutil
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path[:0] = [str(ROOT / "tests" / "wine"), str(Path(__file__).resolve().parent)]

from session import Session  # noqa: E402
import measures  # noqa: E402
from mdi_app import MdiApp  # noqa: E402
from programs import CONFIGS, LABELS, Programs, memory_kb  # noqa: E402
import report  # noqa: E402
from target import Target  # noqa: E402
from xtest import XTest  # noqa: E402

TARGET_RECT = (1000, 60, 260, 200)  # clear of the tray at the top left and of dialogs in the middle
MDI_AT = (560, 600)
HELD_AT = (TARGET_RECT[0] + TARGET_RECT[2] // 2, TARGET_RECT[1] + TARGET_RECT[3] // 2)
# X button 1 holds the virtual wheel; only for the held wheel, as it would take the MDI X button.
HELD_SETTINGS = "[COMMON]\n5BtnExX1=1\n"
# Smooth in definition 0, beside its default flags (HScroll, HWheel), written into the running
# section; and the glides measured: one notch, and a spin of ten notches 50 ms apart.
PLAIN_FLAGS = 0x8 | 0x10
SMOOTH_FLAGS = PLAIN_FLAGS | 0x40
GLIDES = ((False, 1, 0), (True, 1, 0), (True, 10, 50))
FLOOD_RATE = 1000
MDI_APPS = ((0, "at once"), (300, "after 300 ms"), (-1, "never"))
SEEN_SHARE = 0.8  # of the hook's sleep the round trips must show, against the noise of the no-hook path
TOOLS = ("benchtarget.exe", "benchhook.exe", "benchmdi.exe", "benchtray.exe")


def rotated(items, k):
    k %= len(items)
    return list(items[k:]) + list(items[:k])


def load():
    return " ".join(Path("/proc/loadavg").read_text().split()[:3])


def say(text):
    print(text, flush=True)


def programs_of(build):
    exes = {"Tavix.exe": build / "Tavix.exe"}
    exes.update({t: build / "tools" / "bench" / t for t in TOOLS})
    missing = [str(p) for p in exes.values() if not p.exists()]
    if missing:
        sys.exit("bench: build the win32 preset first; missing " + ", ".join(missing))
    return exes


def glides(shape, progs, target, x, points, r):
    say(f"== smooth scrolling: a glide of one notch, and of ten 50 ms apart, beside a plain notch; load {load()}")
    r["glides"] = []
    proc = progs.start("tavix")
    for k in range(shape.glide_repeats):
        for smooth, notches, every in rotated(GLIDES, k):
            target.set_def_flags(0, SMOOTH_FLAGS if smooth else PLAIN_FLAGS)
            r["glides"].append(measures.glide(target, x, points, smooth, notches, every))
    progs.stop("tavix", proc)


def run(shape, exes, out, r, glides_only=False):
    # The programs' output files are followed for their lines: none may be left from a run before.
    shutil.rmtree(out / "session", ignore_errors=True)
    s = Session(out / "session")
    x = None
    try:
        s.start_display()
        s.start_wine()
        target = Target(s, exes["benchtarget.exe"], TARGET_RECT)
        x = XTest(s.display)
        progs = Programs(s, target, exes, out / "session")
        points = measures.Points(TARGET_RECT)
        offset, uncertainty = target.calibrate()
        if glides_only:
            glides(shape, progs, target, x, points, r)
            target.close()
            return

        say("== the method sees hook time: no hook against a hook that sleeps 2 ms")
        r["sleep"] = {}
        for c in ("none", "sleep"):
            proc = progs.start(c)
            r["sleep"][c] = measures.Trips()
            measures.round_trips(target, x, points, shape.moves, 0, r["sleep"][c])
            if c == "sleep":
                r["slept"] = report.med(progs.slept_ms(proc))
            progs.stop(c, proc)
        seen = report.med(r["sleep"]["sleep"].move_ms) - report.med(r["sleep"]["none"].move_ms)
        sees = seen >= SEEN_SHARE * r["slept"]
        say(f"   the hook slept {r['slept']:.2f} ms per call (median), the median move took {seen:.2f} ms longer: "
            f"{'the method sees hook time' if sees else 'THE METHOD DOES NOT SEE HOOK TIME'}")

        r["trips"] = {c: measures.Trips() for c in CONFIGS}
        r["start_medians"] = {c: [] for c in CONFIGS}
        for k in range(shape.rounds):
            order = rotated(CONFIGS, k)
            say(f"== round trips, round {k + 1}/{shape.rounds}: {', '.join(order)}; load {load()}")
            r["load"].append(load())
            for c in order:
                proc = progs.start(c)
                counted = len(r["trips"][c].move_ms)
                measures.round_trips(target, x, points, shape.moves, shape.wheels, r["trips"][c])
                r["start_medians"][c].append(report.med(r["trips"][c].move_ms[counted:]))
                progs.stop(c, proc)

        r["floods"] = {c: [] for c in CONFIGS}
        for k in range(max(1, shape.rounds // 2)):
            order = rotated(CONFIGS, k)
            say(f"== {FLOOD_RATE} moves/s for {shape.flood_seconds:g} s: {', '.join(order)}; load {load()}")
            for c in order:
                proc = progs.start(c)
                r["floods"][c].append(measures.flood(target, x, points, FLOOD_RATE, shape.flood_seconds, s.prefix,
                                                     s.xvfb.pid))
                progs.stop(c, proc)

        say(f"== X button over MDI applications; load {load()}")
        holds = {}
        for k in range(shape.mdi_repeats):
            for c in rotated(("none", "tavix"), k):
                proc = progs.start(c)
                for delay, what in rotated(MDI_APPS, k):
                    app = MdiApp(s, exes["benchmdi.exe"], delay, *MDI_AT)
                    held, lost, stepped = measures.x_button_hold(target, x, app, points)
                    app.stop()
                    h = holds.setdefault((c, what), ([], [], []))
                    h[0].append(held)
                    h[1].append(lost)
                    h[2].append(stepped)
                progs.stop(c, proc)
        r["holds"] = [(c, what, *holds[(c, what)]) for c in ("none", "tavix") for _, what in MDI_APPS]

        say(f"== the virtual wheel held, moves injected at {', '.join(map(str, measures.HELD_RATES))} a second; "
            f"load {load()}")
        r["held"] = []
        progs.settings(HELD_SETTINGS)
        for k in range(shape.held_rounds):
            proc = progs.start("tavix")
            for rate in rotated(measures.HELD_RATES, k):
                r["held"].append(measures.held_wheel(target, rate, shape.held_seconds, HELD_AT))
            progs.stop("tavix", proc)
        progs.settings(None)

        glides(shape, progs, target, x, points, r)

        say(f"== Tavix's dialogs on the hook's thread; load {load()}")
        proc = progs.start("tavix")
        r["busy"] = measures.dialog_phases(target, x, points)
        progs.stop("tavix", proc)

        say(f"== start-up to the tray icon, and memory; load {load()}")
        r["starts"] = {"tray": [], "tavix": []}
        r["memory"] = {"tray": [], "tavix": []}
        for k in range(shape.starts):
            for which in rotated(("tray", "tavix"), k):
                proc, seconds = progs.start_resident(which)
                for _ in range(20):  # a little work done, as a resident program does while it waits
                    measures.move_trip(target, x, points)
                r["starts"][which].append(seconds)
                r["memory"][which].append(memory_kb(proc.pid))
                progs.stop(which, proc)

        later, _ = target.calibrate()
        r["clock"] = (offset, uncertainty, later - offset)
        r["load"].append(load())
        target.close()
    finally:
        if x is not None:
            x.close()
        s.close()


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--quick", action="store_true", help="one short round of everything")
    ap.add_argument("--rounds", type=int,
                    help=f"rounds of the round trips (default {measures.FULL.rounds}, quick {measures.QUICK.rounds})")
    ap.add_argument("--build", type=Path, default=ROOT / "build" / "win32", help="the win32 build folder")
    ap.add_argument("--out", type=Path, help="where the figures go (default build/bench, quick build/bench/quick)")
    ap.add_argument("--glide", action="store_true", help="only the smooth wheel's glides, into glide.md")
    args = ap.parse_args()
    # A quick run never overwrites the figures of a full one.
    if args.out is None:
        args.out = ROOT / "build" / "bench" / ("quick" if args.quick else "")
    shape = measures.QUICK if args.quick else measures.FULL
    if args.rounds:
        shape = measures.Shape(**{**shape.__dict__, "rounds": args.rounds})
    exes = programs_of(args.build)
    args.out.mkdir(parents=True, exist_ok=True)
    began = time.monotonic()
    r = {"when": time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime()), "load": [load()], "rate": FLOOD_RATE,
         "flood_seconds": shape.flood_seconds,
         "shape": f"{'quick' if args.quick else 'full'}: {shape.rounds} round(s) of {shape.moves} moves and "
                  f"{shape.wheels} notches per configuration"}
    say(f"bench: load {r['load'][0]}, {shape.rounds} round(s), Tavix.exe from {exes['Tavix.exe']}")
    if args.glide:
        run(shape, exes, args.out, r, glides_only=True)
        md = args.out / "glide.md"
        md.write_text("\n".join([f"# Tavix bench, the glides alone ({r['when']}, load {load()})", ""] +
                                report.glide_table(r)) + "\n", encoding="utf-8")
        for text, v, verdict in report.glide_goals(r):
            say(f"   {verdict}  {text}: {report.f(v)}")
        say(f"bench: {md} written in {time.monotonic() - began:.0f} s")
        return
    run(shape, exes, args.out, r)
    md = args.out / "bench.md"
    md.write_text(report.table(r), encoding="utf-8")
    png = args.out / "latency.png"
    report.chart(r, png)
    over = report.overheads(r["trips"])
    say("== overheads over no hook (medians, ms): " +
        ", ".join(f"{LABELS[c]} move {over[c][0]:.2f} wheel {over[c][1]:.2f}" for c in CONFIGS if c != "none"))
    say("== goals")
    for text, v, verdict in report.goals(r):
        say(f"   {verdict}  {text}: {report.f(v)}")
    say(f"bench: {md} and {png} written in {time.monotonic() - began:.0f} s")


if __name__ == "__main__":
    main()
