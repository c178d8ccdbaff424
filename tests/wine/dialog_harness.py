"""The means to drive Tavix's two configuration dialogs under Wine: open them from the running
program, read what the user would see through tavixctl (each control's place, state and text,
the list view's rows), click and type with xdotool, and check them against their templates, the
settings file and the section. Each step waits for its effect with a cap.

The templates are read from tests/data/dialog_templates.tsv, which the GoogleTest suite checks
against the compiled module too; the control ids from the resource headers (setting_table.py).
"""

import os
import select
import subprocess
import time
from dataclasses import dataclass
from pathlib import Path

import session
import setting_table
from session import Failure, wait_for
import tavix

TEMPLATES_PATH = Path(__file__).resolve().parent.parent / "data" / "dialog_templates.tsv"

WM_SYSCOMMAND = 0x0112
IDM_SETTINGS, IDM_ASSOCIATE = 101, 102
# Every id of the resource headers (IDOK, IDC_XSWAP, IDD_SETTINGS, ...) as a name of this module.
globals().update(setting_table.resource_ids())

WS_GROUP, WS_TABSTOP = 0x20000, 0x10000
# The type in the low bits of a button's style, for each button style the templates use.
BUTTON_TYPES = {"BS_PUSHBUTTON": 0, "BS_DEFPUSHBUTTON": 1, "BS_AUTOCHECKBOX": 3, "BS_GROUPBOX": 7,
                "BS_AUTORADIOBUTTON": 9}
# Controls whose text the dialog sets when it opens.
FILLED_CLASSES = {"ComboBox", "Edit"}


@dataclass
class TemplateControl:
    name: str
    id: int
    cls: str
    text: str
    x: int
    y: int
    cx: int
    cy: int
    style: frozenset  # the names of the style flags

    def button_type(self):
        found = [BUTTON_TYPES[s] for s in self.style if s in BUTTON_TYPES]
        return found[0] if self.cls == "Button" and found else None


@dataclass
class Template:
    name: str
    id: int
    caption: str
    cx: int
    cy: int
    controls: list


def read_templates(path=TEMPLATES_PATH):
    """The dialog templates of the table, by name (IDD_...)."""
    templates = {}
    current = None
    for line in path.read_text(encoding="utf-8").splitlines():
        if not line or line.startswith("#"):
            continue
        f = line.split("\t")
        if f[0] == "dialog":
            current = templates[f[1]] = Template(f[1], int(f[2]), f[3], int(f[4]), int(f[5]), [])
        elif f[0] == "control":
            current.controls.append(TemplateControl(f[1], int(f[2]), f[3], f[4], *map(int, f[5:9]),
                                                    frozenset(f[9].split("|"))))
        else:
            raise ValueError(f"{path}: a line neither dialog nor control: {line!r}")
    return templates


TEMPLATES = read_templates()
SETTINGS_TEMPLATE, NAME_TEMPLATE, ASSOCIATE_TEMPLATE = (TEMPLATES[n] for n in ("IDD_SETTINGS", "IDD_DEFNAME",
                                                                              "IDD_ASSOCIATE"))
SETTINGS_TITLE, NAME_TITLE, ASSOCIATE_TITLE = (t.caption for t in (SETTINGS_TEMPLATE, NAME_TEMPLATE,
                                                                   ASSOCIATE_TEMPLATE))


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
        its class, button type, group and tab marks, text, place and size, and the dialog centred."""
        order, _ = self.controls()
        client, rect = self.window.client, self.window.rect
        cw, ch = client[2] - client[0], client[3] - client[1]
        # The font's dialog base units, from the client area's size.
        bx, by = round(cw * 4 / template.cx), round(ch * 8 / template.cy)
        problems = []
        if (cw, ch) != (mul_div(template.cx, bx, 4), mul_div(template.cy, by, 8)):
            problems.append(f"client area {cw}x{ch} is not {template.cx}x{template.cy} dialog units")
        sw, sh = screen_size()
        w, h = rect[2] - rect[0], rect[3] - rect[1]
        if rect[:2] != ((sw - w) // 2, (sh - h) // 2):
            problems.append(f"window at {rect[:2]}, not centred on the {sw}x{sh} desktop")
        if len(order) != len(template.controls):
            problems.append(f"{len(order)} controls, expected {len(template.controls)}")
        for c, want in zip(order, template.controls):
            where = f"control {want.name} ({want.id}) at {want.x},{want.y}"
            btype = want.button_type()
            if c.id != want.id & 0xFFFF or c.cls != want.cls or (btype is not None and c.style & 0xF != btype):
                problems.append(f"{where}: id {c.id}, class {c.cls}, style {c.style:08x}")
            # The system moves a radio button's tab stop to the checked one of its group.
            tab_mask = WS_GROUP | (0 if btype == BUTTON_TYPES["BS_AUTORADIOBUTTON"] else WS_TABSTOP)
            want_marks = (WS_GROUP if "WS_GROUP" in want.style else 0) | (WS_TABSTOP if "WS_TABSTOP" in want.style else 0)
            if c.style & tab_mask != want_marks & tab_mask:
                problems.append(f"{where}: group and tab marks {c.style & (WS_GROUP | WS_TABSTOP):08x}")
            # A combo box and an edit box show what the dialog put there, not the template's text.
            if want.cls not in FILLED_CLASSES and c.text != want.text:
                problems.append(f"{where}: text {c.text!r}, expected {want.text!r}")
            place = (c.rect[0] - client[0], c.rect[1] - client[1], c.rect[2] - c.rect[0], c.rect[3] - c.rect[1])
            want_place = (mul_div(want.x, bx, 4), mul_div(want.y, by, 8), mul_div(want.cx, bx, 4),
                          mul_div(want.cy, by, 8))
            if place[:3] != want_place[:3] or (want.cls != "ComboBox" and place[3] != want_place[3]):
                problems.append(f"{where}: placed {place}, expected {want_place}")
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
    settings dialog's are saved as its OK ends it."""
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
