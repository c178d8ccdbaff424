"""Tavix on a Western Windows: a prefix made and run under LC_ALL=en_US.UTF-8, where Wine has the
ANSI code page 1252 and an English UI language. The menu and both dialogs read in English, and a
Tavix.exe in a folder whose name code page 1252 cannot hold keeps its settings across a restart.
"""

from pathlib import Path

from dialog_harness import (IDC_FULLSCREENQUIET, IDC_SHIFTH, IDC_SMOOTH, IDC_SPEED, IDM_ASSOCIATE, IDM_SETTINGS,
                            read_ini, with_dialogs)
from harness import tray_icon
from resident_scenarios import menus
from session import Failure, wait_for

IDC_XSWAP, IDC_RENAME, IDC_EDIT, IDC_ASSIGN, IDCANCEL = 1007, 1023, 1024, 1023, 2


def texts(dialog, *ids):
    _, found = dialog.controls()
    return [found[i].text for i in ids]


@with_dialogs
def english_texts(ctx, dc):
    t = ctx.tavix()
    if t.window.title != "Tavix Ver 1.00":
        raise Failure(f"the main window's title: {t.window.title!r}")
    # Wine gives no other process a popup menu's items: the English menu shows in its mnemonics,
    # "M" for the settings (the Japanese item's is "E") and "A" for the association dialog.
    for key, title in (("m", "Mouse Settings"), ("a", "Assign Definitions to Applications")):
        ctx.session.xdotool("mousemove", *tray_icon(ctx), "click", "3")
        wait_for(lambda: menus(ctx), "the tray menu")
        ctx.shot(f"menu-{key}")
        ctx.session.xdotool("key", key)
        dc.wait_open(title).click(IDCANCEL)
        dc.wait_closed(title)

    d = dc.open(IDM_SETTINGS, "Mouse Settings")
    got = texts(d, IDC_XSWAP, IDC_RENAME, IDC_EDIT, 1, 2)
    if got != ["S&wap buttons 4 and 5", "&Rename...", "&Edit", "OK", "Cancel"]:
        raise Failure(f"the settings dialog reads {got}")
    # The speed's label has no id of its own: it is the control before the list.
    order, _ = d.controls()
    speed = next(i for i, c in enumerate(order) if c.id == IDC_SPEED)
    got = texts(d, IDC_FULLSCREENQUIET, IDC_SHIFTH, IDC_SMOOTH) + [order[speed - 1].text]
    if got != ["Pause over full-screen pro&grams", "Shift+wheel scrolls horizontall&y", "S&mooth scrolling",
               "Wheel speed m&ultiplier:"]:
        raise Failure(f"the settings dialog's boxes and speed read {got}")
    ctx.shot("settings")
    d.press(IDC_EDIT, "&Apply")
    ctx.shot("settings-edit")
    d.click(IDCANCEL)
    dc.wait_closed("Mouse Settings")

    d = dc.open(IDM_ASSOCIATE, "Assign Definitions to Applications")
    got = texts(d, IDC_ASSIGN, 1, 2)
    if got != ["A&ssign", "OK", "Cancel"]:
        raise Failure(f"the association dialog reads {got}")
    rows = d.rows()
    if not rows or any(r.label != "Standard" for r in rows):
        raise Failure(f"the association dialog's rows: {rows}")
    ctx.shot("association")
    d.click(IDCANCEL)
    dc.wait_closed("Assign Definitions to Applications")
    if t.close() != 0:
        raise Failure("Tavix did not end cleanly")


@with_dialogs
def japanese_folder(ctx, dc):
    """In a folder named "設定": the settings file is found and written there, so an OK's
    change is there at the next start."""
    t = ctx.tavix(ini="[COMMON]\nXSwap=1\n", folder="設定")
    d = dc.open(IDM_SETTINGS, "Mouse Settings")
    d.until("the swap read from the file", lambda c: c[IDC_XSWAP].checked == 1)
    d.set(IDC_XSWAP + 1, 1)
    d.click(1)  # OK
    dc.wait_closed("Mouse Settings")
    if t.close() != 0:
        raise Failure("Tavix did not end cleanly")
    saved = read_ini(t.ini)
    if saved.get("COMMON", {}).get("WheelExt") != "1" or saved.get("COMMON", {}).get("XSwap") != "1":
        raise Failure(f"{Path(t.ini).name} holds {saved.get('COMMON')}")
    t.start()
    d = dc.open(IDM_SETTINGS, "Mouse Settings")
    d.until("the saved settings after a restart",
            lambda c: c[IDC_XSWAP].checked == 1 and c[IDC_XSWAP + 1].checked == 1)
    d.click(IDCANCEL)
    dc.wait_closed("Mouse Settings")
    if t.close() != 0:
        raise Failure("Tavix did not end cleanly")


ALL = [
    (50, "under an English locale the menu and both dialogs read in English", english_texts),
    (51, 'a Tavix.exe in a folder named "設定" under code page 1252 keeps its settings', japanese_folder),
]
