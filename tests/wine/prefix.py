#!/usr/bin/env python3
"""The Wine prefix Tavix runs in: one recipe for the Wine suite and for scripts/run.

A prefix is made and run under the Japanese locale (mixing locales in one prefix breaks the
captions' fonts), without the prompts for the .NET and HTML engines, with window decorations
drawn by the window manager or by Wine itself, and with the dialogs' font substituted.

Usage: tests/wine/prefix.py PREFIX [--undecorated] [--arch ARCH] [-- COMMAND ...]
Prepares PREFIX (wineboot only when it is new); with a COMMAND, runs it in the prefix's
environment and stops the prefix's wineserver when it ends.
"""

import argparse
import os
import signal
import subprocess
import sys
from pathlib import Path

# Wine takes the ANSI code page from the locale of its environment: 932 for Japanese, the
# default; 1252 and an English UI language for ENGLISH_LOCALE.
LOCALE = "ja_JP.UTF-8"
ENGLISH_LOCALE = "en_US.UTF-8"
# The WINEARCH of each kind of prefix Tavix is built for; the first is the default.
ARCHES = ("win32", "win64")
# No prompts for the .NET and HTML engines on a fresh prefix.
DLL_OVERRIDES = "mscoree,mshtml="
# The dialogs' templates name a proportional face the prefix lacks; the face Wine would take
# instead is wider and cuts the longer labels.
DIALOG_FONT, DIALOG_FONT_SUBSTITUTE = "ＭＳ Ｐゴシック", "IPAPGothic"
STEP_TIMEOUT_S = 120


class PrefixError(Exception):
    """A step of the recipe that did not succeed."""


def locale_dir(prefix, locale=LOCALE):
    """The LOCPATH the prefix's programs need, or None when the machine has the locale.

    Wine takes the code page from LC_ALL alone, but the Unix side of Wine wants the locale to
    exist (for file names outside ASCII too): it is generated beside the prefix when the machine
    lacks it.
    """
    have = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.lower().split()
    if locale.lower().replace("-", "") in have:
        return None
    target = Path(prefix).parent / "locale"
    if (target / locale).is_dir():
        return target
    target.mkdir(parents=True, exist_ok=True)
    name, _, charset = locale.partition(".")
    done = subprocess.run(["localedef", "-i", name, "-f", charset, str(target / locale)],
                          capture_output=True, timeout=STEP_TIMEOUT_S)
    if done.returncode not in (0, 1):  # 1: warnings only
        raise PrefixError(f"localedef could not make {locale}: {done.stderr.decode(errors='replace')}")
    return target


def environment(prefix, arch=ARCHES[0], locales=None, base=None, locale=LOCALE):
    """The environment of a Wine program in the prefix: `base` (the process's own by default)
    with the prefix, its architecture, the locale and the DLL overrides."""
    if arch not in ARCHES:
        raise PrefixError(f"no prefix recipe for the architecture {arch!r}; known: {', '.join(ARCHES)}")
    env = dict(os.environ if base is None else base)
    if locales is not None:
        env["LOCPATH"] = str(locales)
    env.setdefault("WINEDEBUG", "-all")
    env.update({
        "WINEPREFIX": str(Path(prefix).resolve()),
        "WINEARCH": arch,
        "WINEDLLOVERRIDES": DLL_OVERRIDES,
        "LC_ALL": locale,
    })
    return env


def prepare(prefix, decorated, run):
    """Makes `prefix` ready for Tavix: initialised when it is new, windows decorated by the
    window manager (`decorated`) or, where there is none, by Wine, and the dialogs' font
    substituted. `run(argv, what)` runs one Wine program to its end in the prefix's environment
    and gives its exit code."""
    steps = []
    if not (Path(prefix) / "system.reg").exists():
        steps.append((["wineboot", "--init"], "wineboot"))
    steps += [
        (["wine", "reg", "add", r"HKCU\Software\Wine\X11 Driver", "/v", "Decorated", "/t", "REG_SZ",
          "/d", "Y" if decorated else "N", "/f"], "reg add Decorated"),
        (["wine", "reg", "add", r"HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes",
          "/v", DIALOG_FONT, "/t", "REG_SZ", "/d", DIALOG_FONT_SUBSTITUTE, "/f"], "reg add FontSubstitutes"),
    ]
    for argv, what in steps:
        code = run(argv, what)
        if code != 0:
            raise PrefixError(f"{what} failed with {code} in {prefix}")


def stopped_from_outside(signum, frame):
    # Raised into the command's wait, so that the prefix's wineserver is stopped too.
    raise KeyboardInterrupt(f"signal {signum}")


def main(argv):
    parser = argparse.ArgumentParser(description="Prepares a Wine prefix for Tavix and runs a command in it.")
    parser.add_argument("prefix", type=Path)
    parser.add_argument("--undecorated", action="store_true", help="Wine draws the captions (no window manager)")
    parser.add_argument("--arch", choices=ARCHES, default=ARCHES[0])
    parser.add_argument("command", nargs=argparse.REMAINDER, help="-- COMMAND ...: run in the prefix")
    args = parser.parse_args(argv)
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    try:
        env = environment(args.prefix, args.arch, locale_dir(args.prefix))
    except PrefixError as e:
        print(e, file=sys.stderr)
        return 1

    def run(step, what):
        return subprocess.run(step, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, timeout=STEP_TIMEOUT_S).returncode

    signal.signal(signal.SIGTERM, stopped_from_outside)
    try:
        if not (args.prefix / "system.reg").exists():
            print(f"Preparing the Wine prefix {args.prefix} (once)", flush=True)
        prepare(args.prefix, not args.undecorated, run)
        return subprocess.run(command, env=env).returncode if command else 0
    except PrefixError as e:
        print(e, file=sys.stderr)
        return 1
    except KeyboardInterrupt:
        return 130
    finally:
        signal.signal(signal.SIGTERM, signal.SIG_IGN)
        subprocess.run(["wineserver", "-k"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
