#!/usr/bin/env python3
"""Writes a UTF-8 text as Windows users' editors expect a .txt, with CR LF line ends: in code page
932 for the Japanese readme, or with --utf8-bom in UTF-8 with a byte-order mark, which the Notepad
of Windows 7 needs to take a file for UTF-8.

Usage: readme_txt.py [--utf8-bom] SOURCE TARGET
"""

import sys


def main(argv):
    encoding = "cp932"
    if argv[:1] == ["--utf8-bom"]:
        encoding, argv = "utf-8-sig", argv[1:]
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    with open(argv[0], encoding="utf-8", newline="") as f:
        text = f.read()
    if "\r" in text:
        print(f"{argv[0]}: CR in the source; its lines end in LF alone", file=sys.stderr)
        return 1
    try:
        data = text.replace("\n", "\r\n").encode(encoding)
    except UnicodeEncodeError as e:
        line = text.count("\n", 0, e.start) + 1
        print(f"{argv[0]}:{line}: {text[e.start]!r} has no code in code page 932", file=sys.stderr)
        return 1
    with open(argv[1], "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
