"""The two configuration dialogs of the real Tavix.exe, opened from the running program and driven
by X input: clicks at the controls' places, keys in combo boxes and the name box, Escape.

tavixctl reads what the user would see (each control's place, state and text, the list view's
rows), the settings file is read as bytes, and the section through tavixctl. Each step waits
for its effect with a cap; nothing sleeps for a fixed time.
"""

import os
import select
import subprocess
import time
from dataclasses import dataclass

import session
from scenarios import DEFAULT_DEF, JAPANESE_NAME, LONG_NAME, SB_LINEDOWN, SB_LINEUP, definition_tuple, ini, lp, wp
from session import Failure, wait_for
import tavix

WM_SYSCOMMAND = 0x0112
IDM_SETTINGS, IDM_ASSOCIATE = 101, 102
SETTINGS_TITLE = "マウス入力制御の設定"
NAME_TITLE = "キー定義名称の設定"
ASSOCIATE_TITLE = "キー定義をアプリに関連付け"

IDOK, IDCANCEL = 1, 2
IDC_DEFLIST, IDC_NOTCHPIX, IDC_WHEELDELTA, IDC_NOTCHCNT = 1001, 1002, 1003, 1004
IDC_XSWAP, IDC_WHEELEXT, IDC_VWHEEL, IDC_HWHEEL = 1007, 1008, 1009, 1010
IDC_REVERSEV, IDC_REVERSEH, IDC_VSCROLL, IDC_HSCROLL = 1011, 1012, 1013, 1014
IDC_RENAME, IDC_EDIT, IDC_DEFNAME = 1023, 1024, 1030
IDC_BTN4, IDC_BTN5, IDC_HFIRST, IDC_HBOTH, IDC_HSWITCH = 1031, 1032, 1033, 1034, 1035
IDC_ASSIGN, IDC_APPLIST = 1023, 1027

# Kinds of control: the window class, and for buttons the type in the low bits of the style.
CHECK, RADIO, PUSH, DEFPUSH, GROUPBOX = (("Button", t) for t in (3, 9, 0, 1, 7))
STATIC, COMBO, EDIT, LIST = (("Static", None), ("ComboBox", None), ("Edit", None), ("SysListView32", None))
WS_GROUP, WS_TABSTOP = 0x20000, 0x10000

# The templates, control by control in template order: id, kind, G (group) and T (tab stop),
# text, position and size in dialog units. A combo box's height is its dropped-down height.
SETTINGS_TEMPLATE = (239, 298, [
    (IDC_XSWAP, CHECK, "T", "第4ボタンと第5ボタンを入れ替える(&X)", 4, 8, 184, 8),
    (IDC_WHEELEXT, CHECK, "T", "ホイールボタンの押し回しで第4ボタン／第5ボタンを発行(&P)", 4, 22, 184, 8),
    (IDC_VWHEEL, CHECK, "GT", "仮想ホイール機能を使用する(&E)", 4, 36, 188, 8),
    (-1, STATIC, "G", "機能を発動させるボタン：", 16, 50, 76, 8),
    (IDC_BTN4, RADIO, "GT", "第4ボタン(&4)", 100, 50, 48, 9),
    (IDC_BTN5, RADIO, "", "第5ボタン(&5)", 152, 50, 48, 8),
    (-1, STATIC, "G", "定義選択(&S)：", 4, 72, 44, 8),
    (IDC_DEFLIST, COMBO, "T", None, 48, 70, 128, 92),
    (IDC_RENAME, PUSH, "GT", "名前の設定(&R)", 180, 70, 56, 16),
    (-1, GROUPBOX, "", "定義の設定", 4, 90, 232, 176),
    (-1, GROUPBOX, "", "仮想ホイール機能の詳細設定", 12, 102, 216, 96),
    (-1, STATIC, "G", "ホイール1ノッチに変換するマウス移動量(&O)：", 20, 116, 132, 8),
    (IDC_NOTCHPIX, COMBO, "T", None, 152, 114, 28, 104),
    (-1, STATIC, "G", "Pixel", 184, 116, 16, 8),
    (-1, STATIC, "G", "ホイール1ノッチあたりのスクロール量(&S)：", 20, 132, 124, 8),
    (IDC_WHEELDELTA, COMBO, "T", None, 152, 130, 44, 92),
    (IDC_HWHEEL, CHECK, "GT", "水平ホイールメッセージを発行する(&H)", 20, 146, 124, 8),
    (IDC_HFIRST, RADIO, "GT", "最初に検知した方向のみ発行する(&F)", 28, 158, 120, 8),
    (IDC_HBOTH, RADIO, "", "垂直／水平方向を同時に発行する(&R)", 28, 170, 124, 8),
    (IDC_HSWITCH, RADIO, "", "一定量動かした時に方向を切り替える(&C)", 28, 182, 132, 8),
    (-1, STATIC, "G", "&Notch", 192, 182, 20, 8),
    (IDC_NOTCHCNT, COMBO, "T", None, 160, 180, 28, 92),
    (IDC_REVERSEV, CHECK, "GT", "垂直ホイールを反転する(&V)", 12, 206, 168, 8),
    (IDC_REVERSEH, CHECK, "GT", "水平ホイールを反転する(&I)", 12, 220, 168, 8),
    (IDC_VSCROLL, CHECK, "GT", "垂直ホイールでスクロールのメッセージを発行する(&T)", 12, 234, 168, 8),
    (IDC_HSCROLL, CHECK, "GT", "水平ホイールでスクロールのメッセージを発行する(&L)", 12, 248, 168, 8),
    (IDC_EDIT, PUSH, "GT", "編集(&U)", 196, 242, 36, 16),
    (IDOK, DEFPUSH, "GT", "OK", 4, 274, 48, 16),
    (IDCANCEL, PUSH, "T", "ｷｬﾝｾﾙ", 56, 274, 48, 16),
])
NAME_TEMPLATE = (194, 50, [
    (-1, STATIC, "G", "定義名称(&N)：", 4, 10, 40, 8),
    (IDC_DEFNAME, EDIT, "T", None, 48, 8, 140, 12),
    (IDOK, DEFPUSH, "GT", "OK", 4, 28, 48, 16),
    (IDCANCEL, PUSH, "T", "ｷｬﾝｾﾙ", 56, 28, 48, 16),
])
ASSOCIATE_TEMPLATE = (317, 270, [
    (-1, STATIC, "G", "アプリケーション一覧(&L)：", 4, 8, 76, 8),
    (IDC_APPLIST, LIST, "T", "", 4, 20, 309, 200),
    (IDC_DEFLIST, COMBO, "GT", None, 84, 226, 172, 92),
    (-1, STATIC, "G", "割り当てるキー定義(&D)：", 4, 228, 76, 8),
    (IDC_ASSIGN, PUSH, "GT", "割当て(&A)", 264, 224, 48, 16),
    (IDOK, DEFPUSH, "GT", "OK", 4, 248, 48, 16),
    (IDCANCEL, PUSH, "T", "ｷｬﾝｾﾙ", 56, 248, 48, 16),
])

WHEEL_DELTAS = ["25%", "50%", "75%", "標準", "125%", "150%", "175%", "200%", "225%", "250%", "275%", "300%"]
DEF_KEYS = ["Name", "ReverseV", "ReverseH", "HWheel", "VScroll", "HScroll", "NotchPix", "WheelDelta", "NotchCnt"]
DEFAULT_KEYS = dict(zip(DEF_KEYS, ["", "0", "0", "1", "0", "1", "4", "120", "6"]))


def labels(names):
    """The definitions' labels as both dialogs list them, from the ten names."""
    return ["標準"] + [f"定義{d}:{names[d] or '名称未定義'}" for d in range(1, 10)]


@dataclass
class Widget:
    id: int
    hwnd: int
    cls: str
    style: int
    enabled: int
    checked: int
    sel: int
    rect: tuple
    text: str
    items: list  # (text, item data) of a combo box's entries

    @property
    def center(self):
        return (self.rect[0] + self.rect[2]) // 2, (self.rect[1] + self.rect[3]) // 2


@dataclass
class Row:
    data: int
    focused: int
    selected: int
    rect: tuple
    module: str
    label: str


def screen_size():
    w, h, _ = session.SCREEN.split("x")
    return int(w), int(h)


def mul_div(a, b, c):
    """MulDiv: a·b/c rounded half away from zero, as dialog units become pixels."""
    n = a * b
    q, r = divmod(abs(n), c)
    return (q + (2 * r >= c)) * (1 if n >= 0 else -1)


class Dialog:
    """One open dialog of Tavix, seen through tavixctl and driven with xdotool.

    Controls do not move while a dialog is open, so their places are read once.
    """

    def __init__(self, ctx, window):
        self.ctx = ctx
        self.window = window
        self._places = None

    def controls(self, entries=False):
        """The controls in the dialog's order, and the same by id."""
        code, out = self.ctx.control.run("controls", f"{self.window.hwnd:x}", *(["entries"] if entries else []))
        if code != 0:
            raise Failure(f'the dialog "{self.window.title}" is gone')
        found = {}
        order = []
        for line in out.decode("cp932", "replace").splitlines():
            head, _, text = line.partition(" text ")
            f = head.split(" ")
            if f[0] == "control":
                c = Widget(int(f[1]), int(f[3], 16), f[5], int(f[7], 16), int(f[9]), int(f[13]), int(f[15]),
                            tuple(map(int, f[17:21])), text, [])
                order.append(c)
                found.setdefault(c.id, c)
            elif f[0] == "item":
                found[int(f[1])].items.append((text, int(f[4])))
        if self._places is None:
            self._places = {c.id: c for c in order}
        return order, found

    def place(self, id):
        if self._places is None:
            self.controls()
        return self._places[id]

    def until(self, what, condition, timeout=10.0):
        """Waits until `condition` holds for the controls (a dict by id); fails with their state."""
        last = {}

        def check():
            last["c"] = self.controls()[1]
            return condition(last["c"])
        try:
            return wait_for(check, what, timeout=timeout)
        except Failure as e:
            state = "".join(f"\n    {c.id} enabled {c.enabled} checked {c.checked} sel {c.sel} {c.text}"
                            for c in last.get("c", {}).values() if c.id != 0xFFFF)
            raise Failure(f"{e}; the controls are:{state}") from None

    def click(self, id):
        self.ctx.session.xdotool("mousemove", *self.place(id).center, "click", "1")

    def set(self, id, checked):
        """Clicks a check box or radio button and waits until it shows `checked`."""
        self.click(id)
        self.until(f"control {id} to show {checked}", lambda c: c[id].checked == checked)

    def press(self, id, text):
        """Clicks a push button and waits until its text is `text`."""
        self.click(id)
        self.until(f'control {id} to read "{text}"', lambda c: c[id].text == text)

    def pick(self, id, index):
        """Chooses entry `index` of a drop-down list as a user does: opens it, keys, Return."""
        self.click(id)
        wait_for(lambda: self.ctx.dropped(), f"the drop-down list of control {id}")
        self.ctx.session.xdotool("key", "Home", *["Down"] * index, "Return")
        wait_for(lambda: not self.ctx.dropped(), f"the drop-down list of control {id} to close")
        self.until(f"entry {index} of control {id}", lambda c: c[id].sel == index)

    def expect(self, enabled=None, **want):
        """Fails unless exactly the controls in `enabled` (of those with an id) are enabled, and
        each named control (IDC_ name without the prefix) is as given: 0 or 1 for a box, a text
        for a combo box's shown entry or a button's label."""
        c = self.controls()[1]
        wrong = []
        if enabled is not None:
            got = {k for k, v in c.items() if k != 0xFFFF and v.enabled}
            if got != set(enabled):
                wrong.append(f"enabled {sorted(got)}, expected {sorted(enabled)}")
        for name, value in want.items():
            ctl = c[globals()["IDC_" + name]]
            got = ctl.checked if isinstance(value, int) else ctl.text
            if got != value:
                wrong.append(f"{name} {got!r}, expected {value!r}")
        if wrong:
            raise Failure(f'"{self.window.title}": ' + "; ".join(wrong))

    def rows(self):
        code, out = self.ctx.control.run("rows", f"{self.place(IDC_APPLIST).hwnd:x}")
        if code != 0:
            raise Failure("tavixctl could not read the application list")
        rows = []
        for line in out.decode("cp932", "replace").splitlines():
            if line.startswith("row "):
                head, _, label = line.partition("\tlabel ")
                head, _, module = head.partition(" module ")
                f = head.split(" ")
                rows.append(Row(int(f[3]), int(f[5]), int(f[7]), tuple(map(int, f[9:13])), module, label))
        return rows

    def check_template(self, template):
        """The dialog as the system laid it out from its template: every control in order, with
        its kind, group and tab marks, text, place and size, and the dialog centred."""
        width, height, table = template
        order, _ = self.controls()
        client, rect = self.window.client, self.window.rect
        cw, ch = client[2] - client[0], client[3] - client[1]
        # The font's dialog base units, from the client area's size.
        bx, by = round(cw * 4 / width), round(ch * 8 / height)
        problems = []
        if (cw, ch) != (mul_div(width, bx, 4), mul_div(height, by, 8)):
            problems.append(f"client area {cw}x{ch} is not {width}x{height} dialog units")
        sw, sh = screen_size()
        w, h = rect[2] - rect[0], rect[3] - rect[1]
        if rect[:2] != ((sw - w) // 2, (sh - h) // 2):
            problems.append(f"window at {rect[:2]}, not centred on the {sw}x{sh} desktop")
        if len(order) != len(table):
            problems.append(f"{len(order)} controls, expected {len(table)}")
        for c, (id, (cls, btype), marks, text, x, y, cx, cy) in zip(order, table):
            where = f"control {id} at {x},{y}"
            if c.id != id & 0xFFFF or c.cls != cls or (btype is not None and c.style & 0xF != btype):
                problems.append(f"{where}: id {c.id}, class {c.cls}, style {c.style:08x}")
            # The system moves a radio button's tab stop to the checked one of its group.
            tab_mask = WS_GROUP | (0 if (cls, btype) == RADIO else WS_TABSTOP)
            want_marks = (WS_GROUP if "G" in marks else 0) | (WS_TABSTOP if "T" in marks else 0)
            if c.style & tab_mask != want_marks & tab_mask:
                problems.append(f"{where}: group and tab marks {c.style & (WS_GROUP | WS_TABSTOP):08x}")
            if text is not None and c.text != text:
                problems.append(f"{where}: text {c.text!r}, expected {text!r}")
            place = (c.rect[0] - client[0], c.rect[1] - client[1], c.rect[2] - c.rect[0], c.rect[3] - c.rect[1])
            want = (mul_div(x, bx, 4), mul_div(y, by, 8), mul_div(cx, bx, 4), mul_div(cy, by, 8))
            if place[:3] != want[:3] or (cls != "ComboBox" and place[3] != want[3]):
                problems.append(f"{where}: placed {place}, expected {want}")
        if problems:
            raise Failure(f'"{self.window.title}" differs from its template:\n  ' + "\n  ".join(problems))


class ServedControl(tavix.Control):
    """tavixctl kept running for the scenario, asked one question per line.

    A dialog is watched closely, and starting a program under Wine for every look would cost a
    tenth of a second each time.
    """

    def __init__(self, session, exe):
        super().__init__(session, exe)
        self.proc = subprocess.Popen(["wine", str(exe), "serve"], env=session.wine_env(), stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        session.processes.append(("tavixctl serve", self.proc))
        session.note(f"started tavixctl serve pid {self.proc.pid}")
        self._buffer = b""

    def run(self, *args):
        self.proc.stdin.write("\t".join(map(str, args)).encode("cp932") + b"\n")
        self.proc.stdin.flush()
        deadline = time.monotonic() + 30
        lines = []
        while True:
            line = self._line(deadline, args)
            if line.startswith(b"end ") and line[4:].strip().isdigit():
                return int(line[4:]), b"".join(lines)
            lines.append(line)

    def _line(self, deadline, args):
        while b"\n" not in self._buffer:
            ready, _, _ = select.select([self.proc.stdout], [], [], max(0.0, deadline - time.monotonic()))
            chunk = os.read(self.proc.stdout.fileno(), 65536) if ready else b""
            if not chunk:
                raise Failure(f"tavixctl serve gave no answer to {' '.join(map(str, args))}")
            self._buffer += chunk
        line, _, self._buffer = self._buffer.partition(b"\n")
        return line + b"\n"

    def close(self):
        self.proc.stdin.close()
        self.session.stop(self.proc)


class DialogContext:
    """The means to open Tavix's dialogs and watch them, for one scenario."""

    def __init__(self, ctx):
        self.session = ctx.session
        self.control = ServedControl(ctx.session, ctx.programs["tavixctl.exe"])

    def dialogs(self, title, shown=True):
        return [w for w in self.control.windows()
                if w.cls == "#32770" and (w.visible or not shown) and w.title == title]

    def dropped(self):
        return [w for w in self.control.windows() if w.cls == "ComboLBox" and w.visible]

    def open(self, command, title):
        self.control.post(WM_SYSCOMMAND, command)
        return self.wait_open(title)

    def wait_open(self, title):
        return Dialog(self, wait_for(lambda: next(iter(self.dialogs(title)), None), f'the dialog "{title}"'))

    def wait_closed(self, title):
        # Until the window is destroyed the dialog counts as open for Tavix: a command sent to
        # it in the meantime would only bring the closing dialog to the front.
        wait_for(lambda: not self.dialogs(title, shown=False), f'the dialog "{title}" to close')


def with_dialogs(scenario):
    def run(ctx):
        dc = DialogContext(ctx)
        try:
            scenario(ctx, dc)
        finally:
            dc.control.close()
    return run


def read_ini(path):
    """The settings file as sections of keys, its text read as code page 932."""
    sections = {}
    current = None
    for line in path.read_bytes().decode("cp932").splitlines():
        line = line.strip()
        if line.startswith("[") and line.endswith("]"):
            current = sections.setdefault(line[1:-1], {})
        elif "=" in line and current is not None:
            key, _, value = line.partition("=")
            current[key] = value
    return sections


def check_file(t, want):
    """Waits until the named sections of the settings file hold exactly the keys given; the
    settings dialog's are saved by the program once the dialog has ended."""
    last = {}

    def matches():
        got = read_ini(t.ini) if t.ini.exists() else {}
        last["wrong"] = [f"[{name}] {got.get(name)!r}, expected {keys!r}"
                         for name, keys in want.items() if got.get(name) != keys]
        return not last["wrong"]
    try:
        wait_for(matches, "the settings file")
    except Failure:
        raise Failure("the settings file:\n  " + "\n  ".join(last["wrong"])) from None


def section_settles(dc, what, condition):
    """Waits until the section satisfies `condition`; the copy back follows the dialog's end."""
    last = {}

    def check():
        last["s"] = dc.control.section()
        return last["s"] is not None and condition(last["s"])
    try:
        return wait_for(check, what)
    except Failure as e:
        raise Failure(f"{e}; the section holds {last.get('s')}") from None


# ---- 8 ---------------------------------------------------------------------------------------

BROWSE = {IDC_XSWAP, IDC_WHEELEXT, IDC_VWHEEL, IDC_DEFLIST, IDC_EDIT, IDOK, IDCANCEL}
TRIGGERS = {IDC_BTN4, IDC_BTN5}
EDITING = {IDC_EDIT, IDCANCEL, IDC_REVERSEV, IDC_REVERSEH, IDC_VSCROLL, IDC_HSCROLL}
VIRTUAL = {IDC_NOTCHPIX, IDC_WHEELDELTA, IDC_HWHEEL, IDC_HFIRST, IDC_HBOTH, IDC_HSWITCH}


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
        ("pixels per notch", c[IDC_NOTCHPIX].items, [(str(v), v) for v in range(1, 101)]),
        ("wheel delta", c[IDC_WHEELDELTA].items, list(zip(WHEEL_DELTAS, range(30, 361, 30)))),
        ("notch count", c[IDC_NOTCHCNT].items, [(str(v), v) for v in range(1, 31)]),
        ("shown definition", c[IDC_DEFLIST].sel, 0),
    ]
    for what, got, want in entries:
        if got != want:
            raise Failure(f"{what}: {got!r}, expected {want!r}")
    d.expect(BROWSE, EDIT="編集(&U)", XSWAP=0, WHEELEXT=0, VWHEEL=0, BTN4=1, BTN5=0, HWHEEL=1, REVERSEV=0,
             REVERSEH=0, VSCROLL=0, HSCROLL=1, NOTCHPIX="4", WHEELDELTA="標準", HFIRST=0, HBOTH=0, HSWITCH=1,
             NOTCHCNT="6")

    d.set(IDC_VWHEEL, 1)
    d.expect(BROWSE | TRIGGERS)
    d.set(IDC_BTN5, 1)
    d.expect(BTN4=0)

    # Definition 0: reversed, both axes at once; the count box goes with the switching mode.
    d.press(IDC_EDIT, "反映(&U)")
    d.expect(EDITING | VIRTUAL | {IDC_NOTCHCNT})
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
    typed = LONG_NAME  # 120 bytes; the field keeps 100
    ctx.session.xdotool("key", "ctrl+a", "BackSpace", "type", "--delay", "2", typed)
    n.until("the typed name", lambda c: c[IDC_DEFNAME].text == typed)
    n.click(IDOK)
    dc.wait_closed(NAME_TITLE)
    names[1] = typed[:100]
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
        "COMMON": {"XSwap": "0", "WheelExt": "0", "5BtnExX1": "0", "5BtnExX2": "1"},
        "DEF00": {**DEFAULT_KEYS, "ReverseV": "1", "NotchCnt": "0"},
        "DEF01": {**DEFAULT_KEYS, "Name": names[1], "VScroll": "1", "NotchCnt": "-1"},
        "DEF02": {**DEFAULT_KEYS, "WheelDelta": "90"},
        **{f"DEF{k:02d}": DEFAULT_KEYS for k in range(3, 10)},
    })
    want = [(25, 4, 120, 0, b"", "000000"), (28, 4, 120, -1, names[1].encode(), "000000"),
            (24, 4, 90, 6, b"", "000000")] + [DEFAULT_DEF] * 7
    section_settles(dc, "the definitions and common flags of the dialog in the section",
                    lambda s: s.common_flags == 8 and [definition_tuple(d) for d in s.defs] == want)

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
        ctx.session.xdotool("mousemove", *row_center(d, module), "click", "1")
        wait_for(lambda: [r for r in d.rows() if r.module == module and r.focused], f"the row of {module} focused")
        d.pick(IDC_DEFLIST, index)
        d.click(IDC_ASSIGN)
        wait_for(lambda: [r for r in d.rows()
                          if r.module == module and (r.label, r.data) == (labels(names)[index], index)],
                 f"the label of definition {index} on the row of {module}")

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
]
