#!/usr/bin/env bash
# Demonstration migration on a fresh Debian 12 machine (as root): installs what is needed,
# builds, starts the local Firebird and MariaDB servers, generates a sample source database,
# creates the target with Erstanlage and migrates it with Datenumzug, using the switches the
# wizard passes. Every run starts from a fresh target database.
#
#   bash scripts/demo.sh [ROWS]     ROWS: rows in the bulk tables of the sample (default 50000)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build-release}
ROWS=${1:-50000}
SOURCE=/var/lib/firebird/3.0/data/vyn-demo.fdb
ROOT_PASSWORD=QXW

bash scripts/install-deps.sh
bash scripts/start-servers.sh
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"
BIN=$(realpath "$BUILD_DIR/bin")

echo "== Quelldatenbank erzeugen ($ROWS Zeilen in den Massentabellen): $SOURCE"
bash scripts/make-source-db.sh "$SOURCE" "$ROWS"

sql() { mariadb --no-defaults -h127.0.0.1 -P3306 -uroot -p"$ROOT_PASSWORD" -N -B "$@"; }
sql -e "DROP DATABASE IF EXISTS VOVud"

echo "== Erstanlage"
"$BIN/Erstanlage" -mdbpass "$ROOT_PASSWORD"

echo "== Datenumzug"
start=$(date +%s.%N)
status=0
"$BIN/Datenumzug" -mdbdb VOVud -mdbpass "$ROOT_PASSWORD" -mdbuser root \
  -fbdb "$SOURCE" -fbuser sysdba -fbpass quillbent \
  -fixstructure -ignoreerrors -debug || status=$?
end=$(date +%s.%N)

tables=$(sql -e "SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA='VOVud'")
rows=0
for t in $(sql -e "SHOW TABLES" VOVud); do
  rows=$((rows + $(sql -e "SELECT COUNT(*) FROM \`$t\`" VOVud)))
done
echo
echo "== Ergebnis"
echo "Exit-Code Datenumzug : $status"
echo "Tabellen im Ziel     : $tables"
echo "Zeilen im Ziel       : $rows"
printf 'Dauer                : %s s\n' "$(python3 -c "print(round($end - $start, 1))")"
echo "Protokoll            : $BIN/Datenumzug.log"
exit "$status"
