#!/usr/bin/env python3
"""Runs one Datenumzug migration and measures it.

    run_migration.py [--tty] -- DATENUMZUG-COMMAND...

Output goes to a pipe, or with --tty to a pseudo-terminal (so every row's progress is drawn).
Prints one JSON object: total seconds, peak resident memory in KiB, exit code, and per table
the seconds between its first and its last progress text.
"""
import json
import os
import pty
import re
import subprocess
import sys
import time

PROGRESS = re.compile(rb"\[\s*\d+/\s*\d+\]\[[ \d]{5}/[ \d]{5}\] Bearbeite Tabelle (\S+) \.\.\.")


def main():
    args = sys.argv[1:]
    use_tty = args[:1] == ["--tty"]
    if use_tty:
        args = args[1:]
    if args[:1] == ["--"]:
        args = args[1:]

    if use_tty:
        reader, writer = pty.openpty()
    else:
        reader, writer = os.pipe()
    start = time.monotonic()
    child = subprocess.Popen(args, stdout=writer, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
    os.close(writer)

    tables = {}  # name -> [first seen, last seen]
    buffer = b""
    while True:
        try:
            chunk = os.read(reader, 65536)
        except OSError:  # the pseudo-terminal reports EIO once the child has gone
            chunk = b""
        if not chunk:
            break
        now = time.monotonic() - start
        buffer += chunk
        *texts, buffer = re.split(rb"[\r\n]", buffer)
        for text in texts:
            match = PROGRESS.search(text)
            if match:
                seen = tables.setdefault(match.group(1).decode("utf-8", "replace"), [now, now])
                seen[1] = now
    _, status, usage = os.wait4(child.pid, 0)
    total = time.monotonic() - start
    order = sorted(tables.items(), key=lambda item: item[1][0])
    # A table's copy ends when the next one starts; the last one ends with the run's last phase.
    durations = {}
    for index, (name, (first, last)) in enumerate(order):
        end = order[index + 1][1][0] if index + 1 < len(order) else last
        durations[name] = round(end - first, 3)
    print(json.dumps({
        "seconds": round(total, 3),
        "peak_rss_kib": usage.ru_maxrss,
        "exit_code": os.waitstatus_to_exitcode(status),
        "tables": durations,
    }))


if __name__ == "__main__":
    main()
