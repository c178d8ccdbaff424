#!/usr/bin/env python3
"""The release archive holds exactly what a user needs, as built.

Usage: tests/release/check_archive.py ZIP EXE32 [EXE64]

The archive must hold <top>/32bit/Tavix.exe, the same bytes as EXE32 (a PE32 i386 image), and
<top>/readme.txt, in code page 932 with CR LF line ends only, and <top>/readme-en.txt, in UTF-8 with a
byte-order mark and CR LF line ends only; with EXE64 also <top>/64bit/Tavix.exe,
the same bytes as EXE64 (a PE32+ x86-64 image); <top> is the archive's name without ".zip".
Nothing else but the folders of those files.
"""

import sys
import zipfile
from pathlib import Path, PurePosixPath

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "peres"))
import peres  # noqa: E402

BUILDS = {"32bit": ("PE32", "i386"), "64bit": ("PE32+", "x86-64")}


def line_end_problems(name, text):
    problems = []
    lines = text.split("\r\n")
    if lines[-1] != "":
        problems.append(f"{name} does not end with CR LF")
    for number, line in enumerate(lines, 1):
        if "\r" in line or "\n" in line:
            problems.append(f"{name} line {number}: a CR or LF that is not part of CR LF")
            break
    return problems


def readme_problems(data):
    problems = []
    if data.startswith(b"\xef\xbb\xbf"):
        problems.append("readme.txt starts with a UTF-8 byte order mark")
    try:
        text = data.decode("cp932")
    except UnicodeDecodeError as e:
        return problems + [f"readme.txt is not code page 932 text: {e}"]
    problems += line_end_problems("readme.txt", text)
    if not any("\u3040" <= c <= "\u30ff" for c in text):
        problems.append("readme.txt holds no Japanese text")
    return problems


def english_readme_problems(data):
    """UTF-8 with the byte-order mark the Notepad of Windows 7 needs to read it as UTF-8."""
    if not data.startswith(b"\xef\xbb\xbf"):
        return ["readme-en.txt does not start with a UTF-8 byte order mark"]
    try:
        text = data[3:].decode("utf-8")
    except UnicodeDecodeError as e:
        return [f"readme-en.txt is not UTF-8 text: {e}"]
    problems = line_end_problems("readme-en.txt", text)
    if "Tavix" not in text or any("\u3040" <= c <= "\u30ff" for c in text):
        problems.append("readme-en.txt is not the English readme")
    return problems


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    archive = Path(argv[0])
    top = PurePosixPath(archive.name.removesuffix(".zip"))
    built = dict(zip(BUILDS, map(Path, argv[1:])))
    expected = {top / "readme.txt", top / "readme-en.txt"} | {top / folder / "Tavix.exe" for folder in built}
    folders = {p for f in expected for p in f.parents if p != PurePosixPath(".")}

    problems = []
    with zipfile.ZipFile(archive) as z:
        entries = z.infolist()
        files = {PurePosixPath(e.filename): e for e in entries if not e.is_dir()}
        dirs = {PurePosixPath(e.filename.rstrip("/")) for e in entries if e.is_dir()}
        if set(files) != expected:
            problems.append(f"files {sorted(map(str, files))}, expected {sorted(map(str, expected))}")
        if dirs - folders:
            problems.append(f"unexpected folders {sorted(map(str, dirs - folders))}")
        if top / "readme.txt" in files:
            problems += readme_problems(z.read(files[top / "readme.txt"]))
        if top / "readme-en.txt" in files:
            problems += english_readme_problems(z.read(files[top / "readme-en.txt"]))
        for folder, exe in built.items():
            name = top / folder / "Tavix.exe"
            try:
                image = peres.read(exe)
            except (OSError, peres.FormatError) as e:
                problems.append(f"{exe}: {e}")
                continue
            if (image.format, image.machine) != BUILDS[folder]:
                problems.append(f"{exe} is {image.format} {image.machine}, expected {' '.join(BUILDS[folder])}")
            if name in files and z.read(files[name]) != exe.read_bytes():
                problems.append(f"{name} is not the same file as {exe}")
        for e in entries:
            print(f"  {e.file_size:>8}  {e.filename}")
    for p in problems:
        print(p)
    print(f"{archive}: {'FAILED' if problems else 'ok'}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
