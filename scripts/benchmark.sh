#!/usr/bin/env bash
# Throughput benchmark (not a test): Datenumzug on generated sources against the reference
# insert loop, at 100,000 and 1,000,000 rows unless other row counts are given.
#
#   bash scripts/benchmark.sh [ROWS...]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build-release}
bash scripts/install-deps.sh
bash scripts/start-servers.sh
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" --target Erstanlage Datenumzug insert-loop vyn-sourcegen
if [ $# -eq 0 ]; then set -- 100000 1000000; fi
python3 bench/benchmark.py "$BUILD_DIR/bin" "$@"
