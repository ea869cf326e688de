#!/usr/bin/env bash
# Demonstration migration on a fresh Debian 12 machine (as root): installs what is needed,
# builds, starts the project's own Firebird and MariaDB servers (scripts/start-servers.sh),
# generates a sample source database, creates the target with Erstanlage and migrates it with
# Datenumzug, using the switches the wizard passes. The target is the database VOVud_demo on
# the project's own MariaDB; every run starts from a fresh one. Servers, accounts and
# databases that exist on the machine are left alone.
#
#   bash scripts/demo.sh [ROWS]     ROWS: rows in the bulk tables of the sample (default 50000)
#
# BUILD_DIR (default build-release) is the build directory; with VYN_DEMO_SKIP_BUILD=1 its
# programs are used as they are, without configuring and building.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/test-servers.sh
export BUILD_DIR=${BUILD_DIR:-build-release}
ROWS=${1:-50000}
SOURCE=$VYN_TEST_FIREBIRD_DATA_DIR/vyn-demo.fdb
TARGET=VOVud_demo
ROOT_PASSWORD=QXW
MDB_PORT=$VYN_TEST_MARIADB_PORT

bash scripts/install-deps.sh
bash scripts/start-servers.sh
if [ "${VYN_DEMO_SKIP_BUILD:-0}" != 1 ]; then
  cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$BUILD_DIR" -j"$(nproc)"
fi
BIN=$(realpath "$BUILD_DIR/bin")

echo "== Quelldatenbank erzeugen ($ROWS Zeilen in den Massentabellen): $SOURCE"
bash scripts/make-source-db.sh "$SOURCE" "$ROWS"

sql() { mariadb --no-defaults -h127.0.0.1 -P"$MDB_PORT" -uroot -p"$ROOT_PASSWORD" -N -B "$@"; }
sql -e "DROP DATABASE IF EXISTS $TARGET"

echo "== Erstanlage"
"$BIN/Erstanlage" -mdbpass "$ROOT_PASSWORD" -mdbport "$MDB_PORT" -mdbdb "$TARGET"

echo "== Datenumzug"
start=$(date +%s.%N)
status=0
"$BIN/Datenumzug" -mdbdb "$TARGET" -mdbpass "$ROOT_PASSWORD" -mdbuser root -mdbport "$MDB_PORT" \
  -fbdb "$SOURCE" -fbuser sysdba -fbpass quillbent -fbport "$VYN_TEST_FIREBIRD_PORT" \
  -fixstructure -ignoreerrors -debug || status=$?
end=$(date +%s.%N)

tables=$(sql -e "SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA='$TARGET'")
rows=0
for t in $(sql -e "SHOW TABLES" "$TARGET"); do
  rows=$((rows + $(sql -e "SELECT COUNT(*) FROM \`$t\`" "$TARGET")))
done
echo
echo "== Ergebnis"
echo "Zieldatenbank        : $TARGET (MariaDB 127.0.0.1:$MDB_PORT)"
echo "Exit-Code Datenumzug : $status"
echo "Tabellen im Ziel     : $tables"
echo "Zeilen im Ziel       : $rows"
printf 'Dauer                : %s s\n' "$(python3 -c "print(round($end - $start, 1))")"
echo "Protokoll            : $BIN/Datenumzug.log"
exit "$status"
