#!/usr/bin/env python3
"""What Windows and the user read of each Tavix.exe given: its manifest and its version resource.

Usage: tests/release/check_exe.py EXE...      (any mix of 32-bit and 64-bit builds)

Each declared item is checked on its own, and every missing or wrong one is listed. Exits non-zero
when any exe fails.
"""

import sys
import xml.etree.ElementTree as ET
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "peres"))
import peres  # noqa: E402

ASM_V1 = "{urn:schemas-microsoft-com:asm.v1}"
ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"
COMPAT = "{urn:schemas-microsoft-com:compatibility.v1}"
SETTINGS_2005 = "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}"
SETTINGS_2016 = "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}"

# The documented supportedOS ids.
SUPPORTED_OS = {
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}": "Windows 7",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}": "Windows 8",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}": "Windows 8.1",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}": "Windows 10 and 11",
}
# One manifest serves both builds: "*" takes the common controls of the process's own architecture,
# where "x86" would keep the 64-bit exe from starting.
COMMON_CONTROLS_V6 = {"type": "win32", "name": "Microsoft.Windows.Common-Controls", "version": "6.0.0.0",
                      "processorArchitecture": "*", "publicKeyToken": "6595b64144ccf1df", "language": "*"}

VERSION_1_00 = 0x00010000, 0x00000000  # 1.0.0.0 as the MS and LS words
JAPANESE_CP932 = (0x0411, 932)
VFT_APP = 1
FIXED_SIGNATURE = 0xFEEF04BD


def is_japanese(text):
    """Text a Japanese reader reads as such, which code page 932 can carry."""
    try:
        text.encode("cp932")
    except UnicodeEncodeError:
        return False
    return any("\u3040" <= c <= "\u30ff" or "\u4e00" <= c <= "\u9fff" for c in text)


def manifest_problems(image):
    found = image.find(peres.RT_MANIFEST)
    if list(k[1] for k in found) != [1]:
        return [f"one RT_MANIFEST with id 1 expected, found {sorted(k[1:] for k in found)}"]
    text = next(iter(found.values()))
    try:
        root = ET.fromstring(text)
    except ET.ParseError as e:
        return [f"the manifest is not well-formed XML: {e}"]
    problems = []

    def expect(what, actual, wanted):
        if actual != wanted:
            problems.append(f"{what}: {actual!r}, expected {wanted!r}")

    expect("root element", root.tag, ASM_V1 + "assembly")
    levels = [e.attrib for e in root.iter(ASM_V3 + "requestedExecutionLevel")]
    expect("requestedExecutionLevel", levels, [{"level": "asInvoker", "uiAccess": "false"}])

    deps = [e.attrib for e in root.findall(f"{ASM_V1}dependency/{ASM_V1}dependentAssembly/{ASM_V1}assemblyIdentity")]
    controls = [{k: d.get(k) for k in COMMON_CONTROLS_V6} for d in deps]
    expect("dependent assemblies", controls, [COMMON_CONTROLS_V6])

    ids = [e.get("Id", "").lower() for e in root.findall(f"{COMPAT}compatibility/{COMPAT}application/{COMPAT}supportedOS")]
    expect("supportedOS", sorted(SUPPORTED_OS.get(i, i) for i in ids), sorted(SUPPORTED_OS.values()))

    settings = root.findall(f"{ASM_V3}application/{ASM_V3}windowsSettings")
    awareness = [e.text for s in settings for e in s.findall(SETTINGS_2016 + "dpiAwareness")]
    aware = [e.text for s in settings for e in s.findall(SETTINGS_2005 + "dpiAware")]
    # The first value the system knows wins; PerMonitorV2 must be that first one.
    first = [a.split(",")[0].strip().lower() for a in awareness if a]
    expect("dpiAwareness (its first value)", first, ["permonitorv2"])
    expect("dpiAware", [(a or "").strip().lower() for a in aware], ["true/pm"])
    return problems


def version_problems(image):
    found = image.find(peres.RT_VERSION)
    if list(k[1:] for k in found) != [(1, 0x0411)]:
        return [f"one RT_VERSION, id 1 in Japanese, expected, found {sorted(k[1:] for k in found)}"]
    try:
        info = peres.version_info(next(iter(found.values())))
    except (peres.FormatError, UnicodeDecodeError, IndexError) as e:
        return [f"the version resource does not parse: {e}"]
    problems = []
    f = info.fixed
    if f["Signature"] != FIXED_SIGNATURE:
        problems.append(f"VS_FIXEDFILEINFO signature {f['Signature']:#x}")
    for kind in ("File", "Product"):
        got = f[kind + "VersionMS"], f[kind + "VersionLS"]
        if got != VERSION_1_00:
            problems.append(f"{kind}Version {got[0] >> 16}.{got[0] & 0xFFFF}.{got[1] >> 16}.{got[1] & 0xFFFF}, expected 1.0.0.0")
    if f["FileType"] != VFT_APP:
        problems.append(f"FileType {f['FileType']}, expected VFT_APP")
    if info.translations != [JAPANESE_CP932]:
        problems.append(f"Translation {info.translations}, expected [(0x0411, 932)]")
    tables = {k.lower(): v for k, v in info.strings.items()}
    if list(tables) != ["041103a4"]:
        return problems + [f"string tables {list(info.strings)}, expected one for 041103a4"]
    strings = tables["041103a4"]
    for name, wanted in (("ProductName", "Tavix"), ("FileVersion", "1.00"), ("ProductVersion", "1.00")):
        if strings.get(name) != wanted:
            problems.append(f"{name} {strings.get(name)!r}, expected {wanted!r}")
    for name in ("FileDescription", "LegalCopyright"):
        if not is_japanese(strings.get(name, "")):
            problems.append(f"{name} {strings.get(name)!r} is not Japanese text that code page 932 carries")
    return problems


def check(path):
    try:
        image = peres.read(path)
    except (OSError, peres.FormatError) as e:
        return None, [str(e)]
    return image, manifest_problems(image) + version_problems(image)


def main(paths):
    if not paths:
        print(__doc__, file=sys.stderr)
        return 2
    failed = False
    for path in paths:
        image, problems = check(path)
        kind = f"{image.format} {image.machine}" if image else "unreadable"
        print(f"{path} ({kind}): {'ok' if not problems else 'FAILED'}")
        for p in problems:
            print(f"  {p}")
        failed |= bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
