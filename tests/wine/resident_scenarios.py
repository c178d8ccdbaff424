"""A long run's hazards, provoked from outside the real Tavix.exe: the session unlocked and the
machine resumed (the hook renewed), the notification area losing its icons, the menu's close
item while a dialog is open, and a double click on the tray icon; and the menu's two switches,
pause and starting with Windows, chosen as a user chooses them.

What Wine cannot show, and the sim does: Wine never drops a hook that takes too long and offers
no way to make SetWindowsHookExA fail, so the watchdog's check is not provoked here; Wine has no
integrity levels, so the message filter has nothing to let through; and without a notification
area (the only way found to make NIM_ADD fail) none can come back, so taskbar mode ending is not
shown either.
"""

import re

from dialog_harness import (ASSOCIATE_TITLE, IDC_DEFLIST, IDC_RENAME, IDC_XSWAP, IDCANCEL, IDM_ASSOCIATE,
                            IDM_SETTINGS, NAME_TITLE, SETTINGS_TITLE, DialogContext)
from harness import icon_colour, ini, lp, tray_icon, wp
from session import Failure, wait_for, winpath

WM_TRAY_STATE = 0x0403


def tray_shown(ctx):
    return [w for w in ctx.control.titled("Wine System Tray") if w.visible]


def icons(ctx):
    """The colours of the first two places of Wine's tray: Tavix's icon, and what follows it."""
    if not tray_shown(ctx):
        return None
    icon = tray_icon(ctx)
    return icon_colour(ctx, icon), icon_colour(ctx, (icon[0] + 20, icon[1]))


def menus(ctx):
    return [w for w in ctx.control.windows() if w.cls == "#32768" and w.visible]


def dialogs(ctx):
    return [w for w in ctx.control.windows() if w.cls == "#32770" and w.visible]


# ---- 12 --------------------------------------------------------------------------------------

def hook_renewed(ctx):
    """A probe started after Tavix has its hook before Tavix's and sees each event first; once
    Tavix has renewed its hook, Tavix's comes first again and the probe's sees no wheel."""
    t = ctx.tavix()
    for name, command in (("late.exe", "unlock"), ("later.exe", "resume")):
        p = ctx.probe(name)
        x, y = p["plain"].center
        ctx.step(p, f"before {command}: the probe's hook comes first", "mousemove", x, y, "click", "4",
                 expect=[("hook", "hook", "WM_MOUSEWHEEL", wp(120), lp(x, y)),
                         ("plain", "post", "WM_MOUSEWHEEL", wp(120), lp(x, y))])
        code, out = ctx.control.run(command)
        if code != 0:
            raise Failure(f"tavixctl {command}: {out!r}")
        ctx.step(p, f"after {command}: Tavix's fresh hook comes first and swallows the wheel",
                 "mousemove", x, y, "click", "4",
                 expect=[("plain", "post", "WM_MOUSEWHEEL", wp(120), lp(x, y))])
        p.stop()
    if t.close() != 0:
        raise Failure("closing after the renewals failed")


# ---- 13 --------------------------------------------------------------------------------------

def icon_back(ctx):
    p = ctx.probe()
    t = ctx.tavix(ini(("COMMON", [("5BtnExX1", "1")])))
    wait_for(lambda: icons(ctx) == ("red", "other"), "the idle icon, alone")

    def lose():
        code, out = ctx.control.run("untray")
        if code != 0:
            raise Failure(f"tavixctl untray: {out!r}")
        wait_for(lambda: not tray_shown(ctx), "the tray empty after the icon was deleted")

    def announce():
        ctx.control.run("broadcast", "TaskbarCreated")

    lose()
    announce()
    wait_for(lambda: icons(ctx) == ("red", "other"), "the idle icon back, once, after TaskbarCreated")
    # Announced again with the icon there: no second icon. The state message posted after it
    # is handled after it, so the held picture shows that the announcement was handled too.
    announce()
    ctx.control.post(WM_TRAY_STATE, 5, 1)
    wait_for(lambda: icons(ctx) == ("blue", "other"), "one icon after a second announcement")
    ctx.control.post(WM_TRAY_STATE, 0, 0)
    wait_for(lambda: icons(ctx) == ("red", "other"), "the idle icon again")

    # Lost while the virtual wheel is held: back with the held picture.
    x, y = p["plain"].center
    ctx.session.xdotool("mousemove", x, y, "mousedown", "8")
    wait_for(lambda: icons(ctx) == ("blue", "other"), "the held icon")
    lose()
    announce()
    wait_for(lambda: icons(ctx) == ("blue", "other"), "the held icon back")
    ctx.session.xdotool("mouseup", "8")
    wait_for(lambda: icons(ctx) == ("red", "other"), "the idle icon after the release")

    # Starting Tavix again brings a lost icon back.
    lose()
    code, _ = ctx.session.run_wine(["wine", str(t.exe)], timeout=30, what="second Tavix.exe", cwd=t.folder)
    if code != 0:
        raise Failure(f"the second start exited with {code}")
    wait_for(lambda: icons(ctx) == ("red", "other"), "the icon back after a second start, once")
    if [w.hwnd for w in ctx.control.find("Tavix")] != [t.window.hwnd]:
        raise Failure("a second main window after the second start")
    if t.close() != 0:
        raise Failure("closing failed")


# ---- 14 --------------------------------------------------------------------------------------

def close_item(ctx):
    dc = DialogContext(ctx)
    try:
        for number, (what, command, title, name_dialog) in enumerate((
                ("the settings dialog", IDM_SETTINGS, SETTINGS_TITLE, False),
                ("the association dialog", IDM_ASSOCIATE, ASSOCIATE_TITLE, False),
                ("the name dialog over the settings", IDM_SETTINGS, NAME_TITLE, True))):
            t = ctx.tavix(ini(("COMMON", [("XSwap", "1")])), folder=f"app-{number}")
            stored = t.ini.read_bytes()
            d = dc.open(command, SETTINGS_TITLE if command == IDM_SETTINGS else ASSOCIATE_TITLE)
            if command == IDM_SETTINGS:
                d.set(IDC_XSWAP, 0)
            if name_dialog:
                d.pick(IDC_DEFLIST, 1)
                d.click(IDC_RENAME)
                dc.wait_open(NAME_TITLE)
            ctx.session.xdotool("mousemove", *tray_icon(ctx), "click", "3")
            wait_for(lambda: menus(ctx), f"the tray menu with {what} open")
            ctx.shot(f"menu-over-{number}")
            # The close item's mnemonic, as the system names it.
            ctx.session.xdotool("key", "c")
            code = t.wait_exit()
            if code != 0:
                raise Failure(f"the close item with {what} open ended Tavix.exe with {code}")
            if t.ini.read_bytes() != stored:
                raise Failure(f"the close item with {what} open changed the settings file")
            if ctx.control.windows():
                raise Failure(f"windows of Tavix left after the close item with {what} open")
    finally:
        dc.control.close()


# ---- 15 --------------------------------------------------------------------------------------

def double_click(ctx):
    t = ctx.tavix()
    icon = tray_icon(ctx)
    seen = []

    def settings_open():
        seen.extend(menus(ctx))
        return [w for w in dialogs(ctx) if w.title == SETTINGS_TITLE]
    ctx.session.xdotool("mousemove", *icon, "click", "--repeat", "2", "--delay", "80", "1")
    wait_for(settings_open, "the settings dialog after a double click on the icon")
    if seen or menus(ctx):
        raise Failure("a menu opened on the double click")
    dc = DialogContext(ctx)
    try:
        dc.wait_open(SETTINGS_TITLE).click(IDCANCEL)
        dc.wait_closed(SETTINGS_TITLE)
    finally:
        dc.control.close()

    for button, what in (("1", "a single left click"), ("3", "a right click")):
        ctx.session.xdotool("mousemove", *icon, "click", button)
        wait_for(lambda: menus(ctx), f"the menu after {what}")
        if dialogs(ctx):
            raise Failure(f"a dialog opened on {what}")
        ctx.session.xdotool("key", "Escape")
        wait_for(lambda: not menus(ctx), "the menu to close")
    if t.close() != 0:
        raise Failure("closing failed")


# ---- 25 --------------------------------------------------------------------------------------

RUN_KEY = r"HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run"


def paused_grey(ctx):
    """The paused picture: the ball's grey face fills much of the icon's middle."""
    icon = tray_icon(ctx)
    pixels = [px for row in ctx.session.pixels(icon[0] - 6, icon[1] - 6, 12, 12) for px in row]
    return sum(1 for r, g, b in pixels if max(abs(r - 152), abs(g - 152), abs(b - 152)) < 24) > len(pixels) // 4


def choose(ctx, key, what):
    """Opens the tray menu with a right click and picks an item by its mnemonic."""
    ctx.session.xdotool("mousemove", *tray_icon(ctx), "click", "3")
    wait_for(lambda: menus(ctx), f"the tray menu, to choose {what}")
    ctx.session.xdotool("key", key)
    wait_for(lambda: not menus(ctx), f"the menu closed after choosing {what}")


def registry_value(ctx, key, kind):
    """The data of the value "Tavix" of `key`, of type `kind`, as the prefix's registry holds it
    (binary data as hex digits), None without one."""
    code, out = ctx.session.run_wine(["wine", "reg", "query", key, "/v", "Tavix"], timeout=60, what="reg query")
    if code != 0:
        return None
    for line in out.decode("cp932", "replace").splitlines():
        found = re.match(rf"\s*Tavix\s+{kind}\s+(.*?)\s*$", line)
        if found:
            return found.group(1)
    raise Failure(f"reg query gave no {kind} value Tavix: {out!r}")


def run_value(ctx):
    return registry_value(ctx, RUN_KEY, "REG_SZ")


def menu_switches(ctx):
    """Paused from the menu, Tavix leaves the wheel to the system and its icon turns grey; resumed,
    it delivers again. Starting with Windows writes the Run value naming this Tavix.exe in quotes
    and removes it again, as the prefix's registry shows after each choice."""
    p = ctx.probe()
    t = ctx.tavix()
    x, y = p["plain"].center
    wait_for(lambda: icons(ctx) == ("red", "other"), "the idle icon")
    ctx.step(p, "running: Tavix posts the wheel", "mousemove", x, y, "click", "4",
             expect=[("plain", "post", "WM_MOUSEWHEEL", wp(120), lp(x, y))])

    choose(ctx, "p", "pause")
    wait_for(lambda: paused_grey(ctx), "the paused icon, grey")
    ctx.shot("paused")
    ctx.step(p, "paused: the wheel is the system's own, as the next hook saw it", "mousemove", x, y, "click", "4",
             expect=[("plain", "input", "WM_MOUSEWHEEL", wp(120), lp(x, y)),
                     ("hook", "hook", "WM_MOUSEWHEEL", wp(120), lp(x, y))])

    choose(ctx, "p", "resume")
    wait_for(lambda: icons(ctx) == ("red", "other"), "the idle icon after resuming")
    ctx.step(p, "resumed: Tavix posts the wheel again", "mousemove", x, y, "click", "4",
             expect=[("plain", "post", "WM_MOUSEWHEEL", wp(120), lp(x, y))])

    if run_value(ctx) is not None:
        raise Failure("a Run value Tavix in a fresh prefix")
    choose(ctx, "w", "start with Windows")
    data = wait_for(lambda: run_value(ctx), "the Run value after choosing start with Windows", timeout=30,
                    interval=0.5)
    if data.lower() != f'"{winpath(t.exe)}"'.lower():
        raise Failure(f"the Run value {data!r} is not this Tavix.exe in quotes, {winpath(t.exe)!r}")
    choose(ctx, "w", "start with Windows again")
    wait_for(lambda: run_value(ctx) is None, "the Run value gone after choosing it again", timeout=30, interval=0.5)
    if t.close() != 0:
        raise Failure("closing failed")


# ---- 42 --------------------------------------------------------------------------------------

APPROVED_KEY = r"HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\StartupApproved\Run"


def approval(ctx):
    value = registry_value(ctx, APPROVED_KEY, "REG_BINARY")
    return None if value is None else value.upper()


def startup_approved(ctx):
    """Task Manager turns Tavix's start off by a binary StartupApproved value whose first byte is
    03: the item then reads as off, so choosing it turns the start back on, the Run value kept and
    the approval removed, where it used to remove the Run value."""
    ctx.probe()
    t = ctx.tavix()
    choose(ctx, "w", "start with Windows")
    data = wait_for(lambda: run_value(ctx), "the Run value after choosing start with Windows", timeout=30,
                    interval=0.5)
    disabled = "03000000" + "10325476" + "98BADC01"
    code, out = ctx.session.run_wine(["wine", "reg", "add", APPROVED_KEY, "/v", "Tavix", "/t", "REG_BINARY", "/d",
                                      disabled, "/f"], timeout=60, what="reg add")
    if code != 0 or approval(ctx) != disabled:
        raise Failure(f"reg add did not write the approval: {code} {out!r}, now {approval(ctx)!r}")
    choose(ctx, "w", "start with Windows, turned off in Task Manager")
    wait_for(lambda: approval(ctx) is None, "the disabling approval removed", timeout=30, interval=0.5)
    if run_value(ctx) != data:
        raise Failure(f"the Run value is {run_value(ctx)!r} after turning the start back on, not {data!r}")
    choose(ctx, "w", "start with Windows, now on")
    wait_for(lambda: run_value(ctx) is None, "the Run value gone when chosen while on", timeout=30, interval=0.5)
    if t.close() != 0:
        raise Failure("closing failed")


ALL = [
    (12, "the hook renewed on unlock and on resume", hook_renewed),
    (13, "the tray icon back after TaskbarCreated and a second start", icon_back),
    (14, "the menu's close item with a dialog open", close_item),
    (15, "a double click on the icon opens the settings", double_click),
    (25, "pause and start with Windows from the tray menu", menu_switches),
    (42, "start with Windows turned off in Task Manager reads as off, and back on", startup_approved),
]
