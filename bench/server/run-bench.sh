#!/usr/bin/env bash
# Load test of bilgiyolu-server on loopback: fills a store with 10,000 users, then measures
# /getScore.php, /updateScore.php and logins (argon2id on the hashing pool) with wrk, in one run:
#   1. one server on a SQLite file, on two cores;
#   2. two servers on one PostgreSQL database (a server of the benchmark's own, started like the
#      tests' one), two cores each, as two machines behind a load balancer would be; the same
#      wrk load is split between them, half the connections each.
# After the SQLite runs, connections that cost a thread-per-connection server its threads: 64 slow
# ones trickling a head, then 10,000 idle ones, each while fresh requests are timed, with the
# server's memory before and while they are held.
# Then a burst of 200 logins at once. BENCH_SQLITE_ONLY=1 stops after the SQLite part;
# BENCH_MANY_ONLY=1 runs just the board and uploads at 256 connections on SQLite (for comparing
# two builds back to back; BENCH_SERVER=path runs another server binary); BENCH_SWEEP=1 just the
# board at 64, 256 and 1,024 connections on SQLite.
# With eight cores or more, each server process, PostgreSQL and wrk get cores of their own, from
# core BENCH_FIRST_CORE on (0 by default).
# Usage: run-bench.sh SERVER FILL WRK BENCH_DIR HOLD   (the bench_server target passes these)
set -euo pipefail
server_bin=${BENCH_SERVER:-$1} fill_bin=$2 wrk_bin=$3 bench_dir=$4 hold_bin=$5
duration=${BENCH_DURATION:-10s}
connections=${BENCH_CONNECTIONS:-32}
postgres_script="$bench_dir/../../tests/server/postgres_test_server.sh"
# Both ends of 10,000 held connections, and some room; the servers inherit it.
ulimit -n "$(ulimit -Hn)" 2>/dev/null || true

work=$(mktemp -d "${TMPDIR:-/tmp}/bilgiyolu-bench-XXXXXX")
server_pids=()
cleanup() {
  for pid in "${server_pids[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
  bash "$postgres_script" stop "$work/postgres" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

cores=$(nproc)
c=${BENCH_FIRST_CORE:-0}
if [ "$((cores - c))" -ge 8 ]; then
  first_cpus="$c,$((c + 1))" second_cpus="$((c + 2)),$((c + 3))" postgres_cpus="$((c + 4)),$((c + 5))"
  wrk_cpus="$((c + 6))-$((cores - 1))"
  echo "servers on cores $first_cpus (SQLite, then the first PostgreSQL one) and $second_cpus (the second),"
  echo "PostgreSQL on $postgres_cpus, wrk on $wrk_cpus"
else
  first_cpus="" second_cpus="" postgres_cpus="" wrk_cpus=""
  echo "only $cores cores: servers, PostgreSQL and wrk share them"
fi
on() {
  local cpus=$1
  shift
  if [ -n "$cpus" ]; then taskset -c "$cpus" "$@"; else "$@"; fi
}

# Starts a server on --db $2, pinned to $1; its URL goes into the variable named $3.
start_server() {
  local cpus=$1 db=$2 name=$3 n=${#server_pids[@]}
  # The uploads name random users without logging them in, so they carry no score token (checking
  # one is a single HMAC, next to nothing beside the request). Every server shares one secret.
  local args=(--listen 127.0.0.1:0 --db "$db" --hash-workers 2 --http-threads 64
    --accept-untokened-scores --token-secret "$work/score-token.key")
  # Started directly (taskset execs it), so the pid kept is the server's own and the cleanup ends it.
  if [ -n "$cpus" ]; then
    taskset -c "$cpus" "$server_bin" "${args[@]}" >"$work/stdout.$n" 2>"$work/access.$n.log" &
  else
    "$server_bin" "${args[@]}" >"$work/stdout.$n" 2>"$work/access.$n.log" &
  fi
  server_pids+=($!)
  for _ in $(seq 1 100); do grep -q "listening on" "$work/stdout.$n" 2>/dev/null && break; sleep 0.1; done
  local port
  port=$(sed -n 's/^listening on .*:\([0-9]*\)$/\1/p' "$work/stdout.$n")
  [ -n "$port" ] || { echo "server did not start" >&2; cat "$work/access.$n.log" >&2; exit 1; }
  printf -v "$name" 'http://127.0.0.1:%s' "$port"
}

stop_servers() {
  for pid in "${server_pids[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true; done
  server_pids=()
}

export BENCH_DIR="$bench_dir"
# wrk against each URL given at once, the connections split evenly; prints each one's report
# and, for more than one, the sum of their requests per second. wrk waits as long as the game
# does (15 s) before it counts a request as timed out.
run() {
  local title=$1 script=$2 path=$3 conns=$4
  shift 4
  local count=$# share=$((conns / $#)) i=0 wrk_pids=()
  echo
  echo "== $title ($conns connections, $duration) =="
  for url in "$@"; do
    on "$wrk_cpus" "$wrk_bin" -t2 -c"$share" -d"$duration" --timeout 15s --latency -s "$bench_dir/$script" "$url$path" \
      >"$work/wrk.$i" 2>&1 &
    wrk_pids+=($!)
    i=$((i + 1))
  done
  wait "${wrk_pids[@]}"
  for ((i = 0; i < count; i++)); do
    [ "$count" -gt 1 ] && echo "-- server $((i + 1)) ($share connections)"
    cat "$work/wrk.$i"
  done
  if [ "$count" -gt 1 ]; then
    awk '/^requests\/s:/ { sum += $2 } END { printf "together: %.0f requests/s\n", sum }' "$work"/wrk.*
  fi
  rm -f "$work"/wrk.*
}

measure() {
  if [ -n "${BENCH_SWEEP:-}" ]; then
    for n in 64 256 1024; do run "GET /getScore.php, $n connections" board.lua /getScore.php "$n" "$@"; done
    return
  fi
  if [ -n "${BENCH_MANY_ONLY:-}" ]; then
    run "GET /getScore.php, many connections" board.lua /getScore.php 256 "$@"
    run "POST /updateScore.php, many connections" update.lua /updateScore.php 256 "$@"
    return
  fi
  run "GET /getScore.php" board.lua /getScore.php "$connections" "$@"
  run "POST /updateScore.php" update.lua /updateScore.php "$connections" "$@"
  # A school's tablets on one wifi: more connections than the server has request threads.
  run "GET /getScore.php, many connections" board.lua /getScore.php 256 "$@"
  run "POST /updateScore.php, many connections" update.lua /updateScore.php 256 "$@"
  run "POST /setUserName.php logins" login.lua /setUserName.php $((8 * $#)) "$@"
  # Far more logins at once than two hashing workers can serve: they queue instead of being
  # refused, so answered logins a second stay at the hash rate.
  run "POST /setUserName.php login flood" login.lua /setUserName.php 64 "$@"
  echo
  echo "users on the board: $(curl -s "$1/getScore.php" | grep -o '"userName"' | wc -l)"
}

echo
echo "######## one server, SQLite ########"
"$fill_bin" "$work/bench.sqlite" 10000 benchpass
start_server "$first_cpus" "$work/bench.sqlite" sqlite_url
measure "$sqlite_url"
[ -z "${BENCH_MANY_ONLY:-}${BENCH_SWEEP:-}" ] || exit 0

resident() { awk '/^VmRSS/ { print $2 " KiB" }' "/proc/$1/status"; }
# Held connections, each while fresh board requests are timed (one every 100 ms, for 10 s).
hold() {
  local count=$1 kind=$2 pid=${server_pids[0]}
  # The pid kept is the background shell's; the server is its child.
  local child
  child=$(cat "/proc/$pid/task/$pid/children" 2>/dev/null | awk '{ print $1 }')
  [ -n "$child" ] && pid=$child
  echo
  echo "== $count $kind connections held =="
  echo "server memory before: $(resident "$pid")"
  on "$wrk_cpus" "$hold_bin" "${sqlite_url##*:}" "$count" "$kind" 10 &
  local hold_pid=$!
  sleep 5
  echo "server memory while held: $(resident "$pid")"
  wait "$hold_pid"
}
hold 64 slow
hold 10000 idle
# A class logging in together: each login must get "2" within the game's 15 s.
echo
echo "== 200 logins at once =="
on "$wrk_cpus" "$hold_bin" "${sqlite_url##*:}" 200 burst
stop_servers
[ -z "${BENCH_SQLITE_ONLY:-}" ] || exit 0

echo
echo "######## two servers, one PostgreSQL ########"
POSTGRES_TEST_OWNER_PID=$$ on "$postgres_cpus" bash "$postgres_script" start "$work/postgres"
postgres=$(cat "$work/postgres/address")
"$fill_bin" "$postgres" 10000 benchpass
start_server "$first_cpus" "$postgres" first_url
start_server "$second_cpus" "$postgres" second_url
measure "$first_url" "$second_url"
stop_servers
