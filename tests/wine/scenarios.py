"""The scenarios: the real Tavix.exe acting on the probe's windows, driven by X input.

Each step moves the pointer, presses buttons or turns the wheel with xdotool, then compares the
whole list of messages the probe got for it with the expected table (harness.Context.step).
"""

import time

import setting_table
from harness import (DEFAULT_DEF, MK_CONTROL, MK_LBUTTON, MK_MBUTTON, MK_SHIFT, MK_XBUTTON1, MK_XBUTTON2, SB_LINEDOWN, SB_LINELEFT, SB_LINERIGHT, SB_LINEUP, WM, compare,
                     definition_tuple, icon_colour, ini, lp, tray_icon, wp)
from probe import signed16
from session import Failure, wait_for, winpath
from tavix import TITLE

SECTION_VIEW_SIZE = 20480  # 17892 bytes (17852 and the tail's 40), rounded up to whole pages


# ---- 1 ---------------------------------------------------------------------------------------

def start_without_settings(ctx):
    p = ctx.probe()
    ctx.focus_elsewhere(p)
    t = ctx.tavix()
    if t.ini.exists():
        raise Failure("the start wrote a settings file")

    s = ctx.control.section()
    if s is None:
        raise Failure('no section "TAVIX_DATA" while Tavix runs')
    checks = [
        ("view size (17892 bytes in whole pages)", s.size, SECTION_VIEW_SIZE),
        ("MainWnd", s.main_wnd, t.window.hwnd),
        ("CommonFlags", s.common_flags, 0),
        ("AppCount", s.app_count, 0),
        ("application entries not cleared", s.unused_nonzero, 0),
        ("the tail's speeds", s.speed, [1] * 10),
        ("bytes after the record", s.beyond, "zero"),
        ("definitions", [definition_tuple(d) for d in s.defs], [DEFAULT_DEF] * 10),
        ("title", t.window.title, TITLE),
        ("main window shown (tray mode hides it)", t.window.visible, 0),
    ]
    for what, got, want in checks:
        if got != want:
            raise Failure(f"{what}: {got!r}, expected {want!r}")

    plain = p["plain"]
    x, y = plain.center
    ctx.step(p, "wheel over the plain window with the hook in place", "mousemove", x, y, "click", "4",
             expect=[("plain", "post", "WM_MOUSEWHEEL", wp(120), lp(x, y))])

    code, _ = ctx.session.run_wine(["wine", str(t.exe)], timeout=30, what="second Tavix.exe", cwd=t.folder)
    if code != 0:
        raise Failure(f"the second start exited with {code}")
    again = ctx.control.section()
    if again is None or again.raw != s.raw:
        raise Failure("the second start changed the section")
    found = ctx.control.find("Tavix")
    if [w.hwnd for w in found] != [t.window.hwnd]:
        raise Failure(f'windows of class "Tavix" after the second start: {found}')
    icon = tray_icon(ctx)
    beside = (icon[0] + 20, icon[1])
    if icon_colour(ctx, icon) != "red" or icon_colour(ctx, beside) != "other":
        raise Failure("the tray does not hold exactly one Tavix icon after the second start")

    code = t.close()
    if code != 0:
        raise Failure(f"closing the main window ended Tavix.exe with {code}")
    if ctx.control.section() is not None:
        raise Failure('the section "TAVIX_DATA" is still there after the end')
    if t.ini.exists():
        raise Failure("the end wrote a settings file")
    ctx.step(p, "wheel over the plain window after the end: the system's own delivery",
             "mousemove", x, y, "click", "4",
             expect=[("plain", "input", "WM_MOUSEWHEEL", wp(120), lp(x, y)),
                     ("hook", "hook", "WM_MOUSEWHEEL", wp(120), lp(x, y))])


# ---- 2 ---------------------------------------------------------------------------------------

LONG_NAME = "".join(str(i % 10) for i in range(120))
JAPANESE_NAME = "縦スクロール用ｶﾅ"
EXTRA_APPS = [f"APP{k:02d}.EXE" for k in range(67)]


def edge_values_ini():
    apps = [("PROBE.EXE", "12"), ("ZERO.EXE", "0"), ("NEG.EXE", "-3"), ("lower.exe", "5"), ("EMPTY.EXE", ""),
            ("LETTER.EXE", "x"), ("PLUS.EXE", "+4"), ("OTHER.EXE", "9")]
    apps += [(name, str(1 + k % 9)) for k, name in enumerate(EXTRA_APPS)]
    return ini(
        ("COMMON", [("XSwap", "3"), ("WheelExt", "2"), ("5BtnExX1", "1"), ("5BtnExX2", "1")]),
        ("DEF00", [("Name", LONG_NAME), ("ReverseV", "3"), ("HWheel", "0"), ("NotchPix", "0"),
                   ("WheelDelta", "1000"), ("NotchCnt", "-1")]),
        ("DEF01", [("Name", JAPANESE_NAME), ("HScroll", "2"), ("NotchPix", "101"), ("NotchCnt", "-2")]),
        ("DEF02", [("VScroll", "1"), ("ReverseH", "1"), ("NotchPix", "100"), ("NotchCnt", "31")]),
        ("DEF03", [("NotchPix", "1"), ("NotchCnt", "30"), ("WheelDelta", "-120")]),
        ("APPENTRY", apps),
    )


def edge_values(ctx):
    t = ctx.tavix(edge_values_ini())
    s = ctx.control.section()
    if s is None:
        raise Failure('no section "TAVIX_DATA" while Tavix runs')
    # Usable keys in file order: PROBE.EXE (12), lower.exe (5), OTHER.EXE (9), then the APPnn keys.
    usable = [(1, b"PROBE.EXE"), (5, b"lower.exe"), (9, b"OTHER.EXE")]
    usable += [(1 + k % 9, name.encode()) for k, name in enumerate(EXTRA_APPS)]
    want_defs = [
        (9, 4, 1000, -1, LONG_NAME[:100].encode(), "000000"),
        (16, 4, 120, 6, JAPANESE_NAME.encode("cp932"), "000000"),
        (30, 100, 120, 6, b"", "000000"),
        (24, 1, -120, 30, b"", "000000"),
    ] + [DEFAULT_DEF] * 6
    checks = [
        ("CommonFlags (XSwap 3 sets, WheelExt 2 clears, 5BtnExX2 unread)", s.common_flags, 2 | 4),
        ("AppCount", s.app_count, 64),
        ("application entries", s.apps, usable[:64]),
        ("entries beyond AppCount", s.unused_nonzero, 0),
        ("definitions", [definition_tuple(d) for d in s.defs], want_defs),
        ("MainWnd", s.main_wnd, t.window.hwnd),
    ]
    for what, got, want in checks:
        if got != want:
            raise Failure(f"{what}:\n  got      {got!r}\n  expected {want!r}")


# ---- 3 ---------------------------------------------------------------------------------------

def wheel_delivery(ctx):
    p = ctx.probe()
    ctx.focus_elsewhere(p)
    plain, scroll, bars = p["plain"], p["scroll"], p["bars"]
    px, py = plain.center
    sx, sy = scroll.center
    bx, by = bars.at(40, 40)

    t = ctx.tavix()  # no settings file: definition 0 has HScroll and HWheel only
    ctx.step(p, "wheel forward over the plain window, the focus being elsewhere", "mousemove", px, py, "click", "4",
             expect=[("plain", "post", "WM_MOUSEWHEEL", wp(120), lp(px, py))])
    ctx.step(p, "wheel backward over the plain window", "mousemove", px, py, "click", "5",
             expect=[("plain", "post", "WM_MOUSEWHEEL", wp(-120), lp(px, py))])
    ctx.step(p, "wheel over a window with WS_VSCROLL, VScroll clear", "mousemove", sx, sy, "click", "4",
             expect=[("scroll", "post", "WM_MOUSEWHEEL", wp(120), lp(sx, sy))])
    # A tilt scrolls its own way, delivered once: the event is swallowed, so neither the window
    # nor the next hook gets it after Tavix's post.
    ctx.step(p, "a tilt right over a window with WS_HSCROLL, HScroll set: a line right", "mousemove", sx, sy,
             "click", "7", expect=[("scroll", "post", "WM_HSCROLL", SB_LINERIGHT, 0)])
    ctx.step(p, "a tilt left over a window with WS_HSCROLL: a line left", "mousemove", sx, sy, "click", "6",
             expect=[("scroll", "post", "WM_HSCROLL", SB_LINELEFT, 0)])
    ctx.step(p, "a tilt right over a window without WS_HSCROLL", "mousemove", px, py, "click", "7",
             expect=[("plain", "post", "WM_MOUSEHWHEEL", wp(120), lp(px, py))])
    t.close()

    ctx.tavix(ini(("DEF00", [("ReverseV", "1"), ("ReverseH", "1"), ("VScroll", "1"), ("HScroll", "0")])),
              folder="app-reversed")
    ctx.step(p, "reversed wheel over the plain window: reposted", "mousemove", px, py, "click", "4",
             expect=[("plain", "post", "WM_MOUSEWHEEL", wp(-120), lp(px, py))])
    ctx.step(p, "reversed wheel forward over WS_VSCROLL with VScroll: a line down", "mousemove", sx, sy,
             "click", "4", expect=[("scroll", "post", "WM_VSCROLL", SB_LINEDOWN, 0)])
    ctx.step(p, "two reversed notches backward: two lines up", "mousemove", sx, sy, "click", "--repeat", "2",
             "--delay", "30", "5",
             expect=[("scroll", "post", "WM_VSCROLL", SB_LINEUP, 0), ("scroll", "post", "WM_VSCROLL", SB_LINEUP, 0)])
    ctx.step(p, "VScroll over a window with scroll bar controls but no WS_VSCROLL: reposted", "mousemove", bx, by,
             "click", "5", expect=[("bars", "post", "WM_MOUSEWHEEL", wp(120), lp(bx, by))])
    ctx.step(p, "a reversed tilt right with HScroll clear: WM_MOUSEHWHEEL to the left, and nothing else",
             "mousemove", sx, sy, "click", "7", expect=[("scroll", "post", "WM_MOUSEHWHEEL", wp(-120), lp(sx, sy))])


# ---- 4 ---------------------------------------------------------------------------------------

def mdi_active(probe):
    """The MDI child the probe's MDI client last activated."""
    for m in reversed(probe.since(0, names={"WM_MDIACTIVATE"})):
        if m.window.startswith("mdi.") and probe.name_of(m.lparam) == m.window:
            return m.window
    return None


def mdi_step(ctx, probe, title, *xdotool, expect):
    """An X button over an MDI client: the main window steps the children once the client has
    answered, and neither the press nor its release reaches a window as a button."""
    mark = probe.mark()
    ctx.session.xdotool(*xdotool)
    probe.wait_message(mark, f"{title}: WM_MDINEXT", names={"WM_MDINEXT"})
    probe.sync()
    got = probe.since(mark, names=WM)
    ctx.note(f"--- {title}\n" + "\n".join(f"    {m}" for m in got))
    compare(title, sorted((m for m in got if m.queue != "sent"), key=lambda m: m.name), sorted(expect, key=lambda r: r[2]),
            probe)


def x_buttons(ctx):
    p = ctx.probe()
    ctx.focus_elsewhere(p)
    plain, bars_v, client = p["plain"], p["bars.v"], p["mdi.client"]
    px, py = plain.center
    vx, vy = bars_v.at(8, 60)
    cx, cy = client.at(client.client[2] - client.client[0] - 30, client.client[3] - client.client[1] - 30)

    def cl(win, x, y):
        return lp(x - win.client[0], y - win.client[1])

    t = ctx.tavix()
    ctx.step(p, "X button 1 over the plain window", "mousemove", px, py, "click", "8",
             expect=[("plain", "post", "WM_XBUTTONDOWN", wp(1, MK_XBUTTON1), cl(plain, px, py)),
                     ("plain", "post", "WM_XBUTTONUP", wp(1), cl(plain, px, py))])
    ctx.foreground_is(p, "plain")
    ctx.focus_elsewhere(p)
    ctx.step(p, "X button 2 over a scroll bar control: to the control, its top-level window to the front",
             "mousemove", vx, vy, "click", "9",
             expect=[("bars.v", "post", "WM_XBUTTONDOWN", wp(2, MK_XBUTTON2), cl(bars_v, vx, vy)),
                     ("bars.v", "post", "WM_XBUTTONUP", wp(2), cl(bars_v, vx, vy))])
    ctx.foreground_is(p, "bars")

    first = mdi_active(p)
    if first is None:
        raise Failure("the probe's MDI client has no active child")
    active = p[first].hwnd
    mdi_step(ctx, p, "X button 1 over the MDI client: the next child", "mousemove", cx, cy, "click", "8",
             expect=[("mdi.client", "post", "WM_MDINEXT", active, 0)])
    second = mdi_active(p)
    if second in (None, first):
        raise Failure(f"WM_MDINEXT did not activate another child: {first} is still active")
    ctx.foreground_is(p, "mdi")
    mdi_step(ctx, p, "X button 2 over the MDI client: the previous child", "mousemove", cx, cy, "click", "9",
             expect=[("mdi.client", "post", "WM_MDINEXT", p[second].hwnd, 1)])
    if mdi_active(p) != first:
        raise Failure(f"X button 2 did not go back to {first}: {mdi_active(p)} is active")
    t.close()

    ctx.tavix(ini(("COMMON", [("XSwap", "1"), ("WheelExt", "1")])), folder="app-swapped")
    ctx.step(p, "XSwap: X button 1 arrives as X button 2", "mousemove", px, py, "click", "8",
             expect=[("plain", "post", "WM_XBUTTONDOWN", wp(2, MK_XBUTTON2), cl(plain, px, py)),
                     ("plain", "post", "WM_XBUTTONUP", wp(2), cl(plain, px, py))])
    ctx.step(p, "WheelExt: with the middle button held, wheel forward and backward give X buttons 1 and 2, unswapped",
             "mousemove", px, py, "mousedown", "2", "click", "4", "click", "5", "mouseup", "2",
             expect=[("plain", "post", "WM_XBUTTONDOWN", wp(1, MK_MBUTTON | MK_XBUTTON1), cl(plain, px, py)),
                     ("plain", "post", "WM_XBUTTONUP", wp(1, MK_MBUTTON), cl(plain, px, py)),
                     ("plain", "post", "WM_XBUTTONDOWN", wp(2, MK_MBUTTON | MK_XBUTTON2), cl(plain, px, py)),
                     ("plain", "post", "WM_XBUTTONUP", wp(2, MK_MBUTTON), cl(plain, px, py)),
                     ("plain", "input", "WM_MBUTTONDOWN", MK_MBUTTON, cl(plain, px, py)),
                     ("plain", "input", "WM_MBUTTONUP", 0, cl(plain, px, py)),
                     ("hook", "hook", "WM_MBUTTONDOWN", 0, lp(px, py)),
                     ("hook", "hook", "WM_MBUTTONUP", 0, lp(px, py))])
    ctx.step(p, "WheelExt: without the middle button the wheel is a wheel", "mousemove", px, py, "click", "4",
             expect=[("plain", "post", "WM_MOUSEWHEEL", wp(120), lp(px, py))])


# ---- 5 ---------------------------------------------------------------------------------------

def hold(ctx, p, title, window, anchor, moves, button="8"):
    """Holds the trigger button at `anchor` over `window`, makes `moves` (each (dx, dy, expected
    rows), going back to the anchor after each), releases the button and checks the whole hold.

    Tavix sets the cursor back to the anchor after every move that left it. Wine does not warp
    the X pointer while a button is held: the window then gets a move to the anchor, and
    GetCursorPos gives the anchor as the probe takes it, though Wine soon reads the X pointer's
    own place again (tavixctl, a moment later, gets that). The pointer itself is taken back to
    the anchor before the next move, which Tavix then sees start there.
    """
    ax, ay = anchor
    w = p[window]
    held = (ax - w.client[0], ay - w.client[1])

    def moves_since(mark, queue):
        return [m for m in p.since(mark, moves=True, names={"WM_MOUSEMOVE"}) if m.queue == queue]

    p.move(window, ax, ay)
    mark = p.mark()
    ctx.session.xdotool("mousedown", button)
    for dx, dy, rows in moves:
        step_mark = p.mark()
        ctx.session.xdotool("mousemove", ax + dx, ay + dy)
        back = wait_for(lambda: [m for m in moves_since(step_mark, "input") if (m.window, m.point) == (window, held)],
                        f"{title}: the cursor set back to the anchor after the move by {dx},{dy}")
        if back[0].cursor != anchor:
            raise Failure(f"{title}: GetCursorPos gives {back[0].cursor} after the move by {dx},{dy}, not the anchor")
        if rows:
            wait_for(lambda: len(p.since(step_mark, names=WM)) >= len(rows), f"{title}: the move by {dx},{dy}")
        got = p.since(step_mark, names=WM)
        ctx.note(f"--- {title}: move by {dx},{dy}\n" + "".join(f"    {m}\n" for m in got))
        compare(f"{title}: the move by {dx},{dy}", got, rows, p)
        ctx.session.xdotool("mousemove", ax, ay)
    ctx.session.xdotool("mouseup", button)
    end = p.sync()
    got = p.since(mark, names=WM)
    compare(f"{title}: the whole hold", got, [r for _, _, rows in moves for r in rows], p)
    # No move reaches the system while the virtual wheel is held: the window sees the cursor at
    # the anchor only, and the next hook sees no move but the one that ends the check.
    last = p.messages[end - 1]
    synced = p[last.window].at(*last.point)
    stray = [m for m in moves_since(mark, "input") if (m.window, m.point) not in ((window, held), (last.window, last.point))]
    stray += [m for m in moves_since(mark, "hook") if m.point != synced]
    if stray:
        raise Failure(f"{title}: a move got through while the virtual wheel was held: {stray[0]}")
    return got


def virtual_wheel(ctx):
    p = ctx.probe()
    plain, scroll, bars = p["plain"], p["scroll"], p["bars"]
    anchor = plain.center
    ax, ay = anchor

    def cl(win, x, y):
        return lp(x - win.client[0], y - win.client[1])

    # Ten pixels a notch, both axes at once, 90 wheel units a notch, vertical notches as lines.
    ctx.tavix(ini(("COMMON", [("5BtnExX1", "1")]),
                  ("DEF00", [("NotchPix", "10"), ("NotchCnt", "0"), ("WheelDelta", "90"), ("VScroll", "1")])))
    whole = hold(ctx, p, "both axes over the plain window", "plain", anchor, [
        (0, -25, [("plain", "post", "WM_MOUSEWHEEL", wp(180), lp(ax, ay))]),  # 2 notches, 5 pixels left over
        (0, -5, [("plain", "post", "WM_MOUSEWHEEL", wp(90), lp(ax, ay))]),    # with the 5 left over: 1 notch
        (15, 0, [("plain", "post", "WM_MOUSEHWHEEL", wp(90), lp(ax, ay))]),  # rightwards: positive, as a tilt
        (5, 0, [("plain", "post", "WM_MOUSEHWHEEL", wp(90), lp(ax, ay))]),
        (-12, 18, [("plain", "post", "WM_MOUSEHWHEEL", wp(-90), lp(ax, ay)),
                   ("plain", "post", "WM_MOUSEWHEEL", wp(-90), lp(ax, ay))]),
    ])
    if any(m.name.startswith("WM_XBUTTON") for m in whole):
        raise Failure(f"the trigger button reached the probe: {[str(m) for m in whole]}")

    p.move("plain", ax, ay)
    mark = p.mark()
    icon = tray_icon(ctx)
    ctx.session.xdotool("mousedown", "8")
    wait_for(lambda: icon_colour(ctx, icon) == "blue", "the tray icon of definition 0 while the virtual wheel is held")
    ctx.shot("held")
    ctx.session.xdotool("click", "1", "click", "3", "click", "9", "mouseup", "8")
    p.sync()
    wait_for(lambda: icon_colour(ctx, icon) == "red", "the idle tray icon after the release")
    got = p.since(mark, names=WM)
    ctx.note("--- buttons while held\n" + "".join(f"    {m}\n" for m in got))
    # Wine, like Windows, takes only a hook's verdict, not its rewrite: the other X button's
    # event is swallowed and the middle button posted, so that no X button comes from the input
    # queue and nothing reaches the next hook.
    compare("left, right and the other X button while held", got, [
        ("plain", "post", "WM_XBUTTONDOWN", wp(1, MK_XBUTTON1), cl(plain, ax, ay)),
        ("plain", "post", "WM_XBUTTONUP", wp(1), cl(plain, ax, ay)),
        ("plain", "post", "WM_XBUTTONDOWN", wp(2, MK_XBUTTON2), cl(plain, ax, ay)),
        ("plain", "post", "WM_XBUTTONUP", wp(2), cl(plain, ax, ay)),
        ("plain", "post", "WM_MBUTTONDOWN", MK_MBUTTON, cl(plain, ax, ay)),
        ("plain", "post", "WM_MBUTTONUP", 0, cl(plain, ax, ay)),
    ], p)
    ctx.step(p, "after the release the wheel is a wheel again", "mousemove", ax, ay, "click", "4",
             expect=[("plain", "post", "WM_MOUSEWHEEL", wp(120), lp(ax, ay))])

    # Vertical lines come of the deltas added up, 90 a notch: the second notch completes the
    # first line. Horizontal lines follow the notches.
    bars_anchor = bars.at(40, 40)
    hold(ctx, p, "over a window with scroll bar controls", "bars", bars_anchor, [
        (0, -10, []),
        (0, -10, [("bars", "post", "WM_VSCROLL", SB_LINEUP, p["bars.v"].hwnd)]),
        (-10, 0, [("bars", "post", "WM_HSCROLL", SB_LINELEFT, p["bars.h"].hwnd)]),
    ])
    hold(ctx, p, "over a window with WS_VSCROLL and WS_HSCROLL", "scroll", scroll.center, [
        (0, 10, []),
        (0, 10, [("scroll", "post", "WM_VSCROLL", SB_LINEDOWN, 0)]),
        (10, 0, [("scroll", "post", "WM_HSCROLL", SB_LINERIGHT, 0)]),
    ])
    for t in ctx.tavixes:
        t.stop()

    ctx.tavix(ini(("COMMON", [("5BtnExX2", "1")]), ("DEF00", [("NotchPix", "10"), ("NotchCnt", "-1")])),
              folder="app-first-direction")
    hold(ctx, p, "first direction only, held with X button 2", "plain", anchor, [
        (0, -25, [("plain", "post", "WM_MOUSEWHEEL", wp(240), lp(ax, ay))]),  # 5 pixels left over
        (-25, 0, []),
        (0, 15, [("plain", "post", "WM_MOUSEWHEEL", wp(-120), lp(ax, ay))]),
    ], button="9")
    for t in ctx.tavixes:
        t.stop()

    ctx.tavix(ini(("COMMON", [("5BtnExX1", "1")]), ("DEF00", [("NotchPix", "10"), ("NotchCnt", "2")])),
              folder="app-switching")
    hold(ctx, p, "the axis switches after two notches along the other one", "plain", anchor, [
        (0, -10, [("plain", "post", "WM_MOUSEWHEEL", wp(120), lp(ax, ay))]),
        (-10, 0, []),
        (-10, 0, [("plain", "post", "WM_MOUSEHWHEEL", wp(-120), lp(ax, ay))]),
        (0, -10, []),
        (-10, 0, [("plain", "post", "WM_MOUSEHWHEEL", wp(-120), lp(ax, ay))]),
    ])


# ---- 6 ---------------------------------------------------------------------------------------

def per_application(ctx):
    settings = ini(("DEF03", [("ReverseV", "1")]), ("APPENTRY", [("PROBE.EXE", "3"), ("other.exe", "3")]))
    p = ctx.probe()
    x, y = p["plain"].center
    t = ctx.tavix(settings)
    ctx.step(p, "the probe's executable has definition 3, reversed", "mousemove", x, y, "click", "4",
             expect=[("plain", "post", "WM_MOUSEWHEEL", wp(-120), lp(x, y))])
    p.stop()
    t.stop()

    # The other name's entry is in lower case, which never matches: definition 0.
    other = ctx.probe("other.exe")
    ctx.tavix(settings, folder="app-again")
    ctx.step(other, "a copy under another name has definition 0", "mousemove", x, y, "click", "4",
             expect=[("plain", "post", "WM_MOUSEWHEEL", wp(120), lp(x, y))])


# ---- 7 ---------------------------------------------------------------------------------------

def tray(ctx):
    t = ctx.tavix()
    icon = tray_icon(ctx)
    colour = icon_colour(ctx, icon)
    if colour != "red":
        raise Failure(f"the tray icon at {icon} is {colour}, not the idle red ball")

    def menu():
        return [w for w in ctx.control.windows() if w.cls == "#32768" and w.visible]

    ctx.session.xdotool("mousemove", *icon, "click", "1")
    shown = wait_for(menu, "the tray menu after a click on the icon")[0]
    item = ((shown.client[0] + shown.client[2]) // 2, shown.client[1] + 10)
    nudge = [0]

    def lit():
        # The menu follows the pointer once Wine has mapped it; until then a move goes unseen,
        # so each look moves the pointer by a pixel within the item.
        nudge[0] ^= 1
        ctx.session.xdotool("mousemove", item[0] + nudge[0], item[1])
        row = ctx.session.pixels(shown.client[0] + 4, item[1], shown.client[2] - shown.client[0] - 8, 1)[0]
        return sum(1 for r, g, b in row if b > 180 and r < 120) > len(row) // 2
    wait_for(lit, "the first menu item lit under the pointer")
    ctx.shot("menu")
    ctx.session.xdotool("click", "1")
    wait_for(lambda: not menu(), "the menu to close after choosing its first item")

    def dialog():
        return [w for w in ctx.control.windows() if w.cls == "#32770" and w.visible]
    wait_for(dialog, "the settings dialog", timeout=15)
    ctx.shot("settings-dialog")
    code = t.close()
    if code != 0:
        raise Failure(f"closing with the dialog open ended Tavix.exe with {code}")


# ---- 16 --------------------------------------------------------------------------------------

ANSWER_LATE_MS = 300


def mdi_answering_late(ctx):
    """An MDI application that answers 300 ms late still steps its children, and moves made while
    Tavix waits for the answer reach another application at once, not after the answer."""
    p = ctx.probe()
    late = ctx.probe(name="lateprobe.exe", answer_late_ms=ANSWER_LATE_MS)
    client, plain = late["mdi.client"], p["plain"]
    cx, cy = client.at(client.client[2] - client.client[0] - 30, client.client[3] - client.client[1] - 30)
    ctx.tavix()
    first = mdi_active(late)
    if first is None:
        raise Failure("the late probe's MDI client has no active child")
    late.move("mdi.client", cx, cy)
    mark = late.mark()
    ctx.session.xdotool("click", "8")
    late.wait_message(mark, "Tavix asking the MDI client for its active child", queue="sent",
                      names={"WM_MDIGETACTIVE"})
    for i in range(2):
        p.move("plain", *plain.at(10 + 12 * i, 20))
    if late.since(mark, queue="answer"):
        raise Failure("the moves arrived only once the MDI application had answered")
    late.wait_message(mark, "the MDI client's late answer", queue="answer", names={"WM_MDIGETACTIVE"})
    stepped = late.wait_message(mark, "WM_MDINEXT at the MDI client", names={"WM_MDINEXT"})
    ctx.note("--- X button 1 over an MDI client answering late\n" +
             "\n".join(f"    {m}" for m in late.since(mark)))
    if stepped.wparam != late[first].hwnd or stepped.lparam != 0:
        raise Failure(f"WM_MDINEXT came with {stepped.wparam:08x} {stepped.lparam}, not the active child {first}")
    wait_for(lambda: mdi_active(late) not in (None, first), "another MDI child active after the late answer")


# ---- 17 --------------------------------------------------------------------------------------

def idle_fast_path(ctx):
    """While the virtual wheel is not held, moves and the left, right and middle buttons go on
    untouched and Tavix posts nothing for them, whatever the definition of the application under
    the point says; the X button and the wheel right after them still get the whole lookup."""
    p = ctx.probe()
    ctx.focus_elsewhere(p)
    plain = p["plain"]
    px, py = plain.center

    def cl(x, y):
        return lp(x - plain.client[0], y - plain.client[1])

    ctx.tavix(ini(("COMMON", [("XSwap", "1"), ("WheelExt", "1"), ("5BtnExX1", "1")]),
                  ("DEF00", [("ReverseV", "1"), ("ReverseH", "1"), ("VScroll", "1"), ("HScroll", "1")])))
    p.move("plain", px, py)
    mark = p.mark()
    ctx.session.xdotool("mousemove", px + 7, py + 5)
    moved = wait_for(lambda: [m for m in p.since(mark, moves=True, names={"WM_MOUSEMOVE"})
                              if m.queue == "input" and m.point == (px + 7 - plain.client[0], py + 5 - plain.client[1])],
                     "the move at the plain window")
    seen = [m for m in p.since(mark, moves=True, names={"WM_MOUSEMOVE"}) if m.queue == "hook"]
    if not moved or not any(m.point == (px + 7, py + 5) for m in seen):
        raise Failure(f"the move did not reach the next hook as it was made: {[str(m) for m in seen]}")
    if p.since(mark, queue="post"):
        raise Failure(f"Tavix posted for a move: {[str(m) for m in p.since(mark, queue='post')]}")
    for button, down, up, keys in (("1", "WM_LBUTTONDOWN", "WM_LBUTTONUP", 0x1),
                                   ("3", "WM_RBUTTONDOWN", "WM_RBUTTONUP", 0x2),
                                   ("2", "WM_MBUTTONDOWN", "WM_MBUTTONUP", MK_MBUTTON)):
        ctx.step(p, f"button {button} over the plain window: from the input queue, as the next hook saw it",
                 "mousemove", px, py, "click", button,
                 expect=[("plain", "input", down, keys, cl(px, py)), ("plain", "input", up, 0, cl(px, py)),
                         ("hook", "hook", down, 0, lp(px, py)), ("hook", "hook", up, 0, lp(px, py))])
    ctx.step(p, "then X button 1: swapped and posted", "mousemove", px, py, "click", "8",
             expect=[("plain", "post", "WM_XBUTTONDOWN", wp(2, MK_XBUTTON2), cl(px, py)),
                     ("plain", "post", "WM_XBUTTONUP", wp(2), cl(px, py))])
    ctx.step(p, "then the wheel: reversed and posted", "mousemove", px, py, "click", "4",
             expect=[("plain", "post", "WM_MOUSEWHEEL", wp(-120), lp(px, py))])


# ---- 21 --------------------------------------------------------------------------------------

def press_and_release(ctx):
    """Every press reaches the probe with its release, from the input queue or posted, never one
    alone, whichever way a hold of the virtual wheel starts or ends between them; and a hold the
    hook's renewal ends leaves the cursor free."""
    p = ctx.probe()
    plain = p["plain"]
    ax, ay = plain.center
    at = lp(ax - plain.client[0], ay - plain.client[1])
    ctx.tavix(ini(("COMMON", [("5BtnExX1", "1")])))
    # The system's own delivery carries the buttons it holds down: the trigger it never saw is
    # not among them.
    ctx.step(p, "left pressed before the hold, released during it: the probe gets both from the input",
             "mousemove", ax, ay, "mousedown", "1", "mousedown", "8", "mouseup", "1", "mouseup", "8",
             expect=[("plain", "input", "WM_LBUTTONDOWN", MK_LBUTTON, at),
                     ("plain", "input", "WM_LBUTTONUP", 0, at),
                     ("hook", "hook", "WM_LBUTTONDOWN", 0, lp(ax, ay)),
                     ("hook", "hook", "WM_LBUTTONUP", 0, lp(ax, ay))])
    ctx.step(p, "left pressed during the hold, released after it: an X button 1 click",
             "mousemove", ax, ay, "mousedown", "8", "mousedown", "1", "mouseup", "8", "mouseup", "1",
             expect=[("plain", "post", "WM_XBUTTONDOWN", wp(1, MK_XBUTTON1), at),
                     ("plain", "post", "WM_XBUTTONUP", wp(1), at)])
    ctx.step(p, "the other X button pressed during the hold, released after it: a middle click",
             "mousemove", ax, ay, "mousedown", "8", "mousedown", "9", "mouseup", "8", "mouseup", "9",
             expect=[("plain", "post", "WM_MBUTTONDOWN", MK_MBUTTON, at),
                     ("plain", "post", "WM_MBUTTONUP", 0, at)])
    ctx.step(p, "the other X button pressed before the hold, released during it: an X button 2 click",
             "mousemove", ax, ay, "mousedown", "9", "mousedown", "8", "mouseup", "9", "mouseup", "8",
             expect=[("plain", "post", "WM_XBUTTONDOWN", wp(2, MK_XBUTTON2), at),
                     ("plain", "post", "WM_XBUTTONUP", wp(2), at)])

    # Renewed mid-hold (as after an unlock): the hold ends there, the tray says so, a move goes
    # to where the pointer is, and the trigger's release, like its press, reaches no one.
    icon = tray_icon(ctx)
    p.move("plain", ax, ay)
    mark = p.mark()
    ctx.session.xdotool("mousedown", "8")
    wait_for(lambda: icon_colour(ctx, icon) == "blue", "the held tray icon")
    code, out = ctx.control.run("unlock")
    if code != 0:
        raise Failure(f"tavixctl unlock: {out!r}")
    wait_for(lambda: icon_colour(ctx, icon) == "red", "the idle tray icon once the renewal ended the hold")
    free = (ax + 40, ay + 10)
    p.move("plain", *free)
    moved = p.since(mark, moves=True, names={"WM_MOUSEMOVE"}, queue="input")
    if moved[-1].cursor != free:
        raise Failure(f"after the renewal GetCursorPos gives {moved[-1].cursor}, not the pointer's {free}")
    ctx.session.xdotool("mouseup", "8")
    p.sync()
    got = p.since(mark, names=WM)
    compare("the hold the renewal ended", got, [], p)
    ctx.step(p, "the wheel is a wheel again", "mousemove", ax, ay, "click", "4",
             expect=[("plain", "post", "WM_MOUSEWHEEL", wp(120), lp(ax, ay))])


# ---- 22 --------------------------------------------------------------------------------------

def injected_wheel(ctx, p, title, window, deltas, expect, horizontal=False):
    """Turns the wheel over `window` by small deltas, injected with SendInput from inside the
    prefix as a fine-resolution wheel or a touchpad sends them, and checks what the probe got."""
    p.move(window, *p[window].center)
    mark = p.mark()
    ctx.control.wheel(*deltas, horizontal=horizontal)
    p.sync()
    got = p.since(mark, names=WM)
    ctx.note(f"--- {title}\n" + "".join(f"    {m}\n" for m in got))
    compare(title, [m for m in got if m.queue != "sent"], expect, p)


NOTEPAD_TEXT = "".join(f"{n:03d}-" * 60 + "\r\n" for n in range(5))


def notepad(ctx, content=NOTEPAD_TEXT):
    """Wine's notepad, its lines unwrapped (fWrap 0) so that its Edit control scrolls sideways,
    with a file of long lines: its process and top-level window."""
    ctx.session.run_wine(["wine", "reg", "add", r"HKCU\Software\Microsoft\Notepad", "/v", "fWrap", "/t",
                          "REG_DWORD", "/d", "0", "/f"], what="reg add fWrap")
    text = ctx.folder / "long.txt"
    text.write_bytes(content.encode("ascii"))
    proc = ctx.session.start("notepad", ["wine", "notepad", winpath(text)], env=ctx.session.wine_env())
    return proc, wait_for(lambda: [w for w in ctx.control.find("Notepad") if w.visible], "notepad's window",
                          timeout=30)[0]


def fine_wheel_and_tilts(ctx):
    p = ctx.probe()
    ctx.focus_elsewhere(p)
    t = ctx.tavix(ini(("DEF00", [("VScroll", "1")])))  # HScroll is set by default
    injected_wheel(ctx, p, "four deltas of 30 forward: one line up", "scroll", [30] * 4,
                   [("scroll", "post", "WM_VSCROLL", SB_LINEUP, 0)])
    injected_wheel(ctx, p, "four deltas of 30 backward: one line down", "scroll", [-30] * 4,
                   [("scroll", "post", "WM_VSCROLL", SB_LINEDOWN, 0)])
    injected_wheel(ctx, p, "three deltas of 30: no line yet", "scroll", [30] * 3, [])
    injected_wheel(ctx, p, "two deltas of 60 to the right: one line right", "scroll", [60, 60],
                   [("scroll", "post", "WM_HSCROLL", SB_LINERIGHT, 0)], horizontal=True)
    injected_wheel(ctx, p, "over a window without scroll styles each delta is reposted as it came", "plain",
                   [30, 30], [("plain", "post", "WM_MOUSEWHEEL", wp(30), lp(*p["plain"].center))] * 2)

    # A real application: a tilt moves notepad's view its own way. Where the first character
    # is tells the view's place: further left as the view moves right.
    proc, w = notepad(ctx)
    try:
        def first_x():
            return ctx.control.edit_scroll(w.hwnd)[1]
        cx, cy = (w.client[0] + w.client[2]) // 2, (w.client[1] + w.client[3]) // 2
        ctx.session.xdotool("mousemove", cx, cy, "click", "1", "key", "ctrl+Home", "key", "End")
        at_end = wait_for(lambda: (lambda x: [x] if x < 0 else None)(first_x()), "notepad at the end of a line")[0]
        ctx.session.xdotool("click", "6", "click", "6", "click", "6")
        left = wait_for(lambda: (lambda x: [x] if x > at_end else None)(first_x()),
                        "three tilts left to move notepad's view left")[0]
        ctx.session.xdotool("click", "7", "click", "7", "click", "7")
        right = wait_for(lambda: (lambda x: [x] if x < left else None)(first_x()),
                         "three tilts right to move notepad's view right")[0]
        ctx.note(f"--- notepad: its first character at x {at_end} at the end of the line, {left} after three "
                 f"tilts left, {right} after three tilts right")
        ctx.shot("notepad")
    finally:
        ctx.session.stop(proc)
    t.stop()

    # Measured, not assumed: the virtual wheel held and moved 30 pixels up in three steps, the
    # pointer left where each step took it. Wine does not move the X pointer back while a button
    # is held, and GetCursorPos reports the reset as done.
    ctx.tavix(ini(("COMMON", [("5BtnExX1", "1")]), ("DEF00", [("NotchPix", "10"), ("NotchCnt", "0")])),
              folder="app-held")
    ax, ay = p["plain"].center
    p.move("plain", ax, ay)
    ctx.session.xdotool("mousedown", "8")
    marks = []
    for step in (1, 2, 3):
        marks.append(p.mark())
        ctx.session.xdotool("mousemove", ax, ay - 10 * step)
        wait_for(lambda: p.since(marks[-1], names={"WM_MOUSEWHEEL"}), f"a notch from step {step}")
    ctx.session.xdotool("mouseup", "8")
    marks.append(p.sync())
    notches = [sum(signed16(m.wparam >> 16) for m in p.messages[a:b] if (m.queue, m.name) == ("post", "WM_MOUSEWHEEL"))
               // 120 for a, b in zip(marks, marks[1:])]
    ctx.note(f"--- the virtual wheel held, 30 pixels up in three steps of 10: notches {notches}, "
             f"{sum(notches)} in all")
    if sum(notches) < 3:
        raise Failure(f"30 pixels up gave {notches} notches, fewer than three")


# ---- 23 --------------------------------------------------------------------------------------

def xaml_content(ctx):
    """A window of the class a Store application's content has reads the wheel as input: a turn
    the definition leaves alone goes on from the input queue, nothing posted; a reversed one, and
    the virtual wheel's notches, are swallowed and come back injected by Tavix's main window,
    through the next hook, from the input queue. No line scrolls there, whatever its styles."""
    p = ctx.probe(core_window=True)
    ctx.focus_elsewhere(p)
    cx, cy = p["core"].center
    px, py = p["plain"].center

    t = ctx.tavix()  # no settings file: definition 0 has HScroll and HWheel only
    ctx.step(p, "wheel forward over the core window: the system's own", "mousemove", cx, cy, "click", "4",
             expect=[("core", "input", "WM_MOUSEWHEEL", wp(120), lp(cx, cy)),
                     ("hook", "hook", "WM_MOUSEWHEEL", wp(120), lp(cx, cy))])
    ctx.step(p, "horizontal wheel right over it with HScroll set and WS_HSCROLL: no line scroll, no post",
             "mousemove", cx, cy, "click", "7",
             expect=[("core", "input", "WM_MOUSEHWHEEL", wp(120), None),
                     ("hook", "hook", "WM_MOUSEHWHEEL", wp(120), lp(cx, cy))])
    t.close()

    ctx.tavix(ini(("COMMON", [("5BtnExX1", "1")]),
                  ("DEF00", [("ReverseV", "1"), ("VScroll", "1"), ("NotchPix", "10"), ("NotchCnt", "0")])),
              folder="app-reversed")
    ctx.step(p, "reversed wheel over the core window: injected reversed", "mousemove", cx, cy, "click", "4",
             expect=[("core", "input", "WM_MOUSEWHEEL", wp(-120), lp(cx, cy)),
                     ("hook", "hook", "WM_MOUSEWHEEL", wp(-120), lp(cx, cy))])
    ctx.step(p, "two reversed notches backward: two injected, each once", "mousemove", cx, cy,
             "click", "--repeat", "2", "--delay", "30", "5",
             expect=[("core", "input", "WM_MOUSEWHEEL", wp(120), lp(cx, cy)),
                     ("core", "input", "WM_MOUSEWHEEL", wp(120), lp(cx, cy)),
                     ("hook", "hook", "WM_MOUSEWHEEL", wp(120), lp(cx, cy)),
                     ("hook", "hook", "WM_MOUSEWHEEL", wp(120), lp(cx, cy))])
    ctx.step(p, "horizontal wheel, not reversed: the system's own", "mousemove", cx, cy, "click", "6",
             expect=[("core", "input", "WM_MOUSEHWHEEL", wp(-120), None),
                     ("hook", "hook", "WM_MOUSEHWHEEL", wp(-120), lp(cx, cy))])
    ctx.step(p, "beside it a classic window still gets the reversed wheel posted", "mousemove", px, py,
             "click", "4", expect=[("plain", "post", "WM_MOUSEWHEEL", wp(-120), lp(px, py))])
    hold(ctx, p, "the virtual wheel over the core window", "core", (cx, cy), [
        (0, -10, [("core", "input", "WM_MOUSEWHEEL", wp(-120), lp(cx, cy)),
                  ("hook", "hook", "WM_MOUSEWHEEL", wp(-120), lp(cx, cy))]),
    ])


# ---- 27 --------------------------------------------------------------------------------------

def store_application(ctx):
    """A Store application's frame is a window of the frame host's process; the application's
    own window is a child of the frame from the application's process. The application's
    definition applies over the whole frame, the frame's input sink included, which is what the
    window under the cursor is; the host's own windows elsewhere, and the frame once the
    application's window has gone, go by the host's name."""
    settings = ini(("DEF01", [("ReverseV", "1")]), ("APPENTRY", [("STOREAPP.EXE", "1")]))
    host = ctx.probe("ApplicationFrameHost.exe", options=["--frame"])
    app = ctx.probe("StoreApp.exe", options=["--hosted", f"{host['frame'].hwnd:x}"])
    ctx.tavix(settings)
    x, y = host["frame.sink"].center
    # The frame is XAML content: a reversed turn comes back injected, once, in place of the
    # system's own; one the definition leaves alone goes on as it came.
    ctx.step(host, "over the frame's input sink: the hosted application's definition, reversed",
             "mousemove", x, y, "click", "4",
             expect=[("frame.sink", "input", "WM_MOUSEWHEEL", wp(-120), lp(x, y))])
    px, py = host["plain"].center
    ctx.step(host, "the host's window without a frame: the host's own name, definition 0",
             "mousemove", px, py, "click", "4", expect=[("plain", "post", "WM_MOUSEWHEEL", wp(120), lp(px, py))])
    probes = len(ctx.control.find("ProbeWindow"))
    app.stop()
    wait_for(lambda: len(ctx.control.find("ProbeWindow")) < probes, "the application's windows to go")
    ctx.step(host, "the application gone from the frame: the host's name, definition 0",
             "mousemove", x, y, "click", "4",
             expect=[("frame.sink", "input", "WM_MOUSEWHEEL", wp(120), lp(x, y))])


# ---- 40 --------------------------------------------------------------------------------------

def shift_speed_full_screen(ctx):
    """Shift+wheel turns sideways where ShiftH is set, a turn down a line to the right; Speed
    multiplies each real notch; and while a full-screen program is in front with FullScreenQuiet
    set, its wheel is the system's own, Tavix's posts coming back once it is closed."""
    p = ctx.probe()
    ctx.focus_elsewhere(p)
    px, py = p["plain"].center
    sx, sy = p["scroll"].center
    ctx.tavix(ini(("COMMON", [("FullScreenQuiet", "1")]), ("DEF00", [("ShiftH", "1"), ("Speed", "3")])))
    s = ctx.control.section()
    if s.speed != [3] + [1] * 9:
        raise Failure(f"the tail's speeds {s.speed}, expected DEF00's 3 after the first layout")
    ctx.step(p, "Shift+wheel down over WS_HSCROLL with HScroll: three lines right", "mousemove", sx, sy,
             "keydown", "shift", "click", "5", "keyup", "shift",
             expect=[("scroll", "post", "WM_HSCROLL", SB_LINERIGHT, 0)] * 3)
    ctx.step(p, "Shift+wheel up over the plain window: a horizontal turn left, Speed times", "mousemove", px, py,
             "keydown", "shift", "click", "4", "keyup", "shift",
             expect=[("plain", "post", "WM_MOUSEHWHEEL", wp(-360), lp(px, py))])
    ctx.step(p, "Speed=3: one notch posts a delta of 360", "mousemove", px, py, "click", "4",
             expect=[("plain", "post", "WM_MOUSEWHEEL", wp(360), lp(px, py))])

    def turn(probe, name, x, y):
        """The queues one turn down over the window came by."""
        mark = probe.mark()
        ctx.session.xdotool("mousemove", x, y, "click", "5")
        probe.sync(name)
        return {m.queue for m in probe.since(mark, names=WM, window=name)}

    # Tavix judges the window in front at the system's events and, since Wine 8 raises none for a
    # program coming in front, at its own check every second: poll, with a cap.
    full = ctx.probe("fullscreen.exe", options=["--full-screen"])
    ctx.foreground_is(full, "full")
    fx, fy = full["full"].center
    wait_for(lambda: turn(full, "full", fx, fy) == {"input"}, "the full-screen program's wheel as input", timeout=5)
    ctx.shot("full-screen")
    ctx.step(full, "over the full-screen program in front: the system's own wheel", "mousemove", fx, fy,
             "click", "5", sync="full",
             expect=[("full", "input", "WM_MOUSEWHEEL", wp(-120), lp(fx, fy))])
    full.stop()
    wait_for(lambda: turn(p, "plain", px, py) == {"post"}, "Tavix's post once the program closed", timeout=5)
    ctx.step(p, "the program closed: Tavix's post again", "mousemove", px, py, "click", "4",
             expect=[("plain", "post", "WM_MOUSEWHEEL", wp(360), lp(px, py))])


# ---- 41 --------------------------------------------------------------------------------------

def keys_with_the_wheel(ctx):
    """Ctrl and Shift held while the wheel turns reach the application in Tavix's post, as the
    system's own message carries them: Ctrl + wheel zooms, Shift + wheel scrolls sideways."""
    p = ctx.probe()
    ctx.focus_elsewhere(p)
    px, py = p["plain"].center
    t = ctx.tavix()
    ctx.step(p, "the wheel alone: no key", "mousemove", px, py, "click", "4",
             expect=[("plain", "post", "WM_MOUSEWHEEL", wp(120), lp(px, py))])
    ctx.step(p, "Ctrl + wheel: MK_CONTROL", "mousemove", px, py, "keydown", "Control_L", "click", "5", "keyup",
             "Control_L", expect=[("plain", "post", "WM_MOUSEWHEEL", wp(-120, MK_CONTROL), lp(px, py))])
    ctx.step(p, "Shift + wheel: MK_SHIFT", "mousemove", px, py, "keydown", "Shift_L", "click", "4", "keyup", "Shift_L",
             expect=[("plain", "post", "WM_MOUSEWHEEL", wp(120, MK_SHIFT), lp(px, py))])
    ctx.step(p, "Ctrl + Shift + tilt: both", "mousemove", px, py, "keydown", "Control_R", "keydown", "Shift_R",
             "click", "7", "keyup", "Shift_R", "keyup", "Control_R",
             expect=[("plain", "post", "WM_MOUSEHWHEEL", wp(120, MK_CONTROL | MK_SHIFT), lp(px, py))])
    if t.close() != 0:
        raise Failure("closing failed")


# ---- 44 --------------------------------------------------------------------------------------

DF_SMOOTH = 0x40
GLIDE_SPREAD_MS = (50, 200)
NOTEPAD_LINES = "".join(f"line {n:03d}\r\n" for n in range(400))


def settled(read, what, quiet=0.3):
    """Polls `read` until it gives the same value for `quiet` seconds, and gives that value."""
    last, since = read(), time.monotonic()
    deadline = since + 10
    while time.monotonic() - since < quiet:
        if time.monotonic() > deadline:
            raise Failure(f"{what} never settled")
        time.sleep(0.05)
        now = read()
        if now != last:
            last, since = now, time.monotonic()
    return last


def smooth_wheel(ctx):
    """Smooth set in the running section, as any program may write it: one notch over the probe
    comes as a glide of posted parts that add up to the notch, each no larger than the one before,
    spread over tens of milliseconds of the probe's own clock (the messages' times); ten notches
    over notepad's Edit, which adds fine deltas up, scroll as many lines as ten whole ones."""
    p = ctx.probe()
    ctx.focus_elsewhere(p)
    ctx.tavix()
    ctx.control.set_def_flags(0, setting_table.DEFAULT_FLAGS | DF_SMOOTH)
    p.move("plain", *p["plain"].center)
    for button, notch in (("4", 120), ("5", -120)):
        x, y = ctx.session.pointer()
        mark = p.mark()
        ctx.session.xdotool("click", button)

        def parts():
            return [m for m in p.since(mark, names={"WM_MOUSEWHEEL"}) if m.queue != "hook"]
        wait_for(lambda: sum(signed16(m.wparam >> 16) for m in parts()) == notch, f"the parts of a notch of {notch}")
        time.sleep(0.3)
        got = parts()
        deltas = [signed16(m.wparam >> 16) for m in got]
        times = [m.time - got[0].time for m in got]
        gaps = [b - a for a, b in zip(times, times[1:])]
        ctx.note(f"--- a notch of {notch} with Smooth: {len(got)} parts, (ms after the first, delta): "
                 + " ".join(f"({t}, {d})" for t, d in zip(times, deltas)) + f"; longest gap {max(gaps, default=0)} ms")
        if any((m.window, m.queue, m.lparam & 0xFFFF_FFFF) != ("plain", "post", lp(x, y)) for m in got):
            raise Failure(f"a part came otherwise than posted to the plain window at the notch's point: "
                          f"{[str(m) for m in got]}")
        if sum(deltas) != notch or any(d * notch <= 0 for d in deltas):
            raise Failure(f"the parts {deltas} do not add up to {notch} one way")
        if any(abs(b) > abs(a) for a, b in zip(deltas, deltas[1:])):
            raise Failure(f"the parts {deltas} do not shrink")
        if len(got) < 4 or not GLIDE_SPREAD_MS[0] <= times[-1] <= GLIDE_SPREAD_MS[1]:
            raise Failure(f"{len(got)} parts over {times[-1]} ms: at least 4 over {GLIDE_SPREAD_MS} ms expected")
        p.sync()

    # notepad's Edit adds the deltas up into lines, and keeps the focus throughout: it drops what
    # it added up when it loses the focus.
    proc, w = notepad(ctx, NOTEPAD_LINES)
    try:
        def first_line():
            return ctx.control.edit_scroll(w.hwnd)[0]
        cx, cy = (w.client[0] + w.client[2]) // 2, (w.client[1] + w.client[3]) // 2
        lines = {}
        for label, flags in (("whole", setting_table.DEFAULT_FLAGS), ("smooth", setting_table.DEFAULT_FLAGS | DF_SMOOTH)):
            ctx.control.set_def_flags(0, flags)
            ctx.session.xdotool("mousemove", cx, cy, "click", "1", "key", "ctrl+Home")
            wait_for(lambda: first_line() == 0, "notepad at its first line")
            ctx.session.xdotool("click", "--repeat", "10", "--delay", "60", "5")
            lines[label] = settled(first_line, f"notepad after ten {label} notches")
        ctx.note(f"--- notepad: ten notches down scroll to line {lines['whole']} whole, {lines['smooth']} smooth")
        if lines["smooth"] != lines["whole"] or lines["whole"] <= 0:
            raise Failure(f"ten notches scrolled notepad to line {lines['whole']} whole, {lines['smooth']} smooth")
    finally:
        ctx.session.stop(proc)


ALL = [
    (1, "start without a settings file, second start, end", start_without_settings),
    (2, "a settings file with edge values", edge_values),
    (3, "the wheel to the window under the cursor", wheel_delivery),
    (4, "X buttons, XSwap, MDI stepping, WheelExt", x_buttons),
    (5, "the virtual wheel", virtual_wheel),
    (6, "per-application definitions", per_application),
    (7, "the tray icon and its menu", tray),
    (16, "an MDI application answering late", mdi_answering_late),
    (17, "moves and the left, right and middle buttons pass at once", idle_fast_path),
    (21, "every press with its release, across holds and a renewal", press_and_release),
    (22, "a fine wheel's small deltas, tilts in their own direction, once, in notepad too", fine_wheel_and_tilts),
    (23, "XAML content: the wheel as input", xaml_content),
    (27, "a Store application's own definition over its frame", store_application),
    (40, "Shift for horizontal, a speed per definition, quiet over a full-screen program", shift_speed_full_screen),
    (41, "Ctrl and Shift with the wheel carried in the post", keys_with_the_wheel),
    (44, "smooth scrolling: a notch as a glide of posted parts, notepad scrolled as far", smooth_wheel),
]
