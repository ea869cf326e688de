#!/usr/bin/env python3
"""Runs one Datenumzug migration and measures it.

    run_migration.py [--tty | --trace] -- DATENUMZUG-COMMAND...

Output goes to a pipe, or with --tty to a pseudo-terminal (so every row's progress is drawn).
With --trace the run is timed per table: strace stamps each progress write in the kernel, so
the figures do not depend on when this reader gets the processor.
Prints one JSON object: total seconds, peak resident memory in KiB, exit code, and with
--trace per table the seconds its copy took.
"""
import json
import os
import pty
import re
import subprocess
import sys
import tempfile
import time

# Numbers of more than five digits widen their fields.
PROGRESS = re.compile(r"\[\s*\d+/\s*\d+\]\[[ \d]{5,}/[ \d]{5,}\] Bearbeite Tabelle (\S+) \.\.\.")
TRACED_WRITE = re.compile(r"^(?:\d+\s+)?(\d+\.\d+) write\(1, \"(.*)\"")


def drain(reader):
    while True:
        try:
            if not os.read(reader, 1 << 16):
                return
        except OSError:  # the pseudo-terminal reports EIO once the child has gone
            return


def table_times(trace_file):
    """Seconds per table, in the order the tables were copied.

    The last progress text of a table is always written when its copy ends, so a table's
    copy takes from the previous table's last text to its own last one. The first table has
    no such mark and is left out."""
    ends = {}
    with open(trace_file, encoding="utf-8", errors="replace") as trace:
        for line in trace:
            write = TRACED_WRITE.match(line)
            if not write:
                continue
            for match in PROGRESS.finditer(write.group(2)):
                ends[match.group(1)] = float(write.group(1))
    order = sorted(ends.items(), key=lambda item: item[1])
    return {name: round(end - order[i][1], 3) for i, (name, end) in enumerate(order[1:])}


def main():
    args = sys.argv[1:]
    mode = args[0] if args[:1] in (["--tty"], ["--trace"]) else ""
    if mode:
        args = args[1:]
    if args[:1] == ["--"]:
        args = args[1:]

    trace_file = None
    if mode == "--trace":
        trace_file = tempfile.mkstemp(suffix=".trace")[1]
        args = ["strace", "-f", "-qq", "-ttt", "--seccomp-bpf", "-e", "trace=write",
                "-e", "signal=none", "-s", "256", "-o", trace_file] + args
    reader, writer = pty.openpty() if mode == "--tty" else os.pipe()
    start = time.monotonic()
    child = subprocess.Popen(args, stdout=writer, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
    os.close(writer)
    drain(reader)
    _, status, usage = os.wait4(child.pid, 0)
    result = {
        "seconds": round(time.monotonic() - start, 3),
        "peak_rss_kib": usage.ru_maxrss,
        "exit_code": os.waitstatus_to_exitcode(status),
    }
    if trace_file:
        result["tables"] = table_times(trace_file)
        os.unlink(trace_file)
    print(json.dumps(result))


if __name__ == "__main__":
    main()
