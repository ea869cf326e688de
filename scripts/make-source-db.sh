#!/usr/bin/env bash
# Creates a Firebird 3 source database that looks like a grown installation of the product
# (DBNAME VAZIZO, DBVERSION 4.9.14, character set ISO8859_1) on the project's Firebird test
# server (127.0.0.1, port from scripts/test-servers.conf, SYSDBA). An existing database of that
# name is replaced.
#
#   bash scripts/make-source-db.sh <database-file> [rows [journal-rows]]
#
#   database-file  path on the server, e.g. /var/lib/vyn-test/servers/firebird/data/vyn-source.fdb
#   rows           rows in the four bulk tables together (EINSATZVERLAUF, GPS_HISTORIE,
#                  HISTORY_FMS, EM_EINSAETZE); default 1000, at least 100. The other tables
#                  get a fixed number of rows or one that grows slowly with it.
#   journal-rows   rows of EINSATZVERLAUF among them (default: 30 %); the other three bulk
#                  tables share the rest.
#
# Writes the manifest <database-file>.manifest beside the database (tab-separated: header lines
# "database", "rows", "charset", "dbname", "dbversion", "incidents", "patients", one line
# "table<TAB>name<TAB>kind<TAB>rows<TAB>checksum" per table and view, kind one of target,
# deprecated, ignored, custom, view, and "total<TAB>rows"). The same rows argument always gives
# the same content and the same manifest.
#
# Builds vyn-sourcegen first in $BUILD_DIR (default: build) when needed. The servers must be
# running (scripts/start-servers.sh).
set -euo pipefail
if [ $# -lt 1 ] || [ $# -gt 3 ]; then
  sed -n '2,23p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
fi
DATABASE=$1
ROWS=${2:-1000}
JOURNAL_ROWS=${3:--1}
cd "$(dirname "$0")/.."
source scripts/lib/test-servers.sh
BUILD_DIR=${BUILD_DIR:-build}

if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
  cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$BUILD_DIR" --target vyn-sourcegen -j2 >/dev/null

"$BUILD_DIR/bin/vyn-sourcegen" --database "$DATABASE" --port "$VYN_TEST_FIREBIRD_PORT" --rows "$ROWS" --journal-rows "$JOURNAL_ROWS" \
  --ddl creation-tool/sql/DDL.sql --manifest "$DATABASE.manifest"
