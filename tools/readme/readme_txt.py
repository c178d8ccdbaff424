#!/usr/bin/env python3
"""Writes a UTF-8 text as Japanese Windows users' editors expect a .txt: code page 932, CR LF.

Usage: readme_txt.py SOURCE TARGET
"""

import sys


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    with open(argv[0], encoding="utf-8", newline="") as f:
        text = f.read()
    if "\r" in text:
        print(f"{argv[0]}: CR in the source; its lines end in LF alone", file=sys.stderr)
        return 1
    try:
        data = text.replace("\n", "\r\n").encode("cp932")
    except UnicodeEncodeError as e:
        line = text.count("\n", 0, e.start) + 1
        print(f"{argv[0]}:{line}: {text[e.start]!r} has no code in code page 932", file=sys.stderr)
        return 1
    with open(argv[1], "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
