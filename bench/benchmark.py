#!/usr/bin/env python3
"""Throughput benchmark of Datenumzug against the one-insert-per-row limit.

    benchmark.py BIN_DIR SCALE [SCALE...]

SCALE is ROWS (rows in the four bulk tables, 30 % of them journal rows) or ROWS:JOURNAL (the
journal's rows fixed, the rest for the other three tables). The journal is given apart because
the target's journal trigger looks up the highest entry number of the incident with a scan of
the whole table per inserted row, so its rows cost time that grows with the table.

For each scale: generates the sample source, creates a fresh target with Erstanlage, migrates
it once with output to a pipe, once timed per table and once to a pseudo-terminal, then copies
the bulk tables once more with the reference loop (bench/insert_loop.cpp: prepared, auto-committed insert per row,
directly on Connector/C). Prints rows per second, the ratio to the reference loop, peak memory,
the cost of drawing progress and how time and memory grow with the scale.
"""
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
BULK_TABLES = ["EINSATZVERLAUF", "GPS_HISTORIE", "HISTORY_FMS", "EM_EINSAETZE"]
# The project's own test servers (scripts/benchmark.sh sets these from scripts/test-servers.conf).
SERVER = ["127.0.0.1", os.environ["VYN_TEST_MARIADB_PORT"], "root", "QXW"]
FIREBIRD_PORT = os.environ["VYN_TEST_FIREBIRD_PORT"]
FIREBIRD_DATA_DIR = os.environ["VYN_TEST_FIREBIRD_DATA_DIR"]
TARGET = "bench_vovud"


def sql(statement, database=""):
    command = ["mariadb", "--no-defaults", "-h", SERVER[0], "-P", SERVER[1], "-u", SERVER[2],
               "-p" + SERVER[3], "-N", "-B", "-e", statement]
    if database:
        command.append(database)
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout.strip()


def fresh_target(bin_dir):
    sql("DROP DATABASE IF EXISTS " + TARGET)
    subprocess.run([os.path.join(bin_dir, "Erstanlage"), "-mdbpass", SERVER[3], "-mdbport", SERVER[1],
                    "-mdbdb", TARGET],
                   check=True, capture_output=True)


def migrate(bin_dir, source, mode=None):
    fresh_target(bin_dir)
    command = [sys.executable, os.path.join(HERE, "run_migration.py")] + ([mode] if mode else [])
    command += ["--", os.path.join(bin_dir, "Datenumzug"), "-fbdb", source, "-fbport", FIREBIRD_PORT,
                "-mdbdb", TARGET, "-mdbuser", SERVER[2], "-mdbpass", SERVER[3], "-mdbport", SERVER[1],
                "-fixstructure", "-ignoreerrors"]
    result = json.loads(subprocess.run(command, check=True, capture_output=True,
                                       text=True).stdout)
    if result["exit_code"] != 0:
        sys.exit("Datenumzug ended with exit code %d" % result["exit_code"])
    return result


def reference_loop(bin_dir):
    """Rows and seconds of the reference loop for each bulk table's rows."""
    results = {}
    for table in BULK_TABLES:
        copy = "bench_copy_" + table
        sql("DROP TABLE IF EXISTS %s; CREATE TABLE %s AS SELECT * FROM %s; DELETE FROM %s;"
            % (copy, copy, table, table), TARGET)
        out = subprocess.run([os.path.join(bin_dir, "insert-loop")] + SERVER +
                             [TARGET, copy, table], check=True, capture_output=True,
                             text=True).stdout.split()
        results[table] = (int(out[0]), float(out[1]))
        sql("DROP TABLE " + copy, TARGET)
    return results


def source_rows(source):
    """Row counts per table from the generator's manifest."""
    with open(source + ".manifest", encoding="utf-8") as manifest:
        fields = [line.rstrip("\n").split("\t") for line in manifest]
    return {f[1]: int(f[3]) for f in fields if f[0] == "table"}


def measure(bin_dir, scale):
    rows, _, journal = scale.partition(":")
    rows = int(rows)
    source = os.path.join(FIREBIRD_DATA_DIR, "vyn-bench-%s.fdb" % scale.replace(":", "-"))
    subprocess.run(["bash", os.path.join(ROOT, "scripts", "make-source-db.sh"), source, str(rows),
                    journal or "-1"], check=True, capture_output=True)
    piped = migrate(bin_dir, source)
    on_terminal = migrate(bin_dir, source, "--tty")
    traced = migrate(bin_dir, source, "--trace")
    # The tool's rows are the source's; the target's journal also holds the rows its triggers
    # add for measures and feedback, which the reference loop copies as well.
    counts = {t: source_rows(source)[t] for t in BULK_TABLES}
    reference = reference_loop(bin_dir)
    sql("DROP DATABASE IF EXISTS " + TARGET)
    return {"rows": rows, "scale": scale, "piped": piped, "tty": on_terminal, "tables": traced["tables"],
            "counts": counts, "reference": reference}


def report(results):
    for r in results:
        bulk_rows = sum(r["counts"].values())
        tool_seconds = sum(r["tables"][t] for t in BULK_TABLES)
        loop_rows = sum(rows for rows, _ in r["reference"].values())
        loop_seconds = sum(seconds for _, seconds in r["reference"].values())
        print("== %d rows in the bulk tables (scale %s)" % (r["rows"], r["scale"]))
        print("  %-16s %10s %12s %12s %7s" % ("table", "rows", "tool rows/s", "loop rows/s",
                                              "ratio"))
        for t in BULK_TABLES:
            tool = r["counts"][t] / r["tables"][t]
            loop = r["reference"][t][0] / r["reference"][t][1]
            print("  %-16s %10d %12.0f %12.0f %7.2f" % (t, r["counts"][t], tool, loop, tool / loop))
        tool_rate = bulk_rows / tool_seconds
        loop_rate = loop_rows / loop_seconds
        print("  %-16s %10d %12.0f %12.0f %7.2f" % ("bulk overall", bulk_rows, tool_rate, loop_rate,
                                                    tool_rate / loop_rate))
        print("  whole run: %.1f s, peak memory %.1f MiB" % (r["piped"]["seconds"],
                                                              r["piped"]["peak_rss_kib"] / 1024))
        drawing = r["tty"]["seconds"] / r["piped"]["seconds"] - 1
        print("  with progress drawn on a terminal: %.1f s (%+.1f %%)" % (r["tty"]["seconds"],
                                                                         100 * drawing))
    for small, large in zip(results, results[1:]):
        print("== growth from scale %s to %s (rows x%.1f)" % (small["scale"], large["scale"],
                                                             large["rows"] / small["rows"]))
        print("  time   x%.2f" % (large["piped"]["seconds"] / small["piped"]["seconds"]))
        print("  memory x%.2f" % (large["piped"]["peak_rss_kib"] / small["piped"]["peak_rss_kib"]))


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    bin_dir = os.path.abspath(sys.argv[1])
    report([measure(bin_dir, scale) for scale in sys.argv[2:]])


if __name__ == "__main__":
    main()
