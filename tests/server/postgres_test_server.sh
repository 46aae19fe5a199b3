#!/usr/bin/env bash
# A real PostgreSQL server of the tests' own: `start STATE_DIR` runs initdb into a fresh
# temporary folder and starts it on a free loopback port (TCP only, password required), and
# writes the superuser's address to STATE_DIR/address; `stop STATE_DIR` stops it and removes
# everything it made. The benchmark uses it too.
#
# initdb and postgres refuse to run as root: run as root (./test in a container, CI), the server
# runs as the unprivileged user "nobody"; run as anyone else, as that user.
#
# A watchdog stops the server when the process that asked for it (ctest, or the benchmark) ends,
# so a run that is killed before its `stop` leaves no server behind.
set -euo pipefail
action=$1
state=$2
owner=${POSTGRES_TEST_OWNER_PID:-$PPID}

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -x "$bindir/initdb" ] || { echo "PostgreSQL server programs not found (Debian package postgresql)" >&2; exit 1; }

if [ "$(id -u)" -eq 0 ]; then
  as_server() { runuser -u nobody -- "$@"; }
  server_user=nobody
else
  as_server() { "$@"; }
  server_user=$(id -un)
fi

stop_server() {
  [ -f "$state/data_dir" ] || return 0
  local data
  data=$(cat "$state/data_dir")
  if [ -f "$state/watchdog_pid" ] && [ "$(cat "$state/watchdog_pid")" != "$$" ]; then
    kill "$(cat "$state/watchdog_pid")" 2>/dev/null || true
  fi
  if [ -d "$data/cluster" ]; then
    as_server "$bindir/pg_ctl" -D "$data/cluster" -m fast -w -t 30 stop >/dev/null 2>&1 ||
      as_server "$bindir/pg_ctl" -D "$data/cluster" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$data"
  rm -f "$state/data_dir" "$state/address" "$state/watchdog_pid"
}

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

case $action in
start)
  mkdir -p "$state"
  stop_server  # one left by a run that was killed
  # As root under /tmp, which "nobody" can always reach, whatever TMPDIR says.
  if [ "$server_user" = nobody ]; then tmp=/tmp; else tmp=${TMPDIR:-/tmp}; fi
  data=$(mktemp -d "$tmp/bilgiyolu-postgres-XXXXXX")
  echo "$data" >"$state/data_dir"
  chmod 700 "$data"
  [ "$server_user" = nobody ] && chown nobody "$data"
  password=$(head -c 24 /dev/urandom | od -An -tx1 | tr -d ' \n')
  (umask 077 && printf '%s\n' "$password" >"$data/password")
  [ "$server_user" = nobody ] && chown nobody "$data/password"
  # A test cluster: no fsync of its own files at initdb (the server itself keeps fsync on, as the
  # kill tests are about what a commit promises).
  as_server "$bindir/initdb" -D "$data/cluster" -U bilgiyolu --pwfile="$data/password" --auth=scram-sha-256 \
    -E UTF8 --locale=C --no-sync --no-instructions >"$data/initdb.log" 2>&1 ||
    { cat "$data/initdb.log" >&2; stop_server; exit 1; }
  rm -f "$data/password"
  started=""
  for _ in 1 2 3 4 5; do
    port=$(free_port)
    # Parallel tests each start servers with a pool of connections of their own.
    if as_server "$bindir/pg_ctl" -D "$data/cluster" -l "$data/server.log" -w -t 60 \
      -o "-c listen_addresses=127.0.0.1 -p $port -k $data -c max_connections=500 -c shared_buffers=32MB" \
      start >/dev/null 2>&1; then
      started=$port
      break
    fi
  done
  [ -n "$started" ] || { cat "$data/server.log" >&2; stop_server; exit 1; }
  (umask 077 && echo "postgresql://bilgiyolu:$password@127.0.0.1:$started/postgres" >"$state/address")
  # Detached, with no tie to our output, so that ctest does not wait for it.
  setsid bash -c '
    while [ -d "/proc/$1" ] && [ -d "$3" ]; do sleep 2; done
    exec "$0" "stop" "$2"' "$0" "$owner" "$state" "$data/cluster" </dev/null >/dev/null 2>&1 &
  echo $! >"$state/watchdog_pid"
  echo "PostgreSQL on 127.0.0.1:$started as $server_user, data in $data"
  ;;
stop)
  stop_server
  ;;
*)
  echo "usage: $0 start|stop STATE_DIR" >&2
  exit 2
  ;;
esac
