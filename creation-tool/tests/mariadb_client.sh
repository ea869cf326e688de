# Connection set-up shared by the MariaDB test scripts; source it with the script's arguments:
#   . "$(dirname "${BASH_SOURCE[0]}")/mariadb_client.sh" "$@"
# Takes HOST PORT USER PASSWORD DATABASE (exit 2 on bad usage or without a client) and defines
# run_sql, which runs the client in batch mode without column names on that database and
# passes its own arguments on. Extra client options go into the array MARIADB_OPTIONS.

if [ $# -ne 5 ]; then
  echo "usage: $0 HOST PORT USER PASSWORD DATABASE" >&2
  exit 2
fi
HOST=$1
PORT=$2
DBUSER=$3
DBPASS=$4
DBNAME=$5

MARIADB=$(command -v mariadb || command -v mysql) || {
  echo "FAIL: neither mariadb nor mysql client found" >&2
  exit 2
}

run_sql() {
  MYSQL_PWD="$DBPASS" "$MARIADB" -h "$HOST" -P "$PORT" -u "$DBUSER" \
    --default-character-set=utf8mb4 --batch --skip-column-names \
    ${MARIADB_OPTIONS[@]+"${MARIADB_OPTIONS[@]}"} "$DBNAME" "$@"
}
