#!/usr/bin/env bash
# Starts the project's own database servers for the tests and the demonstration (run as root).
# Ports and directory come from scripts/test-servers.conf (defaults):
#   Firebird 3 on 127.0.0.1:13050, SYSDBA / quillbent, databases in <dir>/firebird/data
#   MariaDB on 127.0.0.1:13306 with TLS, root / QXW, vynserver / the migration tool's default password
#   MariaDB on 127.0.0.1:13307 with lower_case_table_names=1 and without TLS, same accounts
# Each is a private instance with its own data, configuration and accounts; servers, accounts
# and databases that exist on the machine are left alone. Idempotent: instances that already
# run are kept. A port held by another server ends the script with a message.
set -euo pipefail
cd "$(dirname "$0")"
source lib/instances.sh
source lib/test-servers.sh

FB_PASSWORD=quillbent
ROOT_PASSWORD=QXW
VYNSERVER_PASSWORD='!rootgatexKelpOwl1987-11'
SSL_DIR=$VYN_TEST_SERVER_DIR/ssl

make_certificate() {
  [ -s "$SSL_DIR/server-cert.pem" ] && return 0
  mkdir -p "$SSL_DIR"
  openssl req -x509 -newkey rsa:2048 -nodes -days 3650 -subj "/CN=127.0.0.1" \
    -keyout "$SSL_DIR/server-key.pem" -out "$SSL_DIR/server-cert.pem" 2>/dev/null
  chown -R mysql:mysql "$SSL_DIR"
}

# The migration tool's default login, in the instance of directory $1.
add_vynserver() {
  mariadb --no-defaults --socket="$1/mysqld.sock" -uroot -p"$ROOT_PASSWORD" <<SQL
CREATE USER IF NOT EXISTS 'vynserver'@'%' IDENTIFIED BY '$VYNSERVER_PASSWORD';
CREATE USER IF NOT EXISTS 'vynserver'@'localhost' IDENTIFIED BY '$VYNSERVER_PASSWORD';
GRANT ALL PRIVILEGES ON *.* TO 'vynserver'@'%';
GRANT ALL PRIVILEGES ON *.* TO 'vynserver'@'localhost';
FLUSH PRIVILEGES;
SQL
}

mkdir -p "$VYN_TEST_SERVER_DIR"
chmod 755 "$VYN_TEST_SERVER_DIR"
vyn_start_firebird "$VYN_TEST_FIREBIRD_PORT" "$VYN_TEST_SERVER_DIR/firebird" "$FB_PASSWORD"
make_certificate
vyn_start_mariadb "$VYN_TEST_MARIADB_PORT" "$VYN_TEST_SERVER_DIR/mariadb" "$ROOT_PASSWORD" \
  --ssl-cert="$SSL_DIR/server-cert.pem" --ssl-key="$SSL_DIR/server-key.pem" --lower-case-table-names=0
add_vynserver "$VYN_TEST_SERVER_DIR/mariadb"
vyn_start_mariadb "$VYN_TEST_MARIADB_LC_PORT" "$VYN_TEST_SERVER_DIR/mariadb-lc" "$ROOT_PASSWORD" \
  --skip-ssl --lower-case-table-names=1
add_vynserver "$VYN_TEST_SERVER_DIR/mariadb-lc"
echo "Servers ready: Firebird $VYN_TEST_FIREBIRD_PORT, MariaDB $VYN_TEST_MARIADB_PORT (TLS)," \
  "MariaDB $VYN_TEST_MARIADB_LC_PORT (lower_case_table_names=1)"
