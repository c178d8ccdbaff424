"""The sim against a real implementation: the conformance program's two outputs, fact by fact."""

import re
from pathlib import Path

KNOWN = Path(__file__).with_name("known_differences.txt")
ROOT = Path(__file__).resolve().parents[2]
SIM_HEADERS = ROOT / "platform" / "sim" / "include" / "api"
# The dialog templates' own copy of the window system's values, read by the resource compiler.
TEMPLATE_CONSTANTS = ROOT / "resources" / "template_constants.h"

# What the sim's headers declare but the declaration facts leave out: words with no value, the
# sim's own helper, and names the real build's headers do not declare beside the others
# (LVFI_SUBSTRING is missing from them; GET_X_LPARAM and GET_Y_LPARAM live in windowsx.h).
NOT_COMPARED = {"WINAPI", "CALLBACK", "APIENTRY", "CONST", "NULL", "TAVIX_SIM_HANDLE",
                "LVFI_SUBSTRING", "GET_X_LPARAM", "GET_Y_LPARAM"}


def parse_facts(text):
    facts = {}
    order = []
    for line in text.splitlines():
        line = line.rstrip("\r")
        if not line:
            continue
        name, _, value = line.partition(" ")
        facts[name] = value
        order.append(name)
    return facts, order


def load_known(path=KNOWN):
    """fact | sim value | real value | why, one difference a line."""
    known = {}
    for line in path.read_text(encoding="utf-8").splitlines():
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        fields = [f.strip() for f in line.split("|")]
        if len(fields) != 4 or not fields[3]:
            raise ValueError(f"{path.name}: needs fact | sim | real | why: {line}")
        known[fields[0]] = (fields[1], fields[2], fields[3])
    return known


def sim_declarations(headers=SIM_HEADERS):
    """Every macro and structure the sim's headers declare, but those not compared."""
    names = set()
    for header in sorted(headers.glob("*.h")):
        text = header.read_text(encoding="utf-8")
        names.update(re.findall(r"^#define (\w+)", text, re.M))
        names.update(re.findall(r"\} (\w+)[,;]", text))
    return names - NOT_COMPARED


def declared_in_facts(facts):
    """The names the declaration facts cover: decl.NAME, decl.STRUCTURE.field, decl.macro.NAME.case."""
    names = set()
    for fact in facts:
        parts = fact.split(".")
        if parts[0] == "decl" and len(parts) > 1:
            names.add(parts[2] if parts[1] in ("macro", "type") and len(parts) > 2 else parts[1])
    return names


def template_constants(path=TEMPLATE_CONSTANTS):
    """NAME -> value of each plain number the templates' header defines."""
    text = path.read_text(encoding="utf-8")
    return {name: int(value.rstrip("L"), 0) for name, value in re.findall(r"^#define (\w+) (\w+)$", text, re.M)}


def compare(sim_text, real_text, known):
    """Gives (problems, notes): a difference fails unless it is known with exactly these values,
    and so does a declaration in the sim's headers that no fact compares, and a value of the
    templates' header that is not the real system's."""
    sim, order = parse_facts(sim_text)
    real, real_order = parse_facts(real_text)
    problems, notes = [], []
    for name in sorted(sim_declarations() - declared_in_facts(order)):
        problems.append(f"{name}: the sim declares it, but the conformance program prints no decl fact of it")
    for name, value in sorted(template_constants().items()):
        if real.get(f"decl.{name}") != str(value):
            problems.append(f"{name}: {TEMPLATE_CONSTANTS.name} gives {value}, the real system "
                            f"{real.get(f'decl.{name}', 'no decl fact')}")
    for name in order + [n for n in real_order if n not in sim]:
        s, r = sim.get(name), real.get(name)
        if s is None or r is None:
            problems.append(f"{name}: only the {'sim' if r is None else 'real system'} reports it")
        elif s == r:
            if name in known:
                notes.append(f"{name}: listed as a known difference but both give {s!r}")
        elif known.get(name, (None, None))[:2] == (s, r):
            notes.append(f"{name}: known difference, sim {s!r}, real {r!r}: {known[name][2]}")
        else:
            problems.append(f"{name}: sim {s!r}, real {r!r}")
    return problems, notes
