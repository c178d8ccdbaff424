#!/usr/bin/env python3
"""The resource reader on both image formats.

Usage: tests/release/peres_test.py EXE       (a PE32 build with resources)

Until a 64-bit build exists, the PE32+ case is the same image with its optional header rewritten
to the PE32+ layout (64-bit image base and stack and heap sizes, no BaseOfData), which moves the
data directories by 16 bytes: the reader must find the same resources in both.
"""

import struct
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "peres"))
import peres  # noqa: E402


def as_pe32_plus(buf):
    pe = struct.unpack_from("<I", buf, 0x3C)[0]
    coff = pe + 4
    sections, optional_size = struct.unpack_from("<H", buf, coff + 2)[0], struct.unpack_from("<H", buf, coff + 16)[0]
    opt = coff + 20
    old = buf[opt:opt + optional_size]
    assert struct.unpack_from("<H", old, 0)[0] == 0x10B, "not a PE32 image"
    image_base = struct.unpack_from("<I", old, 28)[0]
    stack_heap = struct.unpack_from("<4I", old, 72)
    new = (struct.pack("<H", 0x20B) + old[2:24] + struct.pack("<Q", image_base) + old[32:72]
           + struct.pack("<4Q", *stack_heap) + old[88:])
    table = buf[opt + optional_size:opt + optional_size + 40 * sections]
    first_raw = min(struct.unpack_from("<I", table, 40 * i + 20)[0] for i in range(sections)
                    if struct.unpack_from("<I", table, 40 * i + 20)[0])
    head = bytearray(buf[:opt]) + new + table
    assert len(head) <= first_raw, "no room for the longer header"
    struct.pack_into("<H", head, coff, 0x8664)
    struct.pack_into("<H", head, coff + 16, len(new))
    return bytes(head) + bytes(first_raw - len(head)) + buf[first_raw:]


def main(argv):
    if len(argv) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    exe = Path(argv[0])
    narrow = peres.read(exe)
    with tempfile.TemporaryDirectory() as tmp:
        wide_path = Path(tmp) / "wide.exe"
        wide_path.write_bytes(as_pe32_plus(exe.read_bytes()))
        wide = peres.read(wide_path)
    failures = []
    if (narrow.format, narrow.machine) != ("PE32", "i386"):
        failures.append(f"{exe} read as {narrow.format} {narrow.machine}")
    if (wide.format, wide.machine) != ("PE32+", "x86-64"):
        failures.append(f"the rewritten image read as {wide.format} {wide.machine}")
    if not narrow.resources:
        failures.append(f"no resources read from {exe}")
    if wide.resources != narrow.resources:
        failures.append(f"PE32+ gave {sorted(wide.resources, key=str)}, PE32 {sorted(narrow.resources, key=str)}")
    for f in failures:
        print(f)
    print("peres on PE32 and PE32+:", "FAILED" if failures else f"ok ({len(narrow.resources)} resources)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
