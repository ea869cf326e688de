#!/usr/bin/env bash
# Throughput benchmark (not a test): Datenumzug on generated sources against the reference
# insert loop. Default scales: 20,000 and 100,000 rows in the bulk tables (30 % journal rows),
# and 1,000,000 rows with the journal held at 30,000 rows (see bench/benchmark.py).
#
#   bash scripts/benchmark.sh [ROWS[:JOURNAL_ROWS]...]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/test-servers.sh
BUILD_DIR=${BUILD_DIR:-build-release}
bash scripts/install-deps.sh
bash scripts/start-servers.sh
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" --target Erstanlage Datenumzug insert-loop vyn-sourcegen
if [ $# -eq 0 ]; then set -- 20000 100000 1000000:30000; fi
python3 bench/benchmark.py "$BUILD_DIR/bin" "$@"
