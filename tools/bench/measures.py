"""The measurements, each driven by real X input through XTest and timed on the host's clock.

Every wait polls with a cap: a lost event is counted as lost, never waited for without end.
"""

import time
from dataclasses import dataclass, field

from programs import cpu_seconds, prefix_processes

WM_COMMAND, WM_SYSCOMMAND = 0x0111, 0x0112
IDOK = 1
IDM_SETTINGS, IDM_ASSOCIATE = 101, 102
ARRIVAL_CAP = 2.0  # seconds an event may take before it counts as lost
WARM_UP = 5  # events after a start, not counted: the first calls of a fresh hook load and page in


@dataclass
class Shape:
    """How much each measurement does; --quick takes a small one."""
    rounds: int
    moves: int
    wheels: int
    flood_seconds: float
    mdi_repeats: int
    starts: int
    held_rounds: int
    held_seconds: float
    glide_repeats: int


# Under Wine a hook program's round trips settle, for its whole run, at one of two levels some
# 0.1 ms apart, picked as it starts (the same empty hook gave 0.14 and 0.26 ms medians in two
# starts). Each round starts every configuration afresh, and the idle goal averages each start's
# median (report.py): a pooled median snapped to one level, giving 0.94 to 1.48 from run to run.
FULL = Shape(rounds=10, moves=300, wheels=120, flood_seconds=10.0, mdi_repeats=3, starts=5, held_rounds=3,
             held_seconds=3.0, glide_repeats=5)
QUICK = Shape(rounds=1, moves=40, wheels=20, flood_seconds=2.0, mdi_repeats=1, starts=1, held_rounds=1,
              held_seconds=1.0, glide_repeats=1)


class Points:
    """Points of the target's corner clear of any dialog, each different from the one before."""

    def __init__(self, rect):
        self.left, self.top = rect[0] + 10, rect[1] + 10
        self.n = 0

    def next(self):
        self.n += 1
        return self.left + self.n % 17, self.top + (self.n // 17) % 11


@dataclass
class Trips:
    move_ms: list = field(default_factory=list)
    wheel_ms: list = field(default_factory=list)
    lost: int = 0
    posted_wheels: int = 0


def move_trip(target, x, points, cap=ARRIVAL_CAP):
    """One move's round trip in ms, or None when it did not arrive within `cap` seconds."""
    pt = points.next()
    mark = target.mark()
    sent = x.move(*pt)
    got = target.wait(mark, lambda a: a.kind == "m" and a.fields == pt, cap)
    return None if got is None else (target.host_ns(got) - sent) / 1e6


def round_trips(target, x, points, moves, wheels, into):
    """Moves, then wheel notches (forward and back in turn), each sent when the last has arrived."""
    for i in range(WARM_UP + moves):
        ms = move_trip(target, x, points)
        if ms is None:
            into.lost += 1
        elif i >= WARM_UP:
            into.move_ms.append(ms)
    x.move(*points.next())
    for i in range(WARM_UP + wheels):
        mark = target.mark()
        sent = x.click(4 + i % 2)
        got = target.wait(mark, lambda a: a.kind == "w", ARRIVAL_CAP)
        if got is None:
            into.lost += 1
        elif i >= WARM_UP:
            into.wheel_ms.append((target.host_ns(got) - sent) / 1e6)
            into.posted_wheels += got.fields[1] == "post"


@dataclass
class Flood:
    sent: int
    delivered: int
    seconds: float
    cpu: dict  # process name: share of one core over the flood
    complete: bool  # the closing move arrived: every move that was to come had come


def flood(target, x, points, rate, seconds, prefix, xvfb_pid):
    """Moves at `rate` per second for `seconds`; counts the moves that reach the target, and the
    CPU each process of the prefix (and the X server) spends meanwhile."""
    procs = prefix_processes(prefix)
    procs[xvfb_pid] = "Xvfb"
    before = {pid: cpu_seconds(pid) for pid in procs}
    mark = target.mark()
    count = int(rate * seconds)
    start = time.monotonic()
    for k in range(count):
        due = start + k / rate
        while True:
            now = time.monotonic()
            if now >= due:
                break
            if due - now > 0.0005:
                time.sleep(due - now - 0.0003)
        x.move(*points.next())
        if k % 50 == 0:
            target.pump(0)
    wall = time.monotonic() - start
    after = {pid: cpu_seconds(pid) for pid in procs}
    # A last move of its own, to a point of its own: when it is in, every earlier one that will come is in.
    last = (target.rect[0] + target.rect[2] - 20, target.rect[1] + target.rect[3] - 20)
    x.move(*last)
    end = target.wait(mark, lambda a: a.kind == "m" and a.fields == last, 30.0)
    delivered = sum(1 for a in target.arrivals[mark:] if a.kind == "m" and a.fields != last)
    cpu = {}
    for pid, name in procs.items():
        if before[pid] is not None and after[pid] is not None:
            cpu[name] = cpu.get(name, 0.0) + (after[pid] - before[pid]) / wall
    return Flood(count, delivered, wall, cpu, end is not None)


HOLD_TRAIN = 1.0  # seconds of moves after the X press, longer than any wait of the hook's


def x_button_hold(target, x, mdi, points):
    """Presses and releases X button 1 over the MDI client's empty corner, then sends moves into
    the target, each when the last has arrived, for HOLD_TRAIN seconds: the longest of their round
    trips is how long the X button held the input. The moves start at once, because the press and
    the first moves reach the hook from different processes in either order. Gives (held ms, lost
    moves, whether the active child changed)."""
    corner = (mdi.client[2] - 30, mdi.client[3] - 30)
    x.move(*corner)
    activations = mdi.activations()
    x.click(8)
    trips, lost = [], 0
    start = time.monotonic()
    while time.monotonic() - start < HOLD_TRAIN:
        ms = move_trip(target, x, points)
        if ms is None:
            lost += 1
        else:
            trips.append(ms)
    stepped = mdi.wait_activation(activations, 1.5)
    return max(trips, default=None), lost, stepped


@dataclass
class Busy:
    phase: str
    idle_ms: list
    busy_ms: list
    lost: int
    seconds: float


STALL_CAP = 10.0  # seconds a move may wait on a dialog's work before it counts as lost


def during(target, x, points, phase, act, done, cap=20.0, tail=20):
    """Round trips of moves, back to back, before an action on Tavix's thread, while it runs and
    until `done` holds, then `tail` more. A move waits up to STALL_CAP, so that a long stall of
    the thread is measured, not cut off."""
    idle = [ms for ms in (move_trip(target, x, points) for _ in range(20)) if ms is not None]
    busy, lost = [], 0
    act()
    start = time.monotonic()
    after = None
    while time.monotonic() - start < cap:
        ms = move_trip(target, x, points, STALL_CAP)
        if ms is None:
            lost += 1
        else:
            busy.append(ms)
        if after is None and done():
            after = 0
        if after is not None:
            after += 1
            if after >= tail:
                break
    return Busy(phase, idle, busy, lost, time.monotonic() - start)


def dialog_phases(target, x, points):
    """The association dialog filling its list and saving on OK, and the settings dialog saving
    on OK: all run on the thread that serves Tavix's hook."""
    def opened():
        return target.dialogs("Tavix") > 0

    def closed():
        return target.dialogs("Tavix") == 0

    def post(cmd):
        return lambda: target.post("Tavix", WM_SYSCOMMAND, cmd)

    def ok():
        return target.post_dialog("Tavix", WM_COMMAND, IDOK)
    return [
        during(target, x, points, "association dialog opens (fills its list)", post(IDM_ASSOCIATE), opened),
        during(target, x, points, "association dialog OK (saves)", ok, closed),
        during(target, x, points, "settings dialog opens", post(IDM_SETTINGS), opened),
        during(target, x, points, "settings dialog OK (saves)", ok, closed),
    ]


# The virtual wheel held: definition 0's defaults make a notch of WHEEL_DELTA out of every
# NOTCH_PIX pixels, so that each held move of NOTCH_PIX pixels up is one notch forward.
HELD_RATES = (125, 500, 1000)
NOTCH_PIX, WHEEL_DELTA = 4, 120
NOTCHES_QUIET = 3.0  # seconds without a notch after which no more are coming


@dataclass
class Held:
    rate: int
    moves: int
    idle_us: int  # median SendInput of a move, the wheel not held
    held_us: int  # the same while it is held
    held_max_us: int
    behind: int  # held moves sent more than a period after their time
    delta: int  # the wheel delta the target received
    expected: int  # the distance's
    late_ms: float  # the last notch after the last move was due; nan when none came


def held_wheel(target, rate, seconds, anchor):
    """Moves at `rate` a second injected with SendInput, first with the wheel not held, then
    while X button 1 (the trigger) holds it at `anchor` over the target; the notches the target
    gets and when the last of them came. SendInput is the one path on which Wine lets the hook pin
    the cursor, and it returns only once the hooks are done: its time is the hook's cost."""
    count = int(rate * seconds)
    _, idle_us, _, _ = target.inject(False, rate, count, NOTCH_PIX, *anchor)
    mark = target.mark()
    due, held_us, held_max_us, behind = target.inject(True, rate, count, NOTCH_PIX, *anchor)
    expected = count * WHEEL_DELTA
    seen, quiet_since = mark, time.monotonic()
    while True:
        target.pump(0.1)
        if len(target.arrivals) > seen:
            seen, quiet_since = len(target.arrivals), time.monotonic()
        notches = [a for a in target.arrivals[mark:] if a.kind == "w"]
        if sum(a.fields[0] for a in notches) >= expected or time.monotonic() - quiet_since > NOTCHES_QUIET:
            break
    delta = sum(a.fields[0] for a in notches)
    late = (target.ticks_ns(notches[-1].ticks) - target.ticks_ns(due)) / 1e6 if notches else float("nan")
    return Held(rate, count, idle_us, held_us, held_max_us, behind, delta, expected, late)


GLIDE_QUIET = 1.0  # seconds without a part after which no more are coming


@dataclass
class GlideShape:
    smooth: bool
    notches: int
    every_ms: int
    sent_ms: list  # each notch's injection, ms after the first
    parts: list  # (ms after the first notch, delta) of each posted part the target got
    expected: int  # the notches' deltas together

    @property
    def total(self):
        return sum(d for _, d in self.parts)

    @property
    def longest_gap_ms(self):
        times = [t for t, _ in self.parts]
        return max((b - a for a, b in zip(times, times[1:])), default=float("nan"))

    @property
    def first_after_ms(self):
        """The longest wait of a notch for the first part after it."""
        waits = [min((t for t, _ in self.parts if t >= s), default=float("inf")) - s for s in self.sent_ms]
        return max(waits, default=float("nan"))

    @property
    def end_after_last_ms(self):
        return self.parts[-1][0] - self.sent_ms[-1] if self.parts else float("nan")


def glide(target, x, points, smooth, notches, every_ms):
    """`notches` turns back, `every_ms` apart, over the target, Smooth set or not: the parts the
    target got, on the host's clock against the notches."""
    x.move(*points.next())
    time.sleep(0.2)
    # The quiet above lets the last glide end; a few round trips then wake the X server, Wine and
    # the target, as the round-trip table's notches find them, so that the first part is timed
    # against a system that is awake, not against its wake-up from idle.
    for _ in range(WARM_UP):
        move_trip(target, x, points)
    mark = target.mark()
    sent = []
    for k in range(notches):
        due = (sent[0] + k * every_ms * 1_000_000) if sent else 0
        while sent and time.monotonic_ns() < due:
            pass
        sent.append(x.click(5))
    expected = -WHEEL_DELTA * notches
    quiet_since = time.monotonic()
    seen = mark
    while time.monotonic() - quiet_since < GLIDE_QUIET:
        target.pump(0.05)
        if len(target.arrivals) > seen:
            seen, quiet_since = len(target.arrivals), time.monotonic()
    # Tavix swallows the wheel's input, so every wheel message the target gets is a post. Its queue
    # is not asked: a post that comes between the target's look at the posted queue and its look
    # at any message is named "input" there.
    parts = [((target.host_ns(a) - sent[0]) / 1e6, a.fields[0]) for a in target.arrivals[mark:] if a.kind == "w"]
    return GlideShape(smooth, notches, every_ms, [(s - sent[0]) / 1e6 for s in sent], parts, expected)
