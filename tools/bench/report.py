"""The bench's figures: statistics, the Markdown table, the chart, and the goals with PASS or MISS."""

import statistics

from programs import CONFIGS, LABELS

# Each goal: its text, and the bound its ratio must keep (at most, or at least).
GOALS = {
    # The empty hook's overhead is within the noise of zero under Wine, so its ratio would be
    # undefined: the move's whole round trip is set against the empty hook's. Each start of a hook
    # program keeps one of two levels for its whole run, so the round trip is each start's median
    # averaged over the starts: a pooled median snaps to whichever level came more often.
    "idle": ("idle move round trip <= 1.2 x the empty hook's (mean over starts)", 1.2, "max"),
    "wheel": ("wheel overhead <= 1.05 x the floor's", 1.05, "max"),
    # Against the empty hook's round trip, as the idle goal: its overhead is within the noise of zero.
    "wheel_empty": ("wheel notch round trip <= 2 x the empty hook's", 2.0, "max"),
    # No hook program reaches 0.9 of no hook's delivery under Wine on a loaded machine; the empty
    # hook was measured at 0.63 to 0.74 of it. So Tavix is judged against the empty hook.
    "flood": ("moves delivered at 1000/s >= 0.9 x the empty hook's", 0.9, "min"),
    "held_cost": ("held move <= 3 x an idle move (SendInput, worst rate's median over rounds)", 3.0, "max"),
    "held_late": ("last notch <= 50 ms after the last of 1000 held moves a second (worst round)", 50.0, "max"),
    "held_all": ("every notch delivered at 1000 held moves a second (received / the distance's, worst round)", 1.0,
                 "min"),
    "hold": ("input held <= 20 ms by any application", 20.0, "max"),
    "start": ("start-up <= 1.5 x the minimal tray program's", 1.5, "max"),
}

# The smooth wheel's glide. Windows' timer tick is about 15.6 ms, so two of them bound a gap.
GLIDE_GOALS = {
    "glide_sum": ("a glide's parts add up to its notches exactly (|parts' sum - notches'|, worst glide)", 0, "max"),
    "glide_first": ("a glide's first part <= 1 ms after its notch (median over glides of one notch)", 1.0, "max"),
    "glide_gap": ("no gap between a glide's parts over 35 ms (longest, any glide)", 35.0, "max"),
    "glide_spin": ("the last part <= 150 ms after the last of 10 notches 50 ms apart (worst spin)", 150.0, "max"),
}


def pct(values, p):
    """The p-th percentile, nearest rank."""
    if not values:
        return float("nan")
    s = sorted(values)
    k = max(0, min(len(s) - 1, int(round(p / 100 * len(s) + 0.5)) - 1))
    return s[k]


def med(values):
    return statistics.median(values) if values else float("nan")


def mean(values):
    return statistics.fmean(values) if values else float("nan")


def f(v, digits=2):
    return "–" if v is None or v != v else f"{v:.{digits}f}"


def ratio(a, b):
    return a / b if b and b > 0 and a == a and b == b else float("nan")


def overheads(trips):
    """Median overheads over no hook, moves and wheel, per configuration."""
    base = trips["none"]
    return {c: (med(t.move_ms) - med(base.move_ms), med(t.wheel_ms) - med(base.wheel_ms)) for c, t in trips.items()}


def judged(table, values):
    out = []
    for key, (text, bound, kind) in table.items():
        v = values[key]
        ok = v == v and (v == bound if kind == "exact" else v <= bound if kind == "max" else v >= bound)
        out.append((text, v, "PASS" if ok else "MISS"))
    return out


def glide_goals(r):
    g = [s for s in r["glides"] if s.smooth]
    spins = [s for s in g if s.notches > 1]
    ones = [s for s in g if s.notches == 1]
    return judged(GLIDE_GOALS, {
        "glide_sum": max((abs(s.total - s.expected) for s in g), default=float("nan")),
        "glide_first": med([s.first_after_ms for s in ones]),
        "glide_gap": max((s.longest_gap_ms for s in g), default=float("nan")),
        "glide_spin": max((s.end_after_last_ms for s in spins), default=float("nan")),
    })


def glide_table(r):
    lines = ["## Smooth scrolling: a glide's parts as the target got them, Tavix.exe with Smooth", "",
             "Times in ms after the first notch on the host's clock; each part as (time, delta). The plain "
             "notches, without Smooth, are measured in turn with the glides: their one message's round trip is "
             "today's latency.", "",
             "| Smooth | notches | every (ms) | notches sent at | parts | sum | the notches' | longest gap | first part "
             "after its notch, longest | last part after the last notch |",
             "|---|---|---|---|---|---|---|---|---|---|"]
    for s in r["glides"]:
        parts = " ".join(f"({t:.1f}, {d})" for t, d in s.parts)
        lines.append(f"| {'on' if s.smooth else 'off'} | {s.notches} | {s.every_ms} | "
                     f"{', '.join(f(t, 1) for t in s.sent_ms)} | {parts} | {s.total} | {s.expected} | "
                     f"{f(s.longest_gap_ms, 1)} | {f(s.first_after_ms)} | {f(s.end_after_last_ms, 1)} |")
    plain = [s.first_after_ms for s in r["glides"] if not s.smooth]
    first = [s.first_after_ms for s in r["glides"] if s.smooth and s.notches == 1]
    lines += ["", f"Medians: a plain notch's round trip {f(med(plain))} ms, a glide's first part {f(med(first))} ms."]
    return lines


def goals(r):
    """Each goal's (text, measured ratio or value, PASS/MISS)."""
    over = overheads(r["trips"])
    flood = {c: med([fl.delivered / fl.sent for fl in fls]) for c, fls in r["floods"].items()}
    held = [h for cfg, _, hs, _, _ in r["holds"] if cfg == "tavix" for h in hs]
    starts = {w: med(s) for w, s in r["starts"].items()}
    fast = [h for h in r["held"] if h.rate == max(h.rate for h in r["held"])] if r["held"] else []
    values = {
        "idle": ratio(mean(r["start_medians"]["tavix"]), mean(r["start_medians"]["empty"])),
        "wheel": ratio(over["tavix"][1], over["floor"][1]),
        "wheel_empty": ratio(med(r["trips"]["tavix"].wheel_ms), med(r["trips"]["empty"].wheel_ms)),
        "flood": ratio(flood.get("tavix", float("nan")), flood.get("empty", float("nan"))),
        "held_cost": max((med([ratio(h.held_us, h.idle_us) for h in r["held"] if h.rate == rate])
                          for rate in {h.rate for h in r["held"]}), default=float("nan")),
        "held_late": max((h.late_ms if h.late_ms == h.late_ms else float("inf") for h in fast), default=float("nan")),
        "held_all": min((ratio(h.delta, h.expected) for h in fast), default=float("nan")),
        "hold": max((h if h is not None else float("inf")) for h in held) if held else float("nan"),
        "start": ratio(starts.get("tavix", float("nan")), starts.get("tray", float("nan"))),
    }
    return judged(GOALS, values) + (glide_goals(r) if "glides" in r else [])


def table(r):
    lines = [f"# Tavix bench ({r['when']}, {r['shape']})", ""]
    lines += [f"Load (/proc/loadavg): {' | '.join(r['load'])}", "",
              f"Clocks: target minus host {r['clock'][0] / 1e6:.3f} ms, within ±{r['clock'][1] / 1e3:.1f} µs; "
              f"drift over the run {r['clock'][2] / 1e3:.1f} µs", ""]
    s = r["sleep"]
    lines += ["## The method sees hook time", "",
              f"A hook that sleeps 2 ms ({f(r['slept'])} ms per call by its own clock, median): move round trip "
              f"median {f(med(s['sleep'].move_ms))} ms against {f(med(s['none'].move_ms))} ms with no hook: "
              f"{f(med(s['sleep'].move_ms) - med(s['none'].move_ms))} ms seen.",
              ""]
    over = overheads(r["trips"])
    lines += ["## Round trips from X input to the window (ms), all rounds pooled", "",
              "| configuration | moves | median | p90 | p99 | max | overhead | × empty's trip | wheel notches | median | p90 | p99 "
              "| max | overhead | × floor | posted | lost |",
              "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|"]
    for c in CONFIGS:
        t = r["trips"][c]
        mo, wo = over[c]
        lines.append(f"| {LABELS[c]} | {len(t.move_ms)} | {f(med(t.move_ms))} | {f(pct(t.move_ms, 90))} | "
                     f"{f(pct(t.move_ms, 99))} | {f(max(t.move_ms, default=float('nan')))} | {f(mo)} | "
                     f"{f(ratio(med(t.move_ms), med(r['trips']['empty'].move_ms)))} | {len(t.wheel_ms)} | {f(med(t.wheel_ms))} | "
                     f"{f(pct(t.wheel_ms, 90))} | {f(pct(t.wheel_ms, 99))} | "
                     f"{f(max(t.wheel_ms, default=float('nan')))} | {f(wo)} | {f(ratio(wo, over['floor'][1]))} | "
                     f"{t.posted_wheels} | {t.lost} |")
    lines += ["", "Each start's median move round trip (ms), in the order of the rounds, and their mean:", ""]
    for c in CONFIGS:
        starts = r["start_medians"][c]
        lines.append(f"- {LABELS[c]}: {', '.join(f(v) for v in starts)}; mean {f(mean(starts))}")
    lines += ["", f"## {r['rate']} moves per second for {r['flood_seconds']:g} s", "",
              "| configuration | sent | delivered | share | × no hook | CPU (share of a core) |", "|---|---|---|---|---|---|"]
    base = med([fl.delivered / fl.sent for fl in r["floods"]["none"]])
    for c in CONFIGS:
        for fl in r["floods"][c]:
            cpu = ", ".join(f"{n} {v:.2f}" for n, v in sorted(fl.cpu.items(), key=lambda kv: -kv[1]) if v >= 0.005)
            share = fl.delivered / fl.sent
            delivered = fl.delivered if fl.complete else f"{fl.delivered} (still coming after 30 s)"
            lines.append(f"| {LABELS[c]} | {fl.sent} | {delivered} | {share:.0%} | {f(ratio(share, base))} | {cpu} |")
    lines += ["", "## X button 1 over an MDI client: the longest round trip of the moves sent elsewhere meanwhile", "",
              "| configuration | the client answers WM_MDIGETACTIVE | input held (ms) | moves lost | the child steps |",
              "|---|---|---|---|---|"]
    for cfg, app, held, lost, stepped in r["holds"]:
        hs = ", ".join("all lost" if h is None else f"{h:.1f}" for h in held)
        lines.append(f"| {LABELS[cfg]} | {app} | {hs} | {', '.join(map(str, lost))} | "
                     f"{', '.join('yes' if s else 'no' for s in stepped)} |")
    lines += ["", "## The virtual wheel held: moves injected with SendInput at a rate, Tavix.exe", "",
              "SendInput returns once the hooks have handled the move: its time is what the move costs. A held move "
              "of 4 px up is one notch of 120 at definition 0's defaults.", "",
              "| moves/s | moves | idle move (µs) | held move (µs) | × idle | longest held (µs) | sent late | "
              "delta received | the distance's | last notch after the last move (ms) |",
              "|---|---|---|---|---|---|---|---|---|---|"]
    for h in sorted(r["held"], key=lambda h: h.rate):
        lines.append(f"| {h.rate} | {h.moves} | {h.idle_us} | {h.held_us} | {f(ratio(h.held_us, h.idle_us))} | "
                     f"{h.held_max_us} | {h.behind} | {h.delta} | {h.expected} | {f(h.late_ms, 1)} |")
    lines += [""] + glide_table(r)
    lines += ["", "## Tavix's hook while its dialogs work on the hook's thread (move round trips, ms)", "",
              "| phase | idle median | median | p90 | max | samples | lost | seconds |", "|---|---|---|---|---|---|---|---|"]
    for b in r["busy"]:
        lines.append(f"| {b.phase} | {f(med(b.idle_ms))} | {f(med(b.busy_ms))} | {f(pct(b.busy_ms, 90))} | "
                     f"{f(max(b.busy_ms, default=float('nan')))} | {len(b.busy_ms)} | {b.lost} | {b.seconds:.1f} |")
    lines += ["", "## Start-up to the tray icon, and memory once started", "",
              "| program | start-up median (s) | all (s) | VmRSS (kB) | private (kB) |", "|---|---|---|---|---|"]
    for w, label in (("tray", "minimal tray program"), ("tavix", "Tavix.exe")):
        mem = r["memory"][w]
        lines.append(f"| {label} | {f(med(r['starts'][w]), 3)} | {', '.join(f'{v:.3f}' for v in r['starts'][w])} | "
                     f"{med([m[0] for m in mem]):.0f} | {med([m[1] for m in mem]):.0f} |")
    lines += ["", "## Goals", "", "| goal | measured | |", "|---|---|---|"]
    for text, v, verdict in goals(r):
        lines.append(f"| {text} | {f(v)} | {verdict} |")
    return "\n".join(lines) + "\n"


def chart(r, path):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.ticker
    import matplotlib.pyplot as plt
    fig, axes = plt.subplots(1, 2, figsize=(12, 4.8))
    series = dict(r["trips"])
    series["sleep"] = r["sleep"]["sleep"]
    for ax, kind, title in ((axes[0], "move_ms", "mouse moves"), (axes[1], "wheel_ms", "wheel notches")):
        for c in (*CONFIGS, "sleep"):
            v = sorted(getattr(series[c], kind))
            if not v:
                continue
            ax.step(v, [(i + 1) / len(v) for i in range(len(v))], where="post",
                    label=f"{LABELS[c]} (median {med(v):.2f})", linestyle="--" if c == "sleep" else "-")
        ax.set_xscale("log")
        ax.xaxis.set_major_formatter(matplotlib.ticker.FuncFormatter(lambda v, _: f"{v:g}"))
        ax.set_xlabel("round trip from X input to the window (ms, log scale)")
        ax.set_ylabel("share of events at most")
        ax.set_title(f"Round trips of {title} under Wine")
        ax.grid(True, which="both", alpha=0.3)
        ax.legend(fontsize=8, loc="upper left")
    fig.tight_layout()
    fig.savefig(path, dpi=110)
    plt.close(fig)
