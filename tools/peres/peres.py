#!/usr/bin/env python3
"""The resources of a Windows executable, read from its PE image (PE32 and PE32+ alike).

As a module: `read(path)` gives an `Image` with the machine, the format and the resources keyed by
(type, name, language); `version_info(data)` parses a VS_VERSIONINFO resource.
As a program: `peres.py EXE` lists the resources; `peres.py EXE TYPE NAME` writes one to stdout.
"""

import struct
import sys
from dataclasses import dataclass, field

RT_VERSION = 16
RT_MANIFEST = 24
RESOURCE_DIRECTORY = 2  # index in the optional header's data directories

# Where the data directories start and where their count is, by optional header magic.
FORMATS = {0x10B: ("PE32", 92, 96), 0x20B: ("PE32+", 108, 112)}
MACHINES = {0x14C: "i386", 0x8664: "x86-64", 0xAA64: "arm64"}


class FormatError(Exception):
    pass


@dataclass
class Image:
    machine: str
    format: str  # "PE32" or "PE32+"
    resources: dict = field(default_factory=dict)  # (type, name, language) -> bytes

    def find(self, rtype, name=None):
        """The resources of one type (and name), as {(type, name, language): bytes}."""
        return {k: v for k, v in self.resources.items() if k[0] == rtype and (name is None or k[1] == name)}


def _u16(buf, off):
    return struct.unpack_from("<H", buf, off)[0]


def _u32(buf, off):
    return struct.unpack_from("<I", buf, off)[0]


def read(path):
    with open(path, "rb") as f:
        buf = f.read()
    if buf[:2] != b"MZ":
        raise FormatError(f"{path}: no MZ header")
    pe = _u32(buf, 0x3C)
    if buf[pe:pe + 4] != b"PE\0\0":
        raise FormatError(f"{path}: no PE signature")
    coff = pe + 4
    machine, sections = _u16(buf, coff), _u16(buf, coff + 2)
    optional_size = _u16(buf, coff + 16)
    optional = coff + 20
    magic = _u16(buf, optional)
    if magic not in FORMATS:
        raise FormatError(f"{path}: unknown optional header magic {magic:#x}")
    fmt, count_at, dirs_at = FORMATS[magic]
    image = Image(MACHINES.get(machine, f"{machine:#x}"), fmt)
    if _u32(buf, optional + count_at) <= RESOURCE_DIRECTORY:
        return image
    rsrc_rva = _u32(buf, optional + dirs_at + 8 * RESOURCE_DIRECTORY)
    if rsrc_rva == 0:
        return image

    table = optional + optional_size
    spans = []  # (virtual address, virtual size, raw size, raw offset)
    for i in range(sections):
        s = table + 40 * i
        vsize, vaddr, rsize, roff = struct.unpack_from("<IIII", buf, s + 8)
        spans.append((vaddr, max(vsize, rsize), rsize, roff))

    def offset(rva):
        for vaddr, vsize, rsize, roff in spans:
            if vaddr <= rva < vaddr + vsize:
                if rva - vaddr >= rsize:
                    raise FormatError(f"{path}: RVA {rva:#x} is in no raw data")
                return roff + rva - vaddr
        raise FormatError(f"{path}: RVA {rva:#x} is in no section")

    base = offset(rsrc_rva)

    def name_of(entry_name):
        if entry_name & 0x80000000:
            at = base + (entry_name & 0x7FFFFFFF)
            return buf[at + 2:at + 2 + 2 * _u16(buf, at)].decode("utf-16-le")
        return entry_name

    def directory(at):
        named, ids = struct.unpack_from("<HH", buf, at + 12)
        for i in range(named + ids):
            entry_name, target = struct.unpack_from("<II", buf, at + 16 + 8 * i)
            yield name_of(entry_name), target

    # Three levels, as Windows lays them out: type, name, language.
    for rtype, t in directory(base):
        for rname, n in directory(base + (t & 0x7FFFFFFF)):
            for lang, leaf in directory(base + (n & 0x7FFFFFFF)):
                if leaf & 0x80000000:
                    raise FormatError(f"{path}: a fourth directory level")
                data_rva, size = struct.unpack_from("<II", buf, base + leaf)
                at = offset(data_rva)
                image.resources[(rtype, rname, lang)] = buf[at:at + size]
    return image


@dataclass
class VersionNode:
    key: str
    text: bool  # wType 1: the value is UTF-16 text
    value: bytes
    children: list

    def child(self, key):
        found = [c for c in self.children if c.key == key]
        return found[0] if len(found) == 1 else None

    def string(self):
        """A text value without the terminator the compiler may store with it."""
        return self.value.decode("utf-16-le").rstrip("\0")


def _align4(n):
    return (n + 3) & ~3


def _node(buf, at):
    length, value_length, kind = struct.unpack_from("<HHH", buf, at)
    end = at + length
    key_end = at + 6
    while buf[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = buf[at + 6:key_end].decode("utf-16-le")
    pos = _align4(key_end + 2)
    size = value_length * 2 if kind == 1 else value_length  # text values count in characters
    value = buf[pos:pos + size]
    pos = _align4(pos + size)
    children = []
    while pos < end:
        child, child_end = _node(buf, pos)
        children.append(child)
        pos = _align4(child_end)
    return VersionNode(key, kind == 1, value, children), end


@dataclass
class VersionInfo:
    fixed: dict  # the VS_FIXEDFILEINFO fields by name
    strings: dict  # StringFileInfo: table key ("041103a4") -> {name: text}
    translations: list  # VarFileInfo's (language, code page) pairs


FIXED_FIELDS = ("Signature", "StrucVersion", "FileVersionMS", "FileVersionLS", "ProductVersionMS",
                "ProductVersionLS", "FileFlagsMask", "FileFlags", "FileOS", "FileType", "FileSubtype",
                "FileDateMS", "FileDateLS")


def version_info(data):
    root, _ = _node(data, 0)
    if root.key != "VS_VERSION_INFO" or len(root.value) != 52:
        raise FormatError(f"not a VS_VERSIONINFO: key {root.key!r}, value of {len(root.value)} bytes")
    fixed = dict(zip(FIXED_FIELDS, struct.unpack("<13I", root.value)))
    strings, translations = {}, []
    for block in root.children:
        if block.key == "StringFileInfo":
            for table in block.children:
                strings[table.key] = {s.key: s.string() for s in table.children}
        elif block.key == "VarFileInfo":
            for var in block.children:
                if var.key == "Translation":
                    translations += list(struct.iter_unpack("<HH", var.value))
    return VersionInfo(fixed, strings, translations)


def main(argv):
    if len(argv) == 1:
        image = read(argv[0])
        print(f"{argv[0]}: {image.format} {image.machine}")
        for (rtype, name, lang), data in sorted(image.resources.items(), key=str):
            print(f"  type {rtype} name {name} language {lang:#06x}: {len(data)} bytes")
        return 0
    if len(argv) == 3:
        key = [int(a) if a.isdigit() else a for a in argv[1:]]
        found = read(argv[0]).find(*key)
        if len(found) != 1:
            print(f"{len(found)} resources of type {argv[1]} name {argv[2]}", file=sys.stderr)
            return 1
        sys.stdout.buffer.write(next(iter(found.values())))
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
