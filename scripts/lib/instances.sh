# Private database server instances for the tests and the demonstration (source this file; run
# as root). Each instance lives in a directory of its own and listens on 127.0.0.1 only:
#
#   vyn_start_firebird PORT DIR SYSDBA_PASSWORD
#       Firebird 3 with a private root in DIR (own firebird.conf, security database, lock and
#       temporary directories); databases belong into DIR/data. The system's configuration in
#       /etc/firebird and its security database are neither read for logins nor changed.
#   vyn_start_mariadb PORT DIR ROOT_PASSWORD [SERVER_OPTION...]
#       MariaDB with its data directory DIR/data, temporary files in DIR/tmp, socket
#       DIR/mysqld.sock and log DIR/error.log;
#       root logs in with ROOT_PASSWORD over TCP and over the socket. An empty ROOT_PASSWORD
#       leaves root as Debian's package sets it up: through the socket only, for the system's
#       root user. The options are passed to the server (and to the creation of the data
#       directory), e.g. --lower-case-table-names=1.
#   vyn_free_port             prints a port that nothing listens on
#   vyn_instance_pid DIR      prints the server's process id (for tests that stop or kill it)
#   vyn_stop_instance DIR     ends the instance's server (also a stopped one) and waits until it
#                             is gone
#
# A start is idempotent: an instance of DIR that already runs is kept. A port that another
# server holds is never taken over: the start fails with a message that names the port.

VYN_FB_LIB=${VYN_FB_LIB:-/usr/lib/x86_64-linux-gnu/firebird/3.0}

vyn_port_open() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

# Prints a port between 20000 and 29999 that nothing listens on.
vyn_free_port() {
  local port
  while :; do
    port=$((20000 + RANDOM % 10000))
    vyn_port_open "$port" || break
  done
  echo "$port"
}

vyn_instance_pid() { cat "$1/server.pid" 2>/dev/null; }

# True when process $1 has ended (gone, or a zombie that nobody has reaped yet).
vyn_process_gone() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
  [ "$(awk '{ print $1 }' <<<"${stat##*)}")" = Z ]
}

# True when the process recorded in DIR/server.pid runs and was started for DIR.
vyn_instance_alive() {
  local pid
  pid=$(vyn_instance_pid "$1") || return 1
  [ -n "$pid" ] && [ -r "/proc/$pid/environ" ] || return 1
  tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qxF "VYN_INSTANCE=$1"
}

# Checks before a start: 0 = start it, 1 = port held by a foreign server, 2 = already running.
vyn_port_check() {
  local port=$1 dir=$2
  if vyn_instance_alive "$dir"; then return 2; fi
  if vyn_port_open "$port"; then
    echo "Port $port is taken by a server that was not started for $dir; it is left alone." \
      "Choose another port (see scripts/test-servers.conf) or end that server yourself." >&2
    return 1
  fi
  return 0
}

# Waits until the port answers. A server that ended gives up the wait at once; whether it
# ended is asked of its process id alone: while the starter execs its way to the server, the
# process's environment can read as empty for a moment, so the instance marker is not used here.
vyn_wait_for_port() {
  local port=$1 dir=$2 pid
  for _ in $(seq 1 240); do
    vyn_port_open "$port" && return 0
    pid=$(vyn_instance_pid "$dir") || pid=
    if [ -n "$pid" ] && vyn_process_gone "$pid"; then break; fi
    sleep 0.25
  done
  echo "The server of $dir did not start on port $port (see $dir/error.log; its end:)" >&2
  tail -n 20 "$dir/error.log" >&2 2>/dev/null || true
  return 1
}

# Runs a command as USER in a new session, recording its process id in DIR/server.pid; the
# marker VYN_INSTANCE in its environment identifies the instance later.
# Descriptors other than 0-2 are closed first: a server must not keep a lock file or pipe of
# the command that started it (a flock around the set-up would otherwise be held for ever).
vyn_spawn() {
  local user=$1 dir=$2
  shift 2
  rm -f "$dir/server.pid"
  (
    vyn_close_inherited_fds
    VYN_INSTANCE=$dir setsid sh -c 'echo $$ >"$1/server.pid"; shift; exec "$@"' sh "$dir" \
      setpriv --reuid="$user" --regid="$user" --init-groups env "$@" \
      </dev/null >>"$dir/error.log" 2>&1 &
  )
}

vyn_close_inherited_fds() {
  local fd
  for fd in $(ls /proc/$BASHPID/fd); do
    if [ "$fd" -gt 2 ]; then exec {fd}>&- 2>/dev/null || true; fi
  done
}

vyn_firebird_env() {
  local dir=$1
  echo FIREBIRD="$dir" FIREBIRD_LOCK="$dir/lock" FIREBIRD_TMP="$dir/tmp" FIREBIRD_MSG="$dir"
}

# Creates the private root: links to the installed plugins and messages, the character set
# module, its own configuration and a security database made from the package's script.
vyn_make_firebird_root() {
  local port=$1 dir=$2 password=$3 entry
  mkdir -p "$dir/data" "$dir/lock" "$dir/tmp" "$dir/intl"
  for entry in plugins UDF lib firebird.msg; do
    ln -sfn "$VYN_FB_LIB/$entry" "$dir/$entry"
  done
  # The server finds the character sets by the module's path below the root; a link that
  # resolves elsewhere leaves them undefined, so the module is copied.
  cp "$VYN_FB_LIB/intl/libfbintl.so" "$dir/intl/"
  cp "$VYN_FB_LIB/plugins.conf" "$dir/plugins.conf"
  cat >"$dir/firebird.conf" <<EOF
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $dir/security3.fdb
UdfAccess = None
EOF
  cat >"$dir/databases.conf" <<EOF
security.db = $dir/security3.fdb
{
	RemoteAccess = false
}
EOF
  chown -R firebird:firebird "$dir"
  if [ ! -s "$dir/security3.fdb" ]; then
    local -a isql=(setpriv --reuid=firebird --regid=firebird --init-groups
      env $(vyn_firebird_env "$dir") isql-fb -q)
    echo "create database '$dir/security3.fdb';" | "${isql[@]}"
    "${isql[@]}" -user SYSDBA -i /usr/share/firebird/3.0/security.sql "$dir/security3.fdb"
    "${isql[@]}" -user SYSDBA "$dir/security3.fdb" <<SQL
create or alter user SYSDBA password '$password' using plugin Srp;
commit;
SQL
  fi
}

vyn_start_firebird() {
  local port=$1 dir=$2 password=$3 status=0
  vyn_port_check "$port" "$dir" || status=$?
  [ "$status" -eq 2 ] && return 0
  [ "$status" -eq 0 ] || return 1
  vyn_make_firebird_root "$port" "$dir" "$password" || return 1
  (cd "$dir/tmp" && vyn_spawn firebird "$dir" $(vyn_firebird_env "$dir") /usr/sbin/firebird)
  vyn_wait_for_port "$port" "$dir"
}

vyn_start_mariadb() {
  local port=$1 dir=$2 password=$3 status=0
  shift 3
  vyn_port_check "$port" "$dir" || status=$?
  [ "$status" -eq 2 ] && return 0
  [ "$status" -eq 0 ] || return 1
  mkdir -p "$dir/data" "$dir/tmp"
  chown mysql:mysql "$dir" "$dir/data" "$dir/tmp"
  if [ ! -d "$dir/data/mysql" ]; then
    mariadb-install-db --no-defaults --user=mysql --datadir="$dir/data" \
      --auth-root-authentication-method=socket --skip-test-db "$@" >"$dir/install.log" 2>&1 ||
      { cat "$dir/install.log" >&2; return 1; }
  fi
  touch "$dir/error.log" && chown mysql:mysql "$dir/error.log"
  vyn_spawn mysql "$dir" /usr/sbin/mariadbd --no-defaults --datadir="$dir/data" \
    --port="$port" --bind-address=127.0.0.1 --socket="$dir/mysqld.sock" --tmpdir="$dir/tmp" \
    --pid-file="$dir/mysqld.pid" --log-error="$dir/error.log" \
    --character-set-server=utf8mb4 --collation-server=utf8mb4_unicode_ci \
    --max-connections=300 --innodb-flush-log-at-trx-commit=2 "$@"
  vyn_wait_for_port "$port" "$dir" || return 1
  [ -n "$password" ] || return 0
  mariadb --no-defaults --socket="$dir/mysqld.sock" -uroot <<SQL
CREATE USER IF NOT EXISTS 'root'@'127.0.0.1';
ALTER USER 'root'@'localhost' IDENTIFIED VIA unix_socket OR mysql_native_password USING PASSWORD('$password');
ALTER USER 'root'@'127.0.0.1' IDENTIFIED BY '$password';
GRANT ALL PRIVILEGES ON *.* TO 'root'@'127.0.0.1' WITH GRANT OPTION;
FLUSH PRIVILEGES;
SQL
}

vyn_stop_instance() {
  local dir=$1 pid
  vyn_instance_alive "$dir" || return 0
  pid=$(vyn_instance_pid "$dir")
  # A stopped server (SIGSTOP) sees the request to end only when it runs again.
  kill "$pid" 2>/dev/null || true
  kill -CONT "$pid" 2>/dev/null || true
  for _ in $(seq 1 240); do
    vyn_process_gone "$pid" && return 0
    sleep 0.25
  done
  kill -KILL "$pid" 2>/dev/null || true
}
