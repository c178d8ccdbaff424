"""The sim against a real implementation: the conformance program's two outputs, fact by fact."""

from pathlib import Path

KNOWN = Path(__file__).with_name("known_differences.txt")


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


def compare(sim_text, real_text, known):
    """Gives (problems, notes): a difference fails unless it is known with exactly these values."""
    sim, order = parse_facts(sim_text)
    real, real_order = parse_facts(real_text)
    problems, notes = [], []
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
