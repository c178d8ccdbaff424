"""The two configuration dialogs of the real Tavix.exe, opened from the running program and driven
by X input: clicks at the controls' places, keys in combo boxes and the name box, Escape
(the means are in dialog_harness).
"""

from dialog_harness import (ASSOCIATE_TEMPLATE, ASSOCIATE_TITLE, IDCANCEL, IDC_APPLIST, IDC_ASSIGN, IDC_BTN4,
                            IDC_BTN5, IDC_DEFLIST, IDC_DEFNAME, IDC_EDIT, IDC_HBOTH, IDC_HFIRST, IDC_HSCROLL,
                            IDC_HSWITCH, IDC_HWHEEL, IDC_NOTCHCNT, IDC_NOTCHPIX, IDC_RENAME, IDC_REVERSEH,
                            IDC_REVERSEV, IDC_SPEED, IDC_VSCROLL, IDC_VWHEEL, IDC_WHEELDELTA, IDC_WHEELEXT, IDC_XSWAP,
                            IDM_ASSOCIATE, IDM_SETTINGS, IDOK, NAME_TEMPLATE, NAME_TITLE, SETTINGS_TEMPLATE,
                            SETTINGS_TITLE, check_file, section_settles, with_dialogs)
from harness import DEFAULT_DEF, SB_LINEDOWN, SB_LINEUP, definition_tuple, ini, lp, wp
from scenarios import JAPANESE_NAME, LONG_NAME
from setting_table import COMMON_FLAGS, DEFAULT_FLAGS, DEFAULT_KEYS, DEFINITION_FLAGS, NUMBERS, bits, controls
from session import Failure, wait_for

# The caption of the box that tells of a settings file that could not be written.
MESSAGE_TITLE = "Tavix"



def labels(names):
    """The definitions' labels as both dialogs list them, from the ten names."""
    return ["標準"] + [f"定義{d}:{names[d] or '名称未定義'}" for d in range(1, 10)]


# ---- 8 ---------------------------------------------------------------------------------------

# The controls enabled together: a flag's box in the mode that changes it, with the virtual wheel
# when it needs it.
BROWSE = {IDC_VWHEEL, IDC_DEFLIST, IDC_EDIT, IDOK, IDCANCEL} | controls(COMMON_FLAGS, "nothing")
TRIGGERS = controls(COMMON_FLAGS, "virtual-wheel")
EDITING = {IDC_EDIT, IDCANCEL, IDC_SPEED} | controls(DEFINITION_FLAGS, "nothing")
VIRTUAL = {IDC_NOTCHPIX, IDC_WHEELDELTA, IDC_HFIRST, IDC_HBOTH, IDC_HSWITCH} | controls(DEFINITION_FLAGS, "virtual-wheel")


@with_dialogs
def settings_ok(ctx, dc):
    p = ctx.probe()
    t = ctx.tavix(ini(("DEF01", [("Name", JAPANESE_NAME), ("VScroll", "1"), ("NotchCnt", "-1")]),
                      ("DEF02", [("WheelDelta", "100")])))
    d = dc.open(IDM_SETTINGS, SETTINGS_TITLE)
    d.check_template(SETTINGS_TEMPLATE)
    ctx.shot("settings")

    # Browse mode on definition 0, the combo boxes filled, the common flags all clear.
    c = d.controls(entries=True)[1]
    names = [""] * 10
    names[1] = JAPANESE_NAME
    entries = [
        ("definition list", [t for t, _ in c[IDC_DEFLIST].items], labels(names)),
        *((f"the list of {n.key}", c[n.control].items, [(n.label(v), v) for v in n.choices]) for n in NUMBERS),
        ("shown definition", c[IDC_DEFLIST].sel, 0),
    ]
    for what, got, want in entries:
        if got != want:
            raise Failure(f"{what}: {got!r}, expected {want!r}")
    d.expect(BROWSE, EDIT="編集(&U)", XSWAP=0, WHEELEXT=0, FULLSCREENQUIET=0, VWHEEL=0, BTN4=1, BTN5=0, HWHEEL=1, REVERSEV=0,
             REVERSEH=0, VSCROLL=0, HSCROLL=1, NOTCHPIX="4", WHEELDELTA="標準", HFIRST=0, HBOTH=0, HSWITCH=1,
             NOTCHCNT="6")

    d.set(IDC_VWHEEL, 1)
    d.expect(BROWSE | TRIGGERS)
    d.set(IDC_BTN5, 1)
    d.expect(BTN4=0)

    # Definition 0: reversed, both axes at once; the count box goes with the switching mode.
    d.press(IDC_EDIT, "反映(&U)")
    d.expect(EDITING | VIRTUAL | {IDC_NOTCHCNT}, SHIFTH=0, SMOOTH=0, SPEED="1")
    ctx.shot("settings-edit")
    d.set(IDC_REVERSEV, 1)
    d.set(IDC_HBOTH, 1)
    d.expect(EDITING | VIRTUAL, HFIRST=0, HSWITCH=0)
    d.press(IDC_EDIT, "変更(&U)")

    # Definition 1: stored with NotchCnt -1, renamed with a name longer than the field.
    d.pick(IDC_DEFLIST, 1)
    d.expect(BROWSE | TRIGGERS | {IDC_RENAME}, VSCROLL=1, REVERSEV=0, HFIRST=1, HBOTH=0, HSWITCH=0, NOTCHCNT="6")
    d.click(IDC_RENAME)
    n = dc.wait_open(NAME_TITLE)
    n.check_template(NAME_TEMPLATE)
    ctx.shot("name-dialog")
    n.expect(DEFNAME=JAPANESE_NAME)
    # 120 bytes, more than the field keeps: refused in a box, and the name dialog stays open.
    ctx.session.xdotool("key", "ctrl+a", "BackSpace", "type", "--delay", "2", LONG_NAME)
    n.until("the typed name", lambda c: c[IDC_DEFNAME].text == LONG_NAME)
    n.click(IDOK)
    box = dc.wait_open("Tavix")
    ctx.shot("name-too-long")
    box.click(IDOK)
    dc.wait_closed("Tavix")
    typed = LONG_NAME[:100]
    ctx.session.xdotool("mousemove", *n.place(IDC_DEFNAME).center, "click", "1")
    ctx.session.xdotool("key", "ctrl+a", "BackSpace", "type", "--delay", "2", typed)
    n.until("the typed name", lambda c: c[IDC_DEFNAME].text == typed)
    n.click(IDOK)
    dc.wait_closed(NAME_TITLE)
    names[1] = typed
    d.until("the new label at the definition's place, selected",
            lambda c: c[IDC_DEFLIST].sel == 1 and c[IDC_DEFLIST].text == labels(names)[1])
    got = [t for t, _ in d.controls(entries=True)[1][IDC_DEFLIST].items]
    if got != labels(names):
        raise Failure(f"the definition list after the rename: {got}")
    d.press(IDC_EDIT, "反映(&U)")
    d.press(IDC_EDIT, "変更(&U)")

    # Definition 2: WheelDelta 100 shows as 75%, which an Apply stores as 90.
    d.pick(IDC_DEFLIST, 2)
    d.expect(WHEELDELTA="75%")
    d.press(IDC_EDIT, "反映(&U)")
    d.press(IDC_EDIT, "変更(&U)")
    d.click(IDOK)
    dc.wait_closed(SETTINGS_TITLE)

    check_file(t, {
        "COMMON": {**{f.key: "0" for f in COMMON_FLAGS}, "5BtnExX2": "1"},
        "DEF00": {**DEFAULT_KEYS, "ReverseV": "1", "NotchCnt": "0"},
        "DEF01": {**DEFAULT_KEYS, "Name": names[1], "VScroll": "1", "NotchCnt": "-1"},
        "DEF02": {**DEFAULT_KEYS, "WheelDelta": "90"},
        **{f"DEF{k:02d}": DEFAULT_KEYS for k in range(3, 10)},
    })
    _, pix, delta, count, _, tail = DEFAULT_DEF
    want = [(DEFAULT_FLAGS | bits("ReverseV"), pix, delta, 0, b"", tail),
            (DEFAULT_FLAGS | bits("VScroll"), pix, delta, -1, names[1].encode(), tail),
            (DEFAULT_FLAGS, pix, 90, count, b"", tail)] + [DEFAULT_DEF] * 7
    section_settles(dc, "the definitions and common flags of the dialog in the section",
                    lambda s: s.common_flags == bits("5BtnExX2") and [definition_tuple(d) for d in s.defs] == want)

    x, y = p["plain"].center
    ctx.step(p, "the next wheel turn under the new definition 0: reversed", "mousemove", x, y, "click", "4",
             expect=[("plain", "post", "WM_MOUSEWHEEL", wp(-120), lp(x, y))])


# ---- 9 ---------------------------------------------------------------------------------------

@with_dialogs
def settings_cancel(ctx, dc):
    t = ctx.tavix(ini(("COMMON", [("XSwap", "1")]), ("DEF01", [("Name", JAPANESE_NAME)])))
    stored = t.ini.read_bytes()
    before = dc.control.section().raw

    def unchanged(how):
        if t.ini.read_bytes() != stored:
            raise Failure(f"{how} changed the settings file")
        if dc.control.section().raw != before:
            raise Failure(f"{how} changed the section")

    # An Apply, a rename, then Escape in edit mode.
    d = dc.open(IDM_SETTINGS, SETTINGS_TITLE)
    d.press(IDC_EDIT, "反映(&U)")
    d.set(IDC_REVERSEV, 1)
    d.press(IDC_EDIT, "変更(&U)")
    d.pick(IDC_DEFLIST, 1)
    d.click(IDC_RENAME)
    n = dc.wait_open(NAME_TITLE)
    ctx.session.xdotool("key", "ctrl+a", "BackSpace", "type", "renamed")
    n.until("the typed name", lambda c: c[IDC_DEFNAME].text == "renamed")
    n.click(IDOK)
    dc.wait_closed(NAME_TITLE)
    d.until("the renamed label", lambda c: c[IDC_DEFLIST].text == "定義1:renamed")
    d.press(IDC_EDIT, "反映(&U)")
    ctx.session.xdotool("key", "Escape")
    dc.wait_closed(SETTINGS_TITLE)
    unchanged("Escape after an Apply and a rename")

    # The next opening starts afresh from the stored settings: browse mode on definition 0.
    d = dc.open(IDM_SETTINGS, SETTINGS_TITLE)
    d.expect(BROWSE, DEFLIST="標準", EDIT="編集(&U)", XSWAP=1, REVERSEV=0)
    label = d.controls(entries=True)[1][IDC_DEFLIST].items[1][0]
    if label != f"定義1:{JAPANESE_NAME}":
        raise Failure(f"the reopened dialog lists definition 1 as {label!r}")
    d.set(IDC_XSWAP, 0)
    d.set(IDC_VWHEEL, 1)
    d.click(IDCANCEL)
    dc.wait_closed(SETTINGS_TITLE)
    unchanged("Cancel after changing the common flags")

    # Closing the program with the dialog open cancels it too.
    d = dc.open(IDM_SETTINGS, SETTINGS_TITLE)
    d.set(IDC_WHEELEXT, 1)
    code = t.close()
    if code != 0:
        raise Failure(f"closing with the dialog open ended Tavix.exe with {code}")
    if t.ini.read_bytes() != stored:
        raise Failure("closing the program with the dialog open changed the settings file")


# ---- 10 --------------------------------------------------------------------------------------

@with_dialogs
def association(ctx, dc):
    p = ctx.probe()
    t = ctx.tavix(ini(("DEF02", [("Name", JAPANESE_NAME), ("VScroll", "1")]),
                      ("APPENTRY", [("NOTRUNNING.EXE", "3")])))
    sx, sy = p["scroll"].center
    ctx.step(p, "wheel over WS_VSCROLL under definition 0", "mousemove", sx, sy, "click", "4",
             expect=[("scroll", "post", "WM_MOUSEWHEEL", wp(120), lp(sx, sy))])
    stored = t.ini.read_bytes()
    names = [""] * 10
    names[2] = JAPANESE_NAME

    d = dc.open(IDM_ASSOCIATE, ASSOCIATE_TITLE)
    d.check_template(ASSOCIATE_TEMPLATE)
    rows = d.rows()
    ctx.note("--- the list\n" + "".join(f"    {r}\n" for r in rows))
    modules = [r.module for r in rows]
    by_name = {r.module: r for r in rows}
    problems = []
    if modules != sorted(modules) or len(set(modules)) != len(modules):
        problems.append(f"rows not sorted once each: {modules}")
    for module, label, data in (("PROBE.EXE", "標準", 0), ("TAVIX.EXE", "標準", 0),
                                ("NOTRUNNING.EXE", "定義3:名称未定義", 3)):
        r = by_name.get(module)
        if r is None or (r.label, r.data) != (label, data):
            problems.append(f"{module}: {r}, expected {label!r} with data {data}")
    combo = d.controls(entries=True)[1][IDC_DEFLIST]
    if combo.items != list(zip(labels(names), range(10))) or combo.sel != 0:
        problems.append(f"definitions to assign: {combo.items}, entry {combo.sel} chosen")
    if problems:
        raise Failure("the association dialog as it opens:\n  " + "\n  ".join(problems))
    ctx.shot("association")

    def assign(module, index):
        assign_row(ctx, d, module, index, labels(names)[index])

    assign("PROBE.EXE", 2)
    assign("NOTRUNNING.EXE", 0)
    if [r.module for r in d.rows()] != modules:
        raise Failure(f"assigning moved rows: {[r.module for r in d.rows()]}")
    if t.ini.read_bytes() != stored:
        raise Failure("assigning wrote the settings file before OK")
    ctx.shot("assigned")
    d.click(IDOK)
    dc.wait_closed(ASSOCIATE_TITLE)

    check_file(t, {"APPENTRY": {"PROBE.EXE": "2"}})
    section_settles(dc, "the probe's entry alone in the application table",
                    lambda s: (s.app_count, s.apps) == (1, [(2, b"PROBE.EXE")]))
    ctx.step(p, "wheel forward over WS_VSCROLL under definition 2: a line up", "mousemove", sx, sy, "click", "4",
             expect=[("scroll", "post", "WM_VSCROLL", SB_LINEUP, 0)])
    ctx.step(p, "wheel backward: a line down", "mousemove", sx, sy, "click", "5",
             expect=[("scroll", "post", "WM_VSCROLL", SB_LINEDOWN, 0)])

    # Cancel after an assignment writes nothing.
    stored = t.ini.read_bytes()
    before = dc.control.section().raw
    d = dc.open(IDM_ASSOCIATE, ASSOCIATE_TITLE)
    assign("PROBE.EXE", 0)
    d.click(IDCANCEL)
    dc.wait_closed(ASSOCIATE_TITLE)
    if t.ini.read_bytes() != stored or dc.control.section().raw != before:
        raise Failure("Cancel after an assignment changed the settings file or the section")


def assign_row(ctx, d, module, index, label):
    """Clicks the module's row, picks definition `index` and assigns it; waits for the label."""
    ctx.session.xdotool("mousemove", *row_center(d, module), "click", "1")
    wait_for(lambda: [r for r in d.rows() if r.module == module and r.focused], f"the row of {module} focused")
    d.pick(IDC_DEFLIST, index)
    d.click(IDC_ASSIGN)
    wait_for(lambda: [r for r in d.rows() if r.module == module and (r.label, r.data) == (label, index)],
             f"the label of definition {index} on the row of {module}")


# ---- 11 --------------------------------------------------------------------------------------

@with_dialogs
def association_read_only_file(ctx, dc):
    """OK with a settings file the user has made read-only: a box owned by the dialog says the
    file could not be written; the assignment is in force all the same, and the file is as it was."""
    p = ctx.probe()
    t = ctx.tavix(ini(("DEF02", [("VScroll", "1")]), ("APPENTRY", [("NOTRUNNING.EXE", "3")])))
    sx, sy = p["scroll"].center
    stored = t.ini.read_bytes()
    mode = t.ini.stat().st_mode
    # Wine keeps the read-only attribute as the lack of write permission.
    t.ini.chmod(0o444)
    try:
        d = dc.open(IDM_ASSOCIATE, ASSOCIATE_TITLE)
        assign_row(ctx, d, "PROBE.EXE", 2, "定義2:名称未定義")
        d.click(IDOK)
        box = dc.wait_open(MESSAGE_TITLE)
        ctx.shot("message")
        # The box's text spans lines, so it is read whole from the controls' listing.
        text = dc.control.run("controls", f"{box.window.hwnd:x}")[1].decode("cp932", "replace")
        if t.ini.name not in text or "今は有効" not in text:
            raise Failure(f"the message box says {text!r}")
        if dc.dialogs(ASSOCIATE_TITLE) == []:
            raise Failure("the association dialog ended before the box was dismissed")
        box.click(IDOK)
        dc.wait_closed(MESSAGE_TITLE)
        dc.wait_closed(ASSOCIATE_TITLE)
        if t.ini.read_bytes() != stored:
            raise Failure("the read-only settings file changed")
        if t.ini.with_suffix(".TMP").exists():
            raise Failure("a copy of the settings file was left beside it")
    finally:
        t.ini.chmod(mode)
    section_settles(dc, "the rows as the application table",
                    lambda s: (s.app_count, sorted(s.apps)) == (2, [(2, b"PROBE.EXE"), (3, b"NOTRUNNING.EXE")]))
    ctx.step(p, "wheel forward over WS_VSCROLL under definition 2: a line up", "mousemove", sx, sy, "click", "4",
             expect=[("scroll", "post", "WM_VSCROLL", SB_LINEUP, 0)])


def row_center(d, module):
    rows = [r for r in d.rows() if r.module == module]
    if not rows:
        raise Failure(f"no row for {module}")
    r = rows[0].rect
    list_rect = d.place(IDC_APPLIST).rect
    if r[3] > list_rect[3]:
        raise Failure(f"the row of {module} is below the list's visible part")
    return (r[0] + min(r[2], list_rect[2])) // 2, (r[1] + r[3]) // 2


ALL = [
    (8, "the settings dialog: change, rename, OK", settings_ok),
    (9, "the settings dialog: Escape, Cancel and closing drop everything", settings_cancel),
    (10, "the association dialog: assign, OK, Cancel", association),
    (11, "the association dialog: OK with a read-only settings file", association_read_only_file),
]
