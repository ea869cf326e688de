#!/usr/bin/env bash
# Demonstration on a fresh Debian 12 machine (as root): installs, builds, starts the local
# servers and runs the migration tool against them.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}

bash scripts/install-deps.sh
bash scripts/start-servers.sh
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release
cmake --build "$BUILD_DIR" -j"$(nproc)"
"$BUILD_DIR/bin/Datenumzug" -mdbpass QXW -mdbuser root || true
