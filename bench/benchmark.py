#!/usr/bin/env python3
"""Throughput benchmark of Datenumzug against the limits of the target server.

    benchmark.py BIN_DIR SCALE [SCALE...]

SCALE is ROWS (rows in the four bulk tables, 30 % of them journal rows) or ROWS:JOURNAL (the
journal's rows given, the rest for the other three tables).

The target is the benchmark's own MariaDB server with Debian's durability (bench/durable_server.sh):
every commit flushes the log. For each scale: generates the sample source, reads
each bulk table of it through the data layer (bench/read_rate.cpp), creates a fresh target with
Erstanlage and migrates it once with output to a pipe (time and peak memory of the whole run),
once timed per table, and once with -zeilenweise (one insert and one commit per row); the
target's tables must have the same content (CHECKSUM TABLE) after both ways. The check run
(-check, on a fresh target) and the proof (-verify, after the copy) are timed as well. Then each bulk
table's rows are copied into it once more with the reference loop (bench/insert_loop.cpp: one
prepared, auto-committed insert per row) and once with LOAD DATA INFILE, the server's own bulk
path. Prints rows per second per bulk table, the ratios (tool/limit: against the slower of the
source's read and LOAD), the time of check, copy and proof together and extrapolated to 10
million rows, and how time, memory and the cost of a row grow with the scale.
"""
import json
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
BULK_TABLES = ["EINSATZVERLAUF", "GPS_HISTORIE", "HISTORY_FMS", "EM_EINSAETZE"]
# The benchmark's own MariaDB server and the project's Firebird test server (scripts/benchmark.sh
# sets these from scripts/test-servers.conf and bench/durable_server.sh).
SERVER = ["127.0.0.1", os.environ["VYN_BENCH_MARIADB_PORT"], "root", "QXW"]
FILES = os.environ["VYN_BENCH_FILES_DIR"]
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
    subprocess.run([os.path.join(bin_dir, "Erstanlage"), "-mdbpass", SERVER[3], "-mdbdb", TARGET,
                    "-mdbport", SERVER[1]], check=True, capture_output=True)


def checksums():
    tables = sql("SHOW TABLES", TARGET).split("\n")
    lines = sql("CHECKSUM TABLE " + ", ".join(tables), TARGET).split("\n")
    return dict(line.split("\t") for line in lines)


def run_datenumzug(bin_dir, source, mode=None, *switches):
    command = [sys.executable, os.path.join(HERE, "run_migration.py")] + ([mode] if mode else [])
    command += ["--", os.path.join(bin_dir, "Datenumzug"), "-fbdb", source, "-fbport",
                FIREBIRD_PORT, "-mdbdb", TARGET, "-mdbuser", SERVER[2], "-mdbpass", SERVER[3],
                "-mdbport", SERVER[1], "-fixstructure", "-ignoreerrors"] + list(switches)
    return json.loads(subprocess.run(command, check=True, capture_output=True, text=True).stdout)


def migrate(bin_dir, source, mode=None, *switches):
    fresh_target(bin_dir)
    result = run_datenumzug(bin_dir, source, mode, *switches)
    if result["exit_code"] != 0:
        sys.exit("Datenumzug ended with exit code %d" % result["exit_code"])
    result["checksums"] = checksums()
    return result


def read_rates(bin_dir, source):
    """Rows, seconds and bytes of each bulk table read from the source."""
    command = [os.path.join(bin_dir, "read-rate"), FIREBIRD_PORT, source] + BULK_TABLES
    out = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    return {f[0]: (int(f[1]), float(f[2]), int(f[3])) for f in map(str.split, out.splitlines())}


def reference_loop(bin_dir, table):
    """Rows and seconds of the one-insert-per-row loop over the table's rows."""
    copy = "bench_copy_" + table
    sql("DROP TABLE IF EXISTS %s; CREATE TABLE %s AS SELECT * FROM %s; DELETE FROM %s;"
        % (copy, copy, table, table), TARGET)
    out = subprocess.run([os.path.join(bin_dir, "insert-loop")] + SERVER +
                         [TARGET, copy, table], check=True, capture_output=True,
                         text=True).stdout.split()
    sql("DROP TABLE " + copy, TARGET)
    return int(out[0]), float(out[1])


def load_data(table):
    """Rows and seconds of LOAD DATA INFILE of the table's rows into the emptied table."""
    dump = os.path.join(FILES, table + ".tsv")
    if os.path.exists(dump):
        os.unlink(dump)
    sql("SELECT * FROM %s INTO OUTFILE '%s'; DELETE FROM %s;" % (table, dump, table), TARGET)
    start = time.monotonic()
    sql("SET FOREIGN_KEY_CHECKS=0; LOAD DATA INFILE '%s' INTO TABLE %s;" % (dump, table), TARGET)
    seconds = time.monotonic() - start
    os.unlink(dump)
    return int(sql("SELECT COUNT(*) FROM " + table, TARGET)), seconds


def source_rows(source):
    """Row counts per table from the generator's manifest."""
    with open(source + ".manifest", encoding="utf-8") as manifest:
        fields = [line.rstrip("\n").split("\t") for line in manifest]
    return {f[1]: int(f[3]) for f in fields if f[0] == "table"}


def measure(bin_dir, scale):
    rows, _, journal = scale.partition(":")
    source = os.path.join(FIREBIRD_DATA_DIR, "vyn-bench-%s.fdb" % scale.replace(":", "-"))
    subprocess.run(["bash", os.path.join(ROOT, "scripts", "make-source-db.sh"), source, rows,
                    journal or "-1"], check=True, capture_output=True)
    reads = read_rates(bin_dir, source)
    # The check run reads a fresh target, the proof the target of the last copy; both end with
    # 1 when they find something, which the generated source's edge rows may cause.
    fresh_target(bin_dir)
    check = run_datenumzug(bin_dir, source, None, "-check")
    one_by_one = migrate(bin_dir, source, None, "-zeilenweise")
    traced = migrate(bin_dir, source, "--trace")
    piped = migrate(bin_dir, source)
    proof = run_datenumzug(bin_dir, source, None, "-verify")
    differing = sorted(t for t, c in piped["checksums"].items()
                       if one_by_one["checksums"].get(t) != c)
    # The tool's rows are the source's; the target's journal also holds the rows its triggers
    # add for measures and feedback, which the loop and LOAD DATA copy as well.
    counts = {t: source_rows(source)[t] for t in BULK_TABLES}
    loop = {t: reference_loop(bin_dir, t) for t in BULK_TABLES}
    bulk = {t: load_data(t) for t in BULK_TABLES}
    sql("DROP DATABASE IF EXISTS " + TARGET)
    return {"rows": int(rows), "scale": scale, "piped": piped, "one_by_one": one_by_one,
            "tables": traced["tables"], "counts": counts, "loop": loop, "load": bulk,
            "reads": reads, "differing": differing, "check": check, "proof": proof}


def rate(rows_seconds):
    return rows_seconds[0] / rows_seconds[1]


def report(results):
    for r in results:
        print("== %d rows in the bulk tables (scale %s)" % (r["rows"], r["scale"]))
        print("  %-15s %8s %9s %9s %10s %9s %9s %10s %6s %10s" % (
            "table", "rows", "tool r/s", "loop r/s", "LOAD r/s", "tool/loop", "tool/LOAD",
            "read r/s", "B/row", "tool/limit"))
        for t in BULK_TABLES:
            tool = r["counts"][t] / r["tables"][t]
            loop, load = rate(r["loop"][t]), rate(r["load"][t])
            read_rows, read_seconds, read_bytes = r["reads"][t]
            read = read_rows / read_seconds
            # A copy joins the source's read and the target's LOAD: it cannot beat the slower.
            limit = min(read, load)
            print("  %-15s %8d %9.0f %9.0f %10.0f %9.2f %9.2f %10.0f %6.0f %10.2f" % (
                t, r["counts"][t], tool, loop, load, tool / loop, tool / load, read,
                read_bytes / max(read_rows, 1), tool / limit))
        print("  whole run: %.1f s, peak memory %.1f MiB; with -zeilenweise: %.1f s, %.1f MiB" % (
            r["piped"]["seconds"], r["piped"]["peak_rss_kib"] / 1024,
            r["one_by_one"]["seconds"], r["one_by_one"]["peak_rss_kib"] / 1024))
        print("  check run: %.1f s, proof: %.1f s, copy: %.1f s (peak memory %.1f / %.1f MiB)"
              % (r["check"]["seconds"], r["proof"]["seconds"], r["piped"]["seconds"],
                 r["check"]["peak_rss_kib"] / 1024, r["proof"]["peak_rss_kib"] / 1024))
        moved = r["check"]["seconds"] + r["piped"]["seconds"] + r["proof"]["seconds"]
        print("  check + copy + proof: %.1f + %.1f + %.1f = %.1f s; for 10 million rows: %.1f min"
              % (r["check"]["seconds"], r["piped"]["seconds"], r["proof"]["seconds"], moved,
                 moved / r["rows"] * 10_000_000 / 60))
        print("  target content after both ways: %s" % (
            "equal in all %d tables (CHECKSUM TABLE)" % len(r["piped"]["checksums"])
            if not r["differing"] else "DIFFERENT in " + ", ".join(r["differing"])))
    for small, large in zip(results, results[1:]):
        print("== growth from scale %s to %s (rows x%.1f)" % (small["scale"], large["scale"],
                                                             large["rows"] / small["rows"]))
        print("  time   x%.2f" % (large["piped"]["seconds"] / small["piped"]["seconds"]))
        print("  memory x%.2f" % (large["piped"]["peak_rss_kib"] / small["piped"]["peak_rss_kib"]))
        for t in BULK_TABLES:
            per_row = [s["tables"][t] / s["counts"][t] for s in (small, large)]
            print("  time per row %-15s %7.1f us -> %7.1f us  x%.2f" % (
                t, 1e6 * per_row[0], 1e6 * per_row[1], per_row[1] / per_row[0]))


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    bin_dir = os.path.abspath(sys.argv[1])
    report([measure(bin_dir, scale) for scale in sys.argv[2:]])


if __name__ == "__main__":
    main()
