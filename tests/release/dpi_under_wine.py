#!/usr/bin/env python3
"""What a process with Tavix's manifest says of its own DPI awareness and common controls under
Wine, beside the same program without a manifest.

Usage: tests/release/dpi_under_wine.py [BUILD]     (the win32 build tree; build/win32 when none)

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


def facts(output):
    found = dict(line.split(" ", 1) for line in output.decode("ascii", "replace").splitlines() if " " in line)
    # Version 6 is the one in the side-by-side store; version 5 is the system folder's.
    found["comctl32_side_by_side"] = "1" if "\\winsxs\\" in found.get("comctl32_path", "").lower() else "0"
    return found


def main(argv):
    build = Path(argv[0]) if argv else ROOT / "build" / "win32"
    probes = build / "tools" / "dpiprobe"
    session = Session(ROOT / "build" / "dpi-under-wine")
    try:
        session.start_display()
        session.start_wine()
        got = {}
        for name in ("dpiprobe", "dpiprobe_plain"):
            code, output = session.run_wine(["wine", str(probes / f"{name}.exe")], what=name)
            if code != 0:
                raise Failure(f"{name}.exe ended with {code}")
            got[name] = facts(output)
    except Failure as e:
        print(f"FAILED: {e}")
        return 1
    finally:
        session.close()

    for name, documented in (("dpiprobe", WITH_MANIFEST), ("dpiprobe_plain", WITHOUT)):
        print(f"{name} ({'with' if name == 'dpiprobe' else 'without'} the manifest):")
        for fact, value in got[name].items():
            wanted = documented.get(fact)
            verdict = "" if wanted is None or wanted == value else f"   (Windows: {wanted})"
            print(f"  {fact} {value}{verdict}")
    unseen = [f for f, v in LOADER.items() if got["dpiprobe"].get(f) != v]
    if unseen:
        print(f"FAILED: the process with the manifest does not see {', '.join(unseen)} as the manifest says")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
