#!/usr/bin/env bash
# Private server instances: throw-away Firebird and MariaDB servers on free ports answer with
# their own passwords, a second start keeps the running server, a port that another instance
# holds is refused without harm to it, the system's Firebird configuration stays as it was,
# and a stop ends the server.
set -euo pipefail
source "$(dirname "$0")/../lib/instances.sh"

base=$(mktemp -d /tmp/vyn-instances.XXXXXX)
chmod 755 "$base"
cleanup() {
  vyn_stop_instance "$base/fb"
  vyn_stop_instance "$base/mdb"
  vyn_stop_instance "$base/intruder"
  rm -rf "$base"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

system_conf() { find /etc/firebird -type f -exec sha256sum {} + 2>/dev/null | sort; }
conf_before=$(system_conf)

fb_port=$(vyn_free_port)
vyn_start_firebird "$fb_port" "$base/fb" fb-secret
mdb_port=$(vyn_free_port)
while [ "$mdb_port" = "$fb_port" ]; do mdb_port=$(vyn_free_port); done
vyn_start_mariadb "$mdb_port" "$base/mdb" mdb-secret --skip-ssl --lower-case-table-names=1

fb_query() {
  isql-fb -q -ch ISO8859_1 2>&1 <<SQL
create database '127.0.0.1/$fb_port:$base/fb/data/probe.fdb' user 'SYSDBA' password '$1' default character set ISO8859_1;
select 'answer-' || 'ok' from rdb\$database;
drop database;
SQL
}
mdb_query() { mariadb --no-defaults -h127.0.0.1 -P"$mdb_port" -uroot -p"$1" -N -B -e "$2" 2>&1; }

grep -q answer-ok <<<"$(fb_query fb-secret)" || fail "Firebird does not answer: $(fb_query fb-secret)"
grep -q answer-ok <<<"$(fb_query masterkey)" && fail "Firebird accepts a password it was not given"
[ "$(mdb_query mdb-secret 'SELECT @@lower_case_table_names')" = 1 ] ||
  fail "MariaDB does not answer with its options: $(mdb_query mdb-secret 'SELECT 1')"

fb_pid=$(vyn_instance_pid "$base/fb")
mdb_pid=$(vyn_instance_pid "$base/mdb")
vyn_start_firebird "$fb_port" "$base/fb" fb-secret
vyn_start_mariadb "$mdb_port" "$base/mdb" mdb-secret --skip-ssl --lower-case-table-names=1
[ "$(vyn_instance_pid "$base/fb")" = "$fb_pid" ] || fail "second start replaced the Firebird server"
[ "$(vyn_instance_pid "$base/mdb")" = "$mdb_pid" ] || fail "second start replaced the MariaDB server"

if message=$(vyn_start_mariadb "$mdb_port" "$base/intruder" other 2>&1); then
  fail "a start on a taken port succeeded"
fi
grep -q "Port $mdb_port is taken" <<<"$message" || fail "no clear message: $message"
if vyn_start_firebird "$fb_port" "$base/intruder" other 2>/dev/null; then
  fail "a Firebird start on a taken port succeeded"
fi
[ "$(mdb_query mdb-secret 'SELECT 1')" = 1 ] || fail "the holder of the port was harmed"
grep -q answer-ok <<<"$(fb_query fb-secret)" || fail "the Firebird holder was harmed"
[ "$(system_conf)" = "$conf_before" ] || fail "the system's Firebird configuration changed"

vyn_stop_instance "$base/fb"
vyn_stop_instance "$base/mdb"
! vyn_port_open "$fb_port" || fail "Firebird still listens after the stop"
! vyn_port_open "$mdb_port" || fail "MariaDB still listens after the stop"
vyn_process_gone "$fb_pid" && vyn_process_gone "$mdb_pid" || fail "a server process outlived the stop"
echo "instances ok"
