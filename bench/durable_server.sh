#!/usr/bin/env bash
# The benchmark's own MariaDB server, configured as Debian installs it: every commit flushes the
# log (innodb_flush_log_at_trx_commit=1), the other settings are the server's defaults. The
# test servers, which relax this, are left alone.
#
#   bash bench/durable_server.sh start|stop
#
# Port $VYN_BENCH_MARIADB_PORT (default 13316), root / QXW, in the directory
# $VYN_TEST_SERVER_DIR/mariadb-durable; files for LOAD DATA in its subdirectory files (the
# server's secure_file_priv).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/lib/test-servers.sh"
source "$ROOT/scripts/lib/instances.sh"
PORT=${VYN_BENCH_MARIADB_PORT:-13316}
DIR=$VYN_TEST_SERVER_DIR/mariadb-durable

case "${1:-}" in
  start)
    mkdir -p "$DIR/files"
    chown mysql:mysql "$DIR" "$DIR/files"
    vyn_start_mariadb "$PORT" "$DIR" QXW --innodb-flush-log-at-trx-commit=1 \
      --secure-file-priv="$DIR/files"
    ;;
  stop) vyn_stop_instance "$DIR" ;;
  *)
    sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
    ;;
esac
