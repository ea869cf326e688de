#!/usr/bin/env bash
# Servers that die or freeze in the middle of the work. A throw-away Firebird server and a
# throw-away MariaDB server on free ports of their own are killed (SIGKILL) or stopped (SIGSTOP)
# while Datenumzug copies a large table under -ignoreerrors, and the MariaDB server while
# Erstanlage runs its scripts. Every run has to end within a bound, with its one error line and
# the driver's text: no hang, no stream of refused rows, no "[OK]" for the broken phase.
# Arguments: the Datenumzug and Erstanlage executables.
set -euo pipefail
DATENUMZUG=$1
ERSTANLAGE=$2
source "$(dirname "$0")/../../scripts/lib/instances.sh"

base=$(mktemp -d /tmp/vyn-dying.XXXXXX)
chmod 755 "$base"
fb_dir=$base/firebird
my_dir=$base/mariadb
cleanup() {
  local dir pid
  for dir in "$fb_dir" "$my_dir"; do
    if pid=$(vyn_instance_pid "$dir"); then kill -CONT "$pid" 2>/dev/null || true; fi
    vyn_stop_instance "$dir"
  done
  rm -rf "$base"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

FB_PASSWORD=fb-secret
MY_PASSWORD=my-secret
ROWS=1000000
fb_port=$(vyn_free_port)
my_port=$(vyn_free_port)
while [ "$my_port" = "$fb_port" ]; do my_port=$(vyn_free_port); done
source_db=$fb_dir/data/quelle.fdb
# Answers are waited for 5 seconds instead of 15 minutes, so that a frozen server shows soon.
export VYNDB_IO_TIMEOUT=5 DATENUMZUG_ABORT_PAUSE_MS=0

start_servers() {
  vyn_start_firebird "$fb_port" "$fb_dir" "$FB_PASSWORD"
  vyn_start_mariadb "$my_port" "$my_dir" "$MY_PASSWORD" --skip-ssl
}

mariadb_root() { mariadb --no-defaults --socket="$my_dir/mysqld.sock" -uroot "$@"; }

make_source() {
  isql-fb -q -bail <<SQL
create database '127.0.0.1/$fb_port:$source_db' user 'SYSDBA' password '$FB_PASSWORD'
  default character set ISO8859_1;
create table OPTIONEN (NAME varchar(30), WERT varchar(100));
insert into OPTIONEN values ('DBNAME', 'VAZIZO');
insert into OPTIONEN values ('DBVERSION', '4.9.14');
create table GROSS (ID integer, TXT varchar(100));
set term ^;
execute block as declare i integer = 1; begin
  while (i <= $ROWS) do begin insert into GROSS values (:i, 'Zeile ' || :i); i = i + 1; end
end^
set term ;^
create table DANACH (ID integer);
insert into DANACH values (1);
commit;
SQL
}

make_target() {
  mariadb_root <<SQL
DROP DATABASE IF EXISTS ziel;
CREATE DATABASE ziel CHARACTER SET utf8mb4;
USE ziel;
CREATE TABLE OPTIONEN (NAME VARCHAR(30), WERT VARCHAR(100));
INSERT INTO OPTIONEN VALUES ('DBNAME', 'VYN4MDB'), ('DBVERSION', '2022.00.00');
CREATE TABLE GROSS (ID INT, TXT VARCHAR(100));
CREATE TABLE DANACH (ID INT);
SQL
}

# Waits until the file holds a line that matches the pattern; false after 120 seconds.
wait_for_text() {
  local file=$1 pattern=$2
  for _ in $(seq 1 1200); do
    grep -aqE "$pattern" "$file" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

# Waits at most 120 seconds for the process to end and sets $code to its exit code (124: it
# did not end in time and was killed).
wait_bounded() {
  local pid=$1
  code=0
  for _ in $(seq 1 480); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid" || code=$?
      return
    fi
    sleep 0.25
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  code=124
}

# Sends the signal to the instance's server; returns once it is running and answering again.
break_server() {
  local dir=$1 signal=$2 pid
  pid=$(vyn_instance_pid "$dir")
  kill -"$signal" "$pid"
}
mend_server() {
  local dir=$1 pid
  pid=$(vyn_instance_pid "$dir")
  kill -CONT "$pid" 2>/dev/null || true
  start_servers
}

# $1: firebird or mariadb, $2: KILL or STOP
copy_with_broken_server() {
  local server=$1 signal=$2 dir run
  dir=$base/$server
  run=$base/run-$server-$signal
  mkdir -p "$run"
  cp "$DATENUMZUG" "$run/Datenumzug"
  make_target
  "$run/Datenumzug" -fbport "$fb_port" "-fbdb:$source_db" -fbuser SYSDBA -fbpass "$FB_PASSWORD" \
    -mdbport "$my_port" -mdbdb ziel -mdbuser root -mdbpass "$MY_PASSWORD" -ignoreerrors \
    >"$run/out.txt" 2>&1 &
  local tool=$!
  wait_for_text "$run/out.txt" "\[ *[0-9]{4,}/$ROWS\] Bearbeite Tabelle GROSS" ||
    fail "$server $signal: the copy of GROSS did not start: $(cat "$run/out.txt")"
  break_server "$dir" "$signal"
  wait_bounded "$tool"
  mend_server "$dir"

  local log=$run/Datenumzug.log last errors
  last=$(tail -n 1 "$log")
  errors=$(grep -ac '^\[ERR\]' "$log" || true)
  [ "$code" = 1 ] || fail "$server $signal: exit code $code (124: no end in time): $last"
  [[ $last == "[ERR]  Abbruch: "?*$'\r' ]] || fail "$server $signal: last log line: $last"
  [ "$errors" = 1 ] || fail "$server $signal: $errors error lines instead of one abort line"
  grep -aq "^Migrieren der Daten" "$log" || fail "$server $signal: no copy in the log: $(cat "$log")"
  ! sed -n '/^Migrieren der Daten/,$p' "$log" | grep -aq '^\[OK\]' ||
    fail "$server $signal: an [OK] after the break: $(cat "$log")"
  echo "$server $signal: ${last%$'\r'}"
}

# $1: KILL or STOP
create_with_broken_server() {
  local signal=$1 run=$base/erstanlage-$1
  mkdir -p "$run"
  mariadb_root -e "DROP DATABASE IF EXISTS neu"
  "$ERSTANLAGE" -mdbport "$my_port" -mdbpass "$MY_PASSWORD" -mdbdb neu >"$run/out.txt" 2>&1 &
  local tool=$!
  wait_for_text "$run/out.txt" "^Erzeuge Tabellen" || fail "Erstanlage $signal: $(cat "$run/out.txt")"
  break_server "$my_dir" "$signal"
  wait_bounded "$tool"
  mend_server "$my_dir"
  local last errors
  last=$(tail -n 1 "$run/out.txt")
  errors=$(grep -ac 'Error: ' "$run/out.txt" || true)
  [ "$code" = 1 ] || fail "Erstanlage $signal: exit code $code (124: no end in time): $last"
  [[ $last == "EMariaDBError: "?* ]] || fail "Erstanlage $signal: last line: $last"
  [ "$errors" = 1 ] || fail "Erstanlage $signal: $errors error lines: $(cat "$run/out.txt")"
  ! grep -q "Füge Grunddaten ein" "$run/out.txt" || fail "Erstanlage $signal: went on after it"
  echo "Erstanlage $signal: $last"
}

start_servers
make_source
for server in mariadb firebird; do
  for signal in KILL STOP; do copy_with_broken_server "$server" "$signal"; done
done
for signal in KILL STOP; do create_with_broken_server "$signal"; done
echo "dying servers ok"
