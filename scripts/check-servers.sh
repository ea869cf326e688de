#!/usr/bin/env bash
# Smoke test of the project's test servers with their own command-line clients: Firebird
# answers as SYSDBA, both MariaDB instances answer as root and vynserver, the first over TLS.
set -euo pipefail
source "$(dirname "$0")/lib/test-servers.sh"
fb_port=$VYN_TEST_FIREBIRD_PORT
mdb_port=$VYN_TEST_MARIADB_PORT
lc_port=$VYN_TEST_MARIADB_LC_PORT

fb_answer=$(isql-fb -q -user SYSDBA -password quillbent <<SQL 2>&1
create database '127.0.0.1/$fb_port:$VYN_TEST_FIREBIRD_DATA_DIR/vyn_smoke_$$.fdb' default character set ISO8859_1;
select 'firebird-ok' from rdb\$database;
drop database;
SQL
)
grep -q firebird-ok <<<"$fb_answer" || { echo "Firebird: $fb_answer" >&2; exit 1; }

mariadb_query() { mariadb --no-defaults -h127.0.0.1 -N -B "$@"; }
cipher=$(mariadb_query -P"$mdb_port" -uroot -pQXW --ssl -e "SHOW STATUS LIKE 'Ssl_cipher'" | cut -f2)
[ -n "$cipher" ] || { echo "MariaDB $mdb_port: no TLS session" >&2; exit 1; }
for port in "$mdb_port" "$lc_port"; do
  mariadb_query -P"$port" -uvynserver -p'!rootgatexKelpOwl1987-11' -e "SELECT 1" >/dev/null
done
[ "$(mariadb_query -P"$lc_port" -uroot -pQXW -e 'SELECT @@lower_case_table_names')" = 1 ]
echo "servers ok (TLS cipher $cipher)"
