"""Tavix in a 64-bit prefix, where most applications are 64-bit: per-application definitions
reach a 64-bit application and a 32-bit one alike, the association dialog lists and assigns both,
the wheel and the virtual wheel work over both, and one copy runs whichever build started first.
Each scenario runs once for the 32-bit and once for the 64-bit Tavix.exe (`run` gives each run the
programs of its build as "Tavix.exe" and "tavixctl.exe", the other build's as "other Tavix.exe" and
"other tavixctl.exe").

The two probes have windows at the same places: one of them runs at a time, started before
Tavix so that its hook comes after Tavix's, except in the dialog scenario, where the 32-bit one
waits under the 64-bit one until that ends.
"""

from dialog_harness import ASSOCIATE_TITLE, IDC_ASSIGN, IDC_DEFLIST, IDM_ASSOCIATE, IDOK, check_file, \
    section_settles, with_dialogs
from dialog_scenarios import labels, row_center
from harness import SB_LINEUP, ini, lp, wp
from scenarios import hold
from session import Failure, wait_for
from tavix import Control

PROBE32, PROBE64 = "PROBE.EXE", "PROBE64.EXE"
# Which build of the probe runs under which file name: the table tells them apart by name only.
PROBE_PROGRAMS = {PROBE32: "probe.exe", PROBE64: "probe64.exe"}

# Definition 3 reverses the wheel; definition 4 turns it into lines over a window with WS_VSCROLL.
# Both give the virtual wheel ten pixels a notch, both axes at once, 90 wheel units a notch.
VIRTUAL = [("NotchPix", "10"), ("NotchCnt", "0"), ("WheelDelta", "90")]
SETTINGS = ini(("COMMON", [("5BtnExX1", "1")]),
               ("DEF03", [("ReverseV", "1")] + VIRTUAL),
               ("DEF04", [("VScroll", "1")] + VIRTUAL),
               ("APPENTRY", [(PROBE64, "3"), (PROBE32, "4")]))


def start_probe(ctx, name):
    return ctx.probe(name, program=PROBE_PROGRAMS[name])


# ---- per-application definitions, the wheel and the virtual wheel ---------------------------

def wheel_steps(ctx, p, reversed_wheel, vscroll):
    """The wheel over the plain window and over the one with WS_VSCROLL, and a hold of the
    virtual wheel over the plain window, under a definition that reverses the wheel or turns
    it into lines."""
    px, py = p["plain"].center
    sx, sy = p["scroll"].center
    sign = -1 if reversed_wheel else 1
    ctx.step(p, "wheel forward over the plain window", "mousemove", px, py, "click", "4",
             expect=[("plain", "post", "WM_MOUSEWHEEL", wp(sign * 120), lp(px, py))])
    over_scroll = [("scroll", "post", "WM_VSCROLL", SB_LINEUP, 0)] if vscroll else \
        [("scroll", "post", "WM_MOUSEWHEEL", wp(sign * 120), lp(sx, sy))]
    ctx.step(p, "wheel forward over the window with WS_VSCROLL", "mousemove", sx, sy, "click", "4",
             expect=over_scroll)
    hold(ctx, p, "the virtual wheel over the plain window", "plain", (px, py), [
        (0, -20, [("plain", "post", "WM_MOUSEWHEEL", wp(sign * 180), lp(px, py))]),  # two notches up
        (10, 0, [("plain", "post", "WM_MOUSEHWHEEL", wp(90), lp(px, py))]),  # one notch right
    ])


def definitions_of_both(ctx):
    for name, reversed_wheel, vscroll in ((PROBE64, True, False), (PROBE32, False, True)):
        p = start_probe(ctx, name)
        t = ctx.tavix(SETTINGS, folder=f"app-{name}")
        ctx.note(f"=== {name}")
        wheel_steps(ctx, p, reversed_wheel, vscroll)
        t.stop()
        p.stop()


# ---- the association dialog --------------------------------------------------------------------

@with_dialogs
def association_of_both(ctx, dc):
    under = start_probe(ctx, PROBE32)
    top = start_probe(ctx, PROBE64)
    t = ctx.tavix(ini(("DEF03", [("ReverseV", "1")]), ("DEF04", [("VScroll", "1")])))
    d = dc.open(IDM_ASSOCIATE, ASSOCIATE_TITLE)
    rows = d.rows()
    ctx.note("--- the list\n" + "".join(f"    {r}\n" for r in rows))
    by_name = {r.module: r for r in rows}
    wrong = [n for n in (PROBE32, PROBE64) if n not in by_name or (by_name[n].label, by_name[n].data) != ("標準", 0)]
    if wrong:
        raise Failure(f"the association dialog lacks a row of definition 0 for {wrong}: {[str(r) for r in rows]}")

    names = [""] * 10
    for module, index in ((PROBE64, 3), (PROBE32, 4)):
        ctx.session.xdotool("mousemove", *row_center(d, module), "click", "1")
        wait_for(lambda: [r for r in d.rows() if r.module == module and r.focused], f"the row of {module} focused")
        d.pick(IDC_DEFLIST, index)
        d.click(IDC_ASSIGN)
        wait_for(lambda: [r for r in d.rows() if r.module == module and (r.label, r.data) == (labels(names)[index], index)],
                 f"the label of definition {index} on the row of {module}")
    ctx.shot("assigned")
    d.click(IDOK)
    dc.wait_closed(ASSOCIATE_TITLE)
    check_file(t, {"APPENTRY": {PROBE64: "3", PROBE32: "4"}})
    section_settles(dc, "both probes' entries alone in the application table",
                    lambda s: s.app_count == 2 and set(s.apps) == {(3, PROBE64.encode()), (4, PROBE32.encode())})

    px, py = top["plain"].center
    sx, sy = under["scroll"].center
    ctx.step(top, "wheel over the 64-bit probe under definition 3: reversed", "mousemove", px, py, "click", "4",
             expect=[("plain", "post", "WM_MOUSEWHEEL", wp(-120), lp(px, py))])
    top.stop()
    gone = top["plain"].hwnd
    wait_for(lambda: gone not in [w.hwnd for w in ctx.control.windows()], "the 64-bit probe's windows to go")
    under.sync()
    ctx.step(under, "wheel over the 32-bit probe's WS_VSCROLL window under definition 4: a line up",
             "mousemove", sx, sy, "click", "4", expect=[("scroll", "post", "WM_VSCROLL", SB_LINEUP, 0)])


# ---- one copy runs, whichever build was started first ------------------------------------------

def one_copy_of_either(ctx):
    """The other build's Tavix.exe, started while this one runs, finds it by its window class and
    ends at once, leaving the section and the single window as they were; the other build's
    tavixctl reads the section as this one's does."""
    p = start_probe(ctx, PROBE64)
    t = ctx.tavix(SETTINGS)
    before = ctx.control.section()
    code, _ = ctx.session.run_wine(["wine", str(ctx.programs["other Tavix.exe"])], timeout=30,
                                   what="the other build's Tavix.exe", cwd=t.folder)
    if code != 0:
        raise Failure(f"the other build's start exited with {code}")
    after = ctx.control.section()
    if before is None or after is None or after.raw != before.raw:
        raise Failure("the other build's start changed the section")
    # The record is laid out to the byte alike in both builds: the other build reads the same.
    across = Control(ctx.session, ctx.programs["other tavixctl.exe"]).section()
    if across is None or across.raw != before.raw:
        raise Failure(f"the other build reads the section otherwise:\n  {across}\n  {before}")
    found = ctx.control.find("Tavix")
    if [w.hwnd for w in found] != [t.window.hwnd]:
        raise Failure(f'windows of class "Tavix" after the other build\'s start: {found}')
    x, y = p["plain"].center
    ctx.step(p, "the first copy still serves the 64-bit probe: reversed", "mousemove", x, y, "click", "4",
             expect=[("plain", "post", "WM_MOUSEWHEEL", wp(-120), lp(x, y))])


# Each is run for both builds of Tavix.exe; the number is that of the 32-bit run, the 64-bit one's
# is one more.
ALL = [
    (31, "64-bit prefix: per-application definitions, the wheel and the virtual wheel over both probes",
     definitions_of_both),
    (33, "64-bit prefix: the association dialog lists both probes and assigns them", association_of_both),
    (35, "64-bit prefix: a start of the other build finds this one running", one_copy_of_either),
]
