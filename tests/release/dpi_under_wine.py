#!/usr/bin/env python3
"""What a process with Tavix's manifest says of its own DPI awareness and common controls under
Wine, beside the same program without a manifest.

Usage: tests/release/dpi_under_wine.py [BUILD32 [BUILD64]]
       (the win32 and win64 build trees; build/win32 and build/win64 when none)

Each build's probes run in a prefix of their own architecture: the one manifest of both exes
must bring each process the common controls of its own architecture.

Windows documents what the manifest gives: a process per-monitor aware (IsProcessDPIAware TRUE,
the thread's context PerMonitorV2 where the system knows it) whose activation context holds the
manifest's settings and loads the common controls version 6 from the side-by-side store; without
it, a DPI-unaware process with the system's version 5. Every answer is printed, with what Windows
gives where Wine differs. The run fails when the process with the manifest does not see it in its
activation context, or gets no side-by-side common controls: then the manifest does not reach the
loader, which Wine does honour.
"""

import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parents[1]
sys.path.insert(0, str(ROOT / "tests" / "wine"))
from session import Failure, Session  # noqa: E402

# What the loader makes of the manifest: Wine does this as Windows does.
LOADER = {"manifest_dpi_aware": "true/pm", "manifest_dpi_awareness": "PerMonitorV2, PerMonitor",
          "comctl32_side_by_side": "1"}
WITH_MANIFEST = {**LOADER, "is_process_dpi_aware": "1", "thread_awareness": "per_monitor",
                 "thread_context_per_monitor_v2": "1", "process_awareness": "per_monitor", "comctl32_major": "6"}
WITHOUT = {"is_process_dpi_aware": "0", "thread_awareness": "unaware", "thread_context_per_monitor_v2": "0",
           "process_awareness": "unaware", "comctl32_major": "5", "manifest_dpi_aware": "none", "manifest_dpi_awareness": "none",
           "comctl32_side_by_side": "0"}


# Each build, the prefix it runs in, and the architecture of the side-by-side common controls its
# process must get.
BUILDS = (("win32", "x86"), ("win64", "amd64"))


def facts(output):
    found = dict(line.split(" ", 1) for line in output.decode("ascii", "replace").splitlines() if " " in line)
    # Version 6 is the one in the side-by-side store; version 5 is the system folder's. The store's
    # folder is named after the assembly's architecture: x86_microsoft.windows.common-controls_...
    path = found.get("comctl32_path", "").lower()
    found["comctl32_side_by_side"] = "1" if "\\winsxs\\" in path else "0"
    if "\\winsxs\\" in path:
        found["comctl32_architecture"] = path.split("\\winsxs\\", 1)[1].split("_", 1)[0]
    return found


def run_probes(build, arch):
    probes = build / "tools" / "dpiprobe"
    session = Session(ROOT / "build" / "dpi-under-wine" / arch, arch=arch)
    try:
        session.start_display()
        session.start_wine()
        got = {}
        for name in ("dpiprobe", "dpiprobe_plain"):
            code, output = session.run_wine(["wine", str(probes / f"{name}.exe")], what=name)
            if code != 0:
                raise Failure(f"{name}.exe ended with {code}")
            got[name] = facts(output)
        return got
    finally:
        session.close()


def main(argv):
    failed = False
    for k, (arch, machine) in enumerate(BUILDS):
        build = Path(argv[k]) if len(argv) > k else ROOT / "build" / arch
        try:
            got = run_probes(build, arch)
        except Failure as e:
            print(f"FAILED ({arch}): {e}")
            failed = True
            continue
        loader = {**LOADER, "comctl32_architecture": machine}
        for name, documented in (("dpiprobe", {**WITH_MANIFEST, **loader}), ("dpiprobe_plain", WITHOUT)):
            print(f"{arch} {name} ({'with' if name == 'dpiprobe' else 'without'} the manifest):")
            for fact, value in got[name].items():
                wanted = documented.get(fact)
                verdict = "" if wanted is None or wanted == value else f"   (Windows: {wanted})"
                print(f"  {fact} {value}{verdict}")
        unseen = [f for f, v in loader.items() if got["dpiprobe"].get(f) != v]
        if unseen:
            print(f"FAILED ({arch}): the process with the manifest does not see {', '.join(unseen)} as the manifest says")
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
