#!/usr/bin/env bash
# A MariaDB server set up leniently (global sql_mode NO_ENGINE_SUBSTITUTION) with a small
# max_allowed_packet. Values that a strict server refuses must be refused here too, not cut or
# clamped; a row with a value larger than the packet limit is refused on its own, with the limit
# named, and the copy goes on with the next row and table; rows that together exceed the limit,
# and a row whose values each fit but together do not, arrive. The
# check run predicts the same rows. The copy takes the server's bulk path (LOAD DATA LOCAL
# INFILE); with local_infile=OFF it says so once and leaves the same tables in batches. The case
# tables of the test suites run here as on the strict test servers, and a copy into this server
# leaves the same tables as a copy into a strict one.
# Arguments: the Datenumzug executable, the check/proof and the program test executables.
set -euo pipefail
DATENUMZUG=$1
CHECKPROOF_TESTS=$2
PROGRAM_TESTS=$3
cd "$(dirname "$0")/../.."
source scripts/lib/test-servers.sh
source scripts/lib/instances.sh

base=$(mktemp -d /tmp/vyn-lenient.XXXXXX)
chmod 755 "$base"
my_dir=$base/mariadb
source_db=$VYN_TEST_FIREBIRD_DATA_DIR/lenient_$$.fdb
fb_url=127.0.0.1/$VYN_TEST_FIREBIRD_PORT:$source_db
packet_db=$VYN_TEST_FIREBIRD_DATA_DIR/lenient_packet_$$.fdb
strict_db=lenient_ref_$$
strict_root() {
  mariadb --no-defaults -h127.0.0.1 -P"$VYN_TEST_MARIADB_PORT" -uroot -p"$MY_PASSWORD" "$@"
}
cleanup() {
  vyn_stop_instance "$my_dir"
  strict_root -e "DROP DATABASE IF EXISTS $strict_db" >/dev/null 2>&1 || true
  for db in "$source_db" "$packet_db"; do
    isql-fb -q <<<"connect '127.0.0.1/$VYN_TEST_FIREBIRD_PORT:$db' user 'SYSDBA' password \
'quillbent'; drop database;" >/dev/null 2>&1 || true
  done
  rm -rf "$base"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The test servers' password, with which the test suites log in.
MY_PASSWORD=QXW
my_port=$(vyn_free_port)
vyn_start_mariadb "$my_port" "$my_dir" "$MY_PASSWORD" --skip-ssl \
  --sql-mode=NO_ENGINE_SUBSTITUTION --max-allowed-packet=1M
mariadb_root() { mariadb --no-defaults --socket="$my_dir/mysqld.sock" -uroot "$@"; }
[ "$(mariadb_root -N -e 'SELECT @@GLOBAL.sql_mode')" = NO_ENGINE_SUBSTITUTION ] ||
  fail "the instance is not lenient"

# Rows 2 to 7 hold one value each that a strict server refuses; row 1 and 8 fit.
isql-fb -q -bail <<SQL
create database '$fb_url' user 'SYSDBA' password 'quillbent' default character set UTF8;
create table OPTIONEN (NAME varchar(30), WERT varchar(100));
insert into OPTIONEN values ('DBNAME', 'VAZIZO');
insert into OPTIONEN values ('DBVERSION', '4.9.14');
create table A (ID integer not null primary key, TXT blob sub_type text, KURZ varchar(20),
  EMOJI varchar(5), FLAG smallint, N numeric(18,2), PFLICHT varchar(10));
insert into A values (1, 'gut', 'kurz', 'a', 1, 12.5, 'da');
insert into A values (2, 'gut', 'viel zu lang', 'a', 1, 1, 'da');
insert into A values (3, 'gut', 'kurz', '🚑', 1, 1, 'da');
insert into A values (4, 'gut', 'kurz', 'a', 300, 1, 'da');
insert into A values (5, 'gut', 'kurz', 'a', 1, 99999999999.00, 'da');
insert into A values (6, 'gut', 'kurz', 'a', 1, 1, null);
insert into A values (8, 'gut', 'kurz', 'a', 1, -3, 'da');
create table B (ID integer not null primary key, GROSS blob sub_type text);
insert into B values (1, 'klein');
set term ^;
execute block as declare t blob sub_type text = ''; declare i integer = 0; begin
  while (i < 70) do begin t = t || rpad('', 1000, 'x'); i = i + 1; end
  insert into A values (7, :t, 'kurz', 'a', 1, 1, 'da');
end^
execute block as declare b blob sub_type text = ''; declare i integer = 0; begin
  while (i < 40) do begin b = b || rpad('', 30000, 'y'); i = i + 1; end
  insert into B values (2, :b);
end^
set term ;^
insert into B values (3, 'auch klein');
create table E (ID integer not null primary key, T1 blob sub_type text, T2 blob sub_type text);
set term ^;
execute block as declare t blob sub_type text = ''; declare i integer = 0; begin
  while (i < 20) do begin t = t || rpad('', 30000, 'z'); i = i + 1; end
  insert into E values (1, :t, :t);
end^
set term ;^
create table C (ID integer);
insert into C values (1);
create table D (ID integer, TXT varchar(2000));
set term ^;
execute block as declare i integer = 0; begin
  while (i < 1500) do begin insert into D values (:i, rpad('', 1500, 'd')); i = i + 1; end
end^
set term ;^
SQL

target_schema="
CREATE TABLE OPTIONEN (NAME VARCHAR(30), WERT VARCHAR(100));
INSERT INTO OPTIONEN VALUES ('DBNAME', 'VYN4MDB'), ('DBVERSION', '2022.00.00');
CREATE TABLE A (ID INT NOT NULL PRIMARY KEY, TXT TEXT, KURZ VARCHAR(5),
  EMOJI VARCHAR(5) CHARACTER SET utf8mb3, FLAG TINYINT(1), N INT, PFLICHT VARCHAR(10) NOT NULL);
CREATE TABLE B (ID INT NOT NULL PRIMARY KEY, GROSS LONGTEXT);
CREATE TABLE C (ID INT);
CREATE TABLE D (ID INT, TXT VARCHAR(2000));
CREATE TABLE E (ID INT NOT NULL PRIMARY KEY, T1 LONGTEXT, T2 LONGTEXT);"
mariadb_root <<<"CREATE DATABASE neu CHARACTER SET utf8mb4; USE neu; $target_schema"
strict_root <<<"CREATE DATABASE $strict_db CHARACTER SET utf8mb4; USE $strict_db; $target_schema"

# run_tool NUMBER PORT DATABASE [SWITCH...]: runs Datenumzug in a directory of its own.
run_tool() {
  local run=$base/run$1 port=$2 db=$3
  shift 3
  mkdir -p "$run"
  cp "$DATENUMZUG" "$run/Datenumzug"
  DATENUMZUG_ABORT_PAUSE_MS=0 "$run/Datenumzug" -fbport "$VYN_TEST_FIREBIRD_PORT" \
    "-fbdb:${FROM:-$source_db}" -fbuser SYSDBA -fbpass quillbent -mdbport "$port" -mdbdb "$db" \
    -mdbuser root -mdbpass "$MY_PASSWORD" -ignoreerrors "$@" >"$run/out.txt" 2>&1 ||
    echo "exit $?" >>"$run/out.txt"
  echo "$run"
}

check=$(run_tool 1 "$my_port" neu -check)
grep -q "^exit 1$" "$check/out.txt" || fail "check: $(tail -3 "$check/out.txt")"
predicted=$(grep -o '^Abgewiesen: [A-E]; ID=[0-9]*' "$check/Datenumzug_Pruefung.log" | sort | tr '\n' ' ')
[ "$predicted" = "Abgewiesen: A; ID=2 Abgewiesen: A; ID=3 Abgewiesen: A; ID=4 Abgewiesen: A; ID=5 Abgewiesen: A; ID=6 Abgewiesen: A; ID=7 Abgewiesen: B; ID=2 " ] ||
  fail "check predicted: $predicted"
grep -q "^Abgewiesen: B; ID=2; Wert mit .*max_allowed_packet = 1048576" "$check/Datenumzug_Pruefung.log" ||
  fail "check: packet limit not named: $(cat "$check/Datenumzug_Pruefung.log")"

loads() { mariadb_root -N -e "SHOW GLOBAL STATUS LIKE 'Com_load'" | cut -f2; }
loads_before=$(loads)
copy=$(run_tool 2 "$my_port" neu)
! grep -q "^exit" "$copy/out.txt" || fail "copy: $(tail -3 "$copy/out.txt")"
[ "$(loads)" -gt "$loads_before" ] || fail "the copy did not use LOAD DATA LOCAL INFILE"
! grep -q "local_infile=OFF" "$copy/Datenumzug.log" || fail "copy: local_infile named as OFF"
rejects=$copy/Datenumzug_Abgewiesen.log
refused=$(grep -o '^Tabelle [A-E]; Zeile [0-9]*; ID=[0-9]*' "$rejects" | sed 's/.*ID=//' | tr '\n' ' ')
[ "$refused" = "2 3 4 5 6 7 2 " ] || fail "refused: $refused: $(cat "$rejects")"
grep -q "^Tabelle B; Zeile 2; ID=2; Wert mit .*(max_allowed_packet = 1048576 .*erhöhen" \
  "$rejects" || fail "packet limit not named: $(cat "$rejects")"
tail -1 "$rejects" | grep -q "^Abgewiesene Datensätze: 7 in 2 Tabellen; " ||
  fail "summary: $(tail -1 "$rejects")"
# Only the rows that fit arrived, unchanged; the copy went on after the large row.
[ "$(mariadb_root -N neu -e 'SELECT GROUP_CONCAT(ID, KURZ, FLAG, N ORDER BY ID) FROM A')" = \
  "1kurz113,8kurz1-3" ] || fail "table A: $(mariadb_root -N neu -e 'SELECT * FROM A')"
[ "$(mariadb_root -N neu -e 'SELECT GROUP_CONCAT(ID ORDER BY ID) FROM B')" = "1,3" ] ||
  fail "table B"
[ "$(mariadb_root -N neu -e 'SELECT COUNT(*) FROM C')" = 1 ] || fail "table C not copied"
# E's row is larger than the limit, but each of its values fits: they travel in pieces.
[ "$(mariadb_root -N neu -e 'SELECT LENGTH(T1), LENGTH(T2) FROM E')" = "600000	600000" ] ||
  fail "table E: $(mariadb_root -N neu -e 'SELECT ID FROM E')"
# D's rows together are larger than the limit: its batches stay below it.
[ "$(mariadb_root -N neu -e 'SELECT COUNT(*), SUM(LENGTH(TXT)) FROM D')" = "1500	2250000" ] ||
  fail "table D: $(mariadb_root -N neu -e 'SELECT COUNT(*) FROM D')"
grep -q "Aktualisieren der Datenbankversion abgeschlossen" "$copy/Datenumzug.log" ||
  fail "the run did not reach its end: $(tail -3 "$copy/Datenumzug.log")"

# A server that takes no local data: the rows go in batches, the run log says so once, and the
# same rows arrive and are refused.
mariadb_root <<<"SET GLOBAL local_infile = OFF; CREATE DATABASE batches CHARACTER SET utf8mb4;
  USE batches; $target_schema"
batches=$(run_tool 4 "$my_port" batches)
mariadb_root -e "SET GLOBAL local_infile = ON"
! grep -q "^exit" "$batches/out.txt" || fail "copy in batches: $(tail -3 "$batches/out.txt")"
[ "$(grep -c "nimmt keine lokalen Daten an (local_infile=OFF)" "$batches/Datenumzug.log")" = 1 ] ||
  fail "local_infile=OFF not said once: $(grep -c local_infile "$batches/Datenumzug.log")"
[ "$(grep -o '^Tabelle [A-E]; Zeile [0-9]*; ID=[0-9]*' "$batches/Datenumzug_Abgewiesen.log" |
  sed 's/.*ID=//' | tr '\n' ' ')" = "$refused" ] || fail "refused in batches differ"
[ "$(mariadb_root -N neu -e 'CHECKSUM TABLE A, B, C, D, E EXTENDED' | cut -f2)" = \
  "$(mariadb_root -N batches -e 'CHECKSUM TABLE A, B, C, D, E EXTENDED' | cut -f2)" ] ||
  fail "tables after batches differ from those after LOAD"

# The same copy into a strict server gives the same tables, apart from the large row, which a
# strict server with a larger max_allowed_packet takes.
strict=$(run_tool 3 "$VYN_TEST_MARIADB_PORT" "$strict_db")
! grep -q "^exit" "$strict/out.txt" || fail "copy into a strict server: $(tail -3 "$strict/out.txt")"
lenient_sums=$(mariadb_root -N neu -e 'CHECKSUM TABLE A, C, D, E EXTENDED' | cut -f2)
strict_sums=$(strict_root -N "$strict_db" -e 'CHECKSUM TABLE A, C, D, E EXTENDED' | cut -f2)
[ "$lenient_sums" = "$strict_sums" ] || fail "tables differ: $lenient_sums / $strict_sums"
[ "$(mariadb_root -N neu -e 'SELECT GROUP_CONCAT(ID ORDER BY ID) FROM B')" = \
  "$(strict_root -N "$strict_db" -e 'SELECT GROUP_CONCAT(ID ORDER BY ID) FROM B WHERE ID <> 2')" ] ||
  fail "table B differs from the strict server's"

# The case tables of the test suites: this server refuses and changes exactly what a strict one
# does, and the check run and the proof say so alike.
export VYN_TEST_MARIADB_PORTS=$my_port
run_cases() {
  "$1" --gtest_brief=1 --gtest_filter="$2" >"$base/cases.txt" 2>&1 &&
    grep -q "^\[  PASSED  \] [1-9][0-9]* test" "$base/cases.txt" ||
    fail "cases $2: $(cat "$base/cases.txt")"
  grep "PASSED" "$base/cases.txt"
}
run_cases "$CHECKPROOF_TESTS" '*/Check.*:*/Awkward.*'
run_cases "$PROGRAM_TESTS" '*/Differences.*:*/Lossless.*'
# Under a packet limit of 16 KiB and 64 KiB every row that fits arrives: the room kept for the
# statement is what it takes. F's row 2 misses the 16 KiB limit by a few hundred bytes only; row
# 3 holds a value of 60000 bytes, which no limit below it lets pass.
isql-fb -q -bail <<SQL
create database '127.0.0.1/$VYN_TEST_FIREBIRD_PORT:$packet_db' user 'SYSDBA' password 'quillbent'
  default character set UTF8;
create table OPTIONEN (NAME varchar(30), WERT varchar(100));
insert into OPTIONEN values ('DBNAME', 'VAZIZO');
insert into OPTIONEN values ('DBVERSION', '4.9.14');
create table F (ID integer not null primary key, T blob sub_type text, A integer, B integer,
  C integer, D integer, E integer, G integer, H integer, I integer, J integer, K integer);
set term ^;
execute block as declare i integer = 0; begin
  insert into F values (1, rpad('', 15900, 'f'), 1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
  insert into F values (2, rpad('', 16300, 'f'), 1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
  insert into F values (3, rpad('', 60000, 'g'), 1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
  while (i < 3000) do begin
    insert into F values (10 + :i, 'klein', :i, :i, :i, :i, :i, :i, :i, :i, :i, :i);
    i = i + 1;
  end
end^
set term ;^
SQL
for limit in 16384 65536; do
  mariadb_root -e "SET GLOBAL max_allowed_packet = $limit"
  mariadb_root <<<"CREATE DATABASE p$limit CHARACTER SET utf8mb4; USE p$limit;
CREATE TABLE OPTIONEN (NAME VARCHAR(30), WERT VARCHAR(100));
INSERT INTO OPTIONEN VALUES ('DBNAME', 'VYN4MDB'), ('DBVERSION', '2022.00.00');
CREATE TABLE F (ID INT NOT NULL PRIMARY KEY, T MEDIUMTEXT, A INT, B INT, C INT, D INT, E INT,
  G INT, H INT, I INT, J INT, K INT);"
  expected="ID=2 ID=3"
  [ $limit = 65536 ] && expected=""
  check=$(FROM=$packet_db run_tool "c$limit" "$my_port" "p$limit" -check)
  predicted=$({ grep -o '^Abgewiesen: F; ID=[0-9]*' "$check/Datenumzug_Pruefung.log" || true; } |
    sed 's/.*; //' | tr '\n' ' ' | sed 's/ $//')
  [ "$predicted" = "$expected" ] || fail "check at $limit: $(cat "$check/Datenumzug_Pruefung.log")"
  copy=$(FROM=$packet_db run_tool "k$limit" "$my_port" "p$limit")
  ! grep -q "^exit" "$copy/out.txt" || fail "copy at $limit: $(tail -3 "$copy/out.txt")"
  refused=$({ grep -o '^Tabelle F; Zeile [0-9]*; ID=[0-9]*' "$copy/Datenumzug_Abgewiesen.log" || true; } |
    sed 's/.*; //' | tr '\n' ' ' | sed 's/ $//')
  [ "$refused" = "$expected" ] || fail "copy at $limit: $(cat "$copy/Datenumzug_Abgewiesen.log")"
  rows=$(mariadb_root -N "p$limit" -e 'SELECT COUNT(*), SUM(LENGTH(T)) FROM F')
  if [ $limit = 16384 ]; then want="3001	30900"; else want="3003	107200"; fi
  [ "$rows" = "$want" ] || fail "table F at $limit: $rows"
  proof=$(FROM=$packet_db run_tool "n$limit" "$my_port" "p$limit" -verify)
  missing=$({ grep -o '^Fehlt im Ziel: F; ID=[0-9]*' "$proof/Datenumzug_Nachweis.log" || true; } |
    sed 's/.*; //' | tr '\n' ' ' | sed 's/ $//')
  [ "$missing" = "$expected" ] || fail "proof at $limit: $(cat "$proof/Datenumzug_Nachweis.log")"
  [ $limit = 16384 ] || tail -1 "$proof/Datenumzug_Nachweis.log" | grep -q "^Nachweis bestanden" ||
    fail "proof at $limit: $(cat "$proof/Datenumzug_Nachweis.log")"
done

echo "lenient server: 7 rows refused as on a strict server, the one with a value over the limit alone; case tables pass; at 16 KiB and 64 KiB every row that fits arrives"
