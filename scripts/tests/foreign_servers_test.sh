#!/usr/bin/env bash
# The README's commands leave the machine's own servers alone. Stand-ins for an installation's
# production servers run where such servers listen (in a network namespace of this test: on
# 3050, 3306 and 3307; without one: on free ports): MariaDB with its own root password and a
# database VOVud holding a row, Firebird with its own security database and SYSDBA password.
# Then the server set-up runs once told to use a stand-in's port (it must refuse and say so)
# and once as usual, followed by the demonstration with the programs of this build. Afterwards
# each stand-in still answers with its own password, holds its data and has no new account,
# and /etc/firebird is unchanged.
#
#   foreign_servers_test.sh BUILD_DIR
set -euo pipefail
BUILD_DIR=$(realpath "$1")
HERE=$(cd "$(dirname "$0")" && pwd)
if [ "${VYN_FOREIGN_NETNS:-}" != 1 ] && unshare -n true 2>/dev/null; then
  exec unshare -n env VYN_FOREIGN_NETNS=1 bash "$0" "$@"
fi
source "$HERE/../lib/instances.sh"

base=$(mktemp -d /tmp/vyn-foreign.XXXXXX)
chmod 755 "$base"
servers=$base/servers
cleanup() {
  for dir in "$base"/prod-* "$servers"/*; do vyn_stop_instance "$dir"; done
  rm -rf "$base"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

if [ "${VYN_FOREIGN_NETNS:-}" = 1 ]; then
  ip link set lo up
  prod_mdb_port=3306 prod_lc_port=3307 prod_fb_port=3050
  script_ports=()
else
  echo "no network namespace: stand-ins and the scripts' servers use free ports"
  prod_mdb_port=$(vyn_free_port) prod_lc_port=$(vyn_free_port) prod_fb_port=$(vyn_free_port)
  script_ports=(VYN_TEST_FIREBIRD_PORT="$(vyn_free_port)" VYN_TEST_MARIADB_PORT="$(vyn_free_port)"
    VYN_TEST_MARIADB_LC_PORT="$(vyn_free_port)")
fi
PROD_PW='Produktiv#Root1'
PROD_FB_PW='Prod-Sysdba2'

# --- the stand-ins -------------------------------------------------------------------------
vyn_start_mariadb "$prod_mdb_port" "$base/prod-mariadb" "$PROD_PW" --skip-ssl
vyn_start_mariadb "$prod_lc_port" "$base/prod-mariadb-lc" "$PROD_PW" --skip-ssl \
  --lower-case-table-names=1
vyn_start_firebird "$prod_fb_port" "$base/prod-firebird" "$PROD_FB_PW"
prod_sql() {
  mariadb --no-defaults -h127.0.0.1 -P"$1" -uroot -p"$PROD_PW" -N -B -e "$2"
}
for port in "$prod_mdb_port" "$prod_lc_port"; do
  prod_sql "$port" "CREATE DATABASE VOVud; CREATE TABLE VOVud.OPTIONEN (NAME VARCHAR(20), WERT
    VARCHAR(20)); INSERT INTO VOVud.OPTIONEN VALUES ('DBNAME', 'PRODUKTION')"
done
prod_fb() {
  isql-fb -q 2>&1 <<SQL
connect '127.0.0.1/$prod_fb_port:$base/prod-firebird/data/vyn.fdb' user 'SYSDBA' password '$1';
select 'rows:' || count(*) from OPTIONEN;
select 'users:' || list(trim(sec\$user_name)) from sec\$users;
SQL
}
isql-fb -q <<SQL
create database '127.0.0.1/$prod_fb_port:$base/prod-firebird/data/vyn.fdb' user 'SYSDBA' password '$PROD_FB_PW';
create table OPTIONEN (NAME varchar(20), WERT varchar(20));
insert into OPTIONEN values ('DBNAME', 'VAZIZO');
commit;
SQL

state() {
  for port in "$prod_mdb_port" "$prod_lc_port"; do
    echo "== MariaDB $port"
    prod_sql "$port" "SELECT user, host, plugin, authentication_string FROM mysql.user ORDER BY 1, 2;
      SHOW DATABASES; SELECT * FROM VOVud.OPTIONEN" 2>&1
  done
  echo "== Firebird $prod_fb_port"
  prod_fb "$PROD_FB_PW"
  echo "== /etc/firebird"
  find /etc/firebird -type f -exec sha256sum {} + 2>/dev/null | sort
}
before=$(state)
grep -q PRODUKTION <<<"$before" && grep -q "rows:1" <<<"$before" ||
  fail "the stand-ins are not set up: $before"

# --- the scripts ---------------------------------------------------------------------------
export VYN_TEST_SERVER_DIR=$servers
if message=$(env "${script_ports[@]}" VYN_TEST_MARIADB_PORT="$prod_mdb_port" \
  bash "$HERE/../start-servers.sh" 2>&1); then
  fail "the server set-up took the port of a foreign server"
fi
grep -q "Port $prod_mdb_port is taken" <<<"$message" || fail "no clear message: $message"

demo=$(env "${script_ports[@]}" BUILD_DIR="$BUILD_DIR" VYN_DEMO_SKIP_BUILD=1 \
  bash "$HERE/../demo.sh" 200 2>&1) || fail "the demonstration failed: $demo"
grep -q "Exit-Code Datenumzug : 0" <<<"$demo" || fail "the demonstration did not migrate: $demo"

# --- nothing of theirs changed -------------------------------------------------------------
after=$(state)
[ "$after" = "$before" ] || fail "a stand-in changed:
$(diff <(echo "$before") <(echo "$after"))"
grep -q "rows:1" <<<"$(prod_fb "$PROD_FB_PW")" || fail "the stand-in's SYSDBA password changed"
echo "foreign servers untouched"
