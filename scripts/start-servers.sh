#!/usr/bin/env bash
# Starts the local database servers used by the tests and the demonstration (run as root):
#   Firebird 3 on 127.0.0.1:3050, SYSDBA / quillbent
#   MariaDB on 127.0.0.1:3306 with TLS, root / QXW, vynserver / the migration tool's default password
#   MariaDB on 127.0.0.1:3307 with lower_case_table_names=1 and without TLS, same accounts
# Idempotent: servers that already answer are left alone. No init system is needed.
set -euo pipefail

FB_PASSWORD=quillbent
ROOT_PASSWORD=QXW
VYNSERVER_PASSWORD='!rootgatexKelpOwl1987-11'
STATE_DIR=/var/lib/vyn-test
SSL_DIR=$STATE_DIR/ssl

port_open() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

wait_for_port() {
  local port=$1 what=$2
  for _ in $(seq 1 120); do
    port_open "$port" && return 0
    sleep 0.5
  done
  echo "$what did not start on port $port" >&2
  return 1
}

start_firebird() {
  if port_open 3050; then return 0; fi
  # Set SYSDBA's password directly in the security database while the server is down.
  su -s /bin/sh firebird -c "isql-fb -q -user SYSDBA /var/lib/firebird/3.0/system/security3.fdb" <<SQL
create or alter user SYSDBA password '$FB_PASSWORD' using plugin Srp;
commit;
SQL
  printf 'ISC_USER=sysdba\nISC_PASSWORD="%s"\n' "$FB_PASSWORD" > /etc/firebird/3.0/SYSDBA.password
  mkdir -p /run/firebird && chown firebird:firebird /run/firebird
  su -s /bin/sh firebird -c "/usr/sbin/fbguard -daemon -forever"
  wait_for_port 3050 Firebird
}

make_certificate() {
  [ -s "$SSL_DIR/server-cert.pem" ] && return 0
  mkdir -p "$SSL_DIR"
  openssl req -x509 -newkey rsa:2048 -nodes -days 3650 -subj "/CN=127.0.0.1" \
    -keyout "$SSL_DIR/server-key.pem" -out "$SSL_DIR/server-cert.pem" 2>/dev/null
  chown -R mysql:mysql "$SSL_DIR"
}

# $1 port, $2 data directory, further arguments: extra server options
start_mariadb() {
  local port=$1 datadir=$2
  shift 2
  local socket=/run/mysqld/mysqld-$port.sock
  if port_open "$port"; then
    # Ours answers with the test password; a server that a package started on its own does
    # not, and is stopped to make room.
    mariadb --no-defaults -h127.0.0.1 -P"$port" -uroot -p"$ROOT_PASSWORD" -e "SELECT 1" \
      >/dev/null 2>&1 && return 0
    mariadb-admin --no-defaults --socket=/run/mysqld/mysqld.sock -uroot shutdown 2>/dev/null ||
      kill "$(cat /run/mysqld/mysqld.pid 2>/dev/null)" 2>/dev/null || true
    for _ in $(seq 1 60); do port_open "$port" || break; sleep 0.5; done
  fi
  mkdir -p /run/mysqld && chown mysql:mysql /run/mysqld
  if [ ! -d "$datadir/mysql" ]; then
    mkdir -p "$datadir" && chown mysql:mysql "$datadir"
    mariadb-install-db --user=mysql --datadir="$datadir" --auth-root-authentication-method=socket \
      --skip-test-db "$@" >/dev/null
  fi
  setsid nohup /usr/sbin/mariadbd --no-defaults --user=mysql --datadir="$datadir" \
    --port="$port" --bind-address=127.0.0.1 --socket="$socket" \
    --pid-file="/run/mysqld/mysqld-$port.pid" --log-error="$datadir/error.log" \
    --character-set-server=utf8mb4 --collation-server=utf8mb4_unicode_ci \
    --max-connections=300 --innodb-flush-log-at-trx-commit=2 "$@" </dev/null >/dev/null 2>&1 &
  wait_for_port "$port" "MariaDB"
  # Accounts are (re)created on every start so that a test that changed them cannot leave them broken.
  mariadb --no-defaults --socket="$socket" -uroot <<SQL
CREATE USER IF NOT EXISTS 'root'@'127.0.0.1';
ALTER USER 'root'@'localhost' IDENTIFIED VIA unix_socket OR mysql_native_password USING PASSWORD('$ROOT_PASSWORD');
ALTER USER 'root'@'127.0.0.1' IDENTIFIED BY '$ROOT_PASSWORD';
GRANT ALL PRIVILEGES ON *.* TO 'root'@'127.0.0.1' WITH GRANT OPTION;
CREATE USER IF NOT EXISTS 'vynserver'@'%' IDENTIFIED BY '$VYNSERVER_PASSWORD';
CREATE USER IF NOT EXISTS 'vynserver'@'localhost' IDENTIFIED BY '$VYNSERVER_PASSWORD';
GRANT ALL PRIVILEGES ON *.* TO 'vynserver'@'%';
GRANT ALL PRIVILEGES ON *.* TO 'vynserver'@'localhost';
FLUSH PRIVILEGES;
SQL
}

start_firebird
make_certificate
start_mariadb 3306 /var/lib/mysql \
  --ssl-cert="$SSL_DIR/server-cert.pem" --ssl-key="$SSL_DIR/server-key.pem" --lower-case-table-names=0
start_mariadb 3307 "$STATE_DIR/mariadb-3307" --skip-ssl --lower-case-table-names=1
echo "Servers ready: Firebird 3050, MariaDB 3306 (TLS), MariaDB 3307 (lower_case_table_names=1)"
