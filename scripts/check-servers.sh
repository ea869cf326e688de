#!/usr/bin/env bash
# Smoke test of the local servers with their own command-line clients: Firebird answers as
# SYSDBA, both MariaDB instances answer as root and vynserver, 3306 over TLS.
set -euo pipefail

fb_answer=$(isql-fb -q -user SYSDBA -password quillbent <<'SQL' 2>&1
create database '127.0.0.1/3050:/var/lib/firebird/3.0/data/vyn_smoke.fdb' default character set ISO8859_1;
select 'firebird-ok' from rdb$database;
drop database;
SQL
)
grep -q firebird-ok <<<"$fb_answer" || { echo "Firebird: $fb_answer" >&2; exit 1; }

mariadb_query() { mariadb --no-defaults -h127.0.0.1 -N -B "$@"; }
cipher=$(mariadb_query -P3306 -uroot -pQXW --ssl -e "SHOW STATUS LIKE 'Ssl_cipher'" | cut -f2)
[ -n "$cipher" ] || { echo "MariaDB 3306: no TLS session" >&2; exit 1; }
for port in 3306 3307; do
  mariadb_query -P$port -uvynserver -p'!rootgatexKelpOwl1987-11' -e "SELECT 1" >/dev/null
done
[ "$(mariadb_query -P3307 -uroot -pQXW -e 'SELECT @@lower_case_table_names')" = 1 ]
echo "servers ok (TLS cipher $cipher)"
