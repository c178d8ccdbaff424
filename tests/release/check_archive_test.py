#!/usr/bin/env python3
"""The archive check refuses each fault a release could have: a table of archives made from a
good one, each with one thing wrong.

Usage: tests/release/check_archive_test.py ZIP EXE32 [EXE64]      (a good archive and its exes)
"""

import subprocess
import sys
import tempfile
import zipfile
from pathlib import Path

CHECK = Path(__file__).resolve().parent / "check_archive.py"


def rewritten(good, out, change):
    """The good archive with change(name, data) giving the new data, or None to leave it out."""
    with zipfile.ZipFile(good) as src, zipfile.ZipFile(out, "w") as dst:
        for e in src.infolist():
            data = change(e.filename, src.read(e)) if not e.is_dir() else b""
            if data is not None:
                dst.writestr(e, data)
    return out


def on(suffix, then):
    return lambda name, data: then(data) if name.endswith(suffix) else data


CASES = [
    # (what is wrong, change, words the check must print)
    ("readme with LF ends", on("readme.txt", lambda d: d.replace(b"\r\n", b"\n")), "not part of CR LF"),
    ("readme with one lone LF", on("readme.txt", lambda d: d.replace(b"\r\n", b"\n", 1)), "not part of CR LF"),
    ("readme without its last CR LF", on("readme.txt", lambda d: d[:-2]), "does not end with CR LF"),
    ("readme in UTF-8", on("readme.txt", lambda d: d.decode("cp932").encode("utf-8")), "not code page 932"),
    ("readme with a byte order mark", on("readme.txt", lambda d: b"\xef\xbb\xbf" + d), "byte order mark"),
    ("exe not the built one", on("Tavix.exe", lambda d: d[:-1] + bytes([d[-1] ^ 1])), "not the same file"),
    ("exe missing", on("Tavix.exe", lambda d: None), "expected"),
    ("readme missing", on("readme.txt", lambda d: None), "expected"),
    ("English readme without its byte order mark", on("readme-en.txt", lambda d: d[3:]), "byte order mark"),
    ("English readme with LF ends", on("readme-en.txt", lambda d: d.replace(b"\r\n", b"\n")), "not part of CR LF"),
    ("English readme in code page 1252", on("readme-en.txt", lambda d: b"\xef\xbb\xbf" + b"Caf\xe9\r\n"), "not UTF-8"),
    ("English readme missing", on("readme-en.txt", lambda d: None), "expected"),
]


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    good, exes = argv[0], argv[1:]
    failures = []

    def run(archive, *given):
        done = subprocess.run([sys.executable, "-B", str(CHECK), str(archive), *given], capture_output=True, text=True)
        return done.returncode, done.stdout

    code, out = run(good, *exes)
    if code != 0:
        failures.append(f"the good archive fails:\n{out}")
    with tempfile.TemporaryDirectory() as tmp:
        top = Path(good).name.removesuffix(".zip")
        for i, (what, change, words) in enumerate(CASES):
            (Path(tmp) / str(i)).mkdir()
            bad = rewritten(good, Path(tmp) / str(i) / Path(good).name, change)
            code, out = run(bad, *exes)
            if code == 0 or words not in out:
                failures.append(f"{what}: exit {code}, expected a failure saying {words!r}:\n{out}")
        # A file more than expected, and a 64-bit build demanded but not in the archive.
        extra = Path(tmp) / "extra" / Path(good).name
        extra.parent.mkdir()
        rewritten(good, extra, lambda n, d: d)
        with zipfile.ZipFile(extra, "a") as z:
            z.writestr(f"{top}/Tavix.INI", b"[COMMON]\r\n")
        code, out = run(extra, *exes)
        if code == 0 or "Tavix.INI" not in out:
            failures.append(f"a stray file: exit {code}:\n{out}")
        if len(exes) == 1:
            code, out = run(good, exes[0], exes[0])
            if code == 0 or "64bit/Tavix.exe" not in out:
                failures.append(f"a 64-bit build demanded: exit {code}:\n{out}")
    for f in failures:
        print(f)
    print("the archive check:", "FAILED" if failures else f"ok ({len(CASES) + 2 + (len(exes) == 1)} cases)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
