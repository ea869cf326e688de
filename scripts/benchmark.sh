#!/usr/bin/env bash
# Throughput benchmark (not a test): Datenumzug on generated sources against the one-insert-
# per-row loop and LOAD DATA, on a MariaDB server of its own with Debian's durability (see
# bench/benchmark.py and bench/durable_server.sh). Default scales: 100,000 and 1,000,000 rows in
# the bulk tables, 30 % of them journal rows.
#
#   bash scripts/benchmark.sh [ROWS[:JOURNAL_ROWS]...]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/test-servers.sh
BUILD_DIR=${BUILD_DIR:-build-release}
bash scripts/install-deps.sh
bash scripts/start-servers.sh
export VYN_BENCH_MARIADB_PORT=${VYN_BENCH_MARIADB_PORT:-13316}
export VYN_BENCH_FILES_DIR=$VYN_TEST_SERVER_DIR/mariadb-durable/files
bash bench/durable_server.sh start
trap 'bash bench/durable_server.sh stop' EXIT
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" --target Erstanlage Datenumzug insert-loop read-rate \
  vyn-sourcegen
if [ $# -eq 0 ]; then set -- 100000 1000000; fi
python3 bench/benchmark.py "$BUILD_DIR/bin" "$@"
