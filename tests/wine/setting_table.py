"""The setting table and the control ids, as the product has them: the rows the sim build writes
from settings/setting_table.h (setting_table.tsv under build/sim/tests/wine, or under
$TAVIX_SIM_BUILD), and the ids of the resource headers. The Wine suite takes the settings file's
keys and defaults, the section's flag bits and the settings dialog's controls and lists from here.

Run as a program (ctest does, on every sim build), it checks the table against the dialog
templates of tests/data/dialog_templates.tsv: every setting's control is in the settings
dialog's template, under the name its header gives it, and every named control of the templates
has the id its header gives it.
"""

import os
import re
import sys
from dataclasses import dataclass
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
ID_HEADERS = [ROOT / "settings" / "setting_controls.h", ROOT / "resources" / "settings_dialog_ids.h",
              ROOT / "resources" / "association_dialog_ids.h", ROOT / "resources" / "resource.h"]
TEMPLATES_PATH = ROOT / "tests" / "data" / "dialog_templates.tsv"
# The system's own button ids, which the templates use too.
SYSTEM_IDS = {"IDOK": 1, "IDCANCEL": 2}
WHEEL_DELTA = 120


@dataclass(frozen=True)
class Flag:
    section: str  # "COMMON", or "DEF" for every definition's section
    key: str
    bit: int
    default: int
    control: int
    needs: str  # "nothing" or "virtual-wheel"


@dataclass(frozen=True)
class Number:
    key: str
    default: int
    min: int | None
    max: int | None
    control: int
    first: int
    step: int
    count: int
    text: str  # "number" or "percent-of-notch"

    @property
    def choices(self):
        """The values of the dialog's list, in its order."""
        return [self.first + self.step * p for p in range(self.count)]

    def label(self, value):
        """The text of the list's entry for `value`."""
        if self.text == "number":
            return str(value)
        return "標準" if value == WHEEL_DELTA else f"{value * 100 // WHEEL_DELTA}%"


def table_path():
    """The table named on the command line of a check, or else the sim build's."""
    if __name__ == "__main__" and len(sys.argv) == 3 and sys.argv[1] == "--check":
        return Path(sys.argv[2])
    build = Path(os.environ.get("TAVIX_SIM_BUILD", ROOT / "build" / "sim"))
    return build / "tests" / "wine" / "setting_table.tsv"


def read_table(path):
    """The flags and the numbers of the table, in its order."""
    if not path.exists():
        raise SystemExit(f"{path} is missing: build the sim preset first (cmake --build --preset sim)")
    flags, numbers = [], []
    for line in path.read_text(encoding="ascii").splitlines():
        if not line or line.startswith("#"):
            continue
        f = line.split("\t")
        if f[0] == "flag":
            flags.append(Flag(f[1], f[2], int(f[3]), int(f[4]), int(f[5]), f[6]))
        elif f[0] == "number":
            bound = [None if v == "-" else int(v) for v in f[3:5]]
            numbers.append(Number(f[1], int(f[2]), *bound, int(f[5]), int(f[6]), int(f[7]), int(f[8]), f[9]))
        else:
            raise ValueError(f"{path}: a line neither flag nor number: {line!r}")
    return flags, numbers


def resource_ids():
    """Every id macro of the resource headers, by name, with the system's IDOK and IDCANCEL."""
    ids = dict(SYSTEM_IDS)
    for header in ID_HEADERS:
        for m in re.finditer(r"^#define (ID[A-Z]?_\w+) (\d+)$", header.read_text(encoding="utf-8"), re.M):
            ids[m.group(1)] = int(m.group(2))
    return ids


FLAGS, NUMBERS = read_table(table_path())
COMMON_FLAGS = [f for f in FLAGS if f.section == "COMMON"]
DEFINITION_FLAGS = [f for f in FLAGS if f.section == "DEF"]
NUMBER = {n.key: n for n in NUMBERS}
# The keys of a definition's section in the order a save writes them, and their defaults.
DEFINITION_KEYS = ["Name"] + [f.key for f in DEFINITION_FLAGS] + [n.key for n in NUMBERS]
DEFAULT_KEYS = {"Name": "", **{f.key: str(f.default) for f in DEFINITION_FLAGS},
                **{n.key: str(n.default) for n in NUMBERS}}
DEFAULT_FLAGS = sum(f.bit for f in DEFINITION_FLAGS if f.default)


def bits(*keys):
    """The bits of the flags named."""
    by_key = {f.key: f.bit for f in FLAGS}
    return sum(by_key[k] for k in keys)


def controls(flags, needs):
    """The controls of those of `flags` whose needs are `needs`."""
    return {f.control for f in flags if f.needs == needs}


def check():
    ids = resource_ids()
    names = {}
    templates = {}
    dialog = None
    for line in TEMPLATES_PATH.read_text(encoding="utf-8").splitlines():
        f = line.split("\t")
        if f[0] == "dialog":
            dialog = templates.setdefault(f[1], {})
        elif f[0] == "control" and f[1] != "-":
            dialog[int(f[2])] = f[1]
            names[f[1]] = int(f[2])
    problems = [f"{name} is {value} in the templates, {ids.get(name)} in the headers"
                for name, value in names.items() if ids.get(name) != value]
    settings = templates["IDD_SETTINGS"]
    by_id = {}
    for name, value in ids.items():
        by_id.setdefault(value, set()).add(name)
    for row in FLAGS + NUMBERS:
        if settings.get(row.control) not in by_id.get(row.control, set()):
            problems.append(f"{row.key}: control {row.control} is not in the settings dialog's template under its name")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] != "--check":
        raise SystemExit("usage: setting_table.py --check TABLE")
    sys.exit(check())
