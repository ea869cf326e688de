#!/usr/bin/env bash
# The whole test suite on a fresh Debian 12 machine (as root): installs what is needed,
# starts the local servers, builds and runs every test through CTest, two at a time (tests that
# share state take turns, see their RESOURCE_LOCK and RUN_SERIAL properties).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}

bash scripts/install-deps.sh
bash scripts/start-servers.sh
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD_DIR" -j"$(nproc)"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$BUILD_DIR" --output-on-failure -j2 "$@"
