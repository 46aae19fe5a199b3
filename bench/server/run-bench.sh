#!/usr/bin/env bash
# Load test of bilgiyolu-server on loopback: fills a store with 10,000 users, then measures
# /getScore.php, /updateScore.php and logins (argon2id on the hashing pool) with wrk.
# The server gets two cores when the machine has four or more; wrk runs on the others.
# Usage: run-bench.sh SERVER FILL WRK BENCH_DIR   (the bench_server target passes these)
set -euo pipefail
server_bin=$1 fill_bin=$2 wrk_bin=$3 bench_dir=$4
duration=${BENCH_DURATION:-10s}
connections=${BENCH_CONNECTIONS:-32}

work=$(mktemp -d "${TMPDIR:-/tmp}/bilgiyolu-bench-XXXXXX")
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

cores=$(nproc)
server_cpus="" wrk_cpus=""
if [ "$cores" -ge 4 ]; then
  server_cpus="taskset -c 0,1"
  wrk_cpus="taskset -c 2-$((cores - 1))"
  echo "server on cores 0-1, wrk on cores 2-$((cores - 1))"
else
  echo "only $cores cores: server and wrk share them"
fi

"$fill_bin" "$work/bench.sqlite" 10000 benchpass
# The uploads name random users without logging them in, so they carry no score token; checking
# one is a single HMAC, next to nothing beside the request itself.
$server_cpus "$server_bin" --listen 127.0.0.1:0 --db "$work/bench.sqlite" --hash-workers 2 --http-threads 64 \
  --accept-untokened-scores >"$work/stdout" 2>"$work/access.log" &
server_pid=$!
for _ in $(seq 1 100); do grep -q "listening on" "$work/stdout" 2>/dev/null && break; sleep 0.1; done
port=$(sed -n 's/^listening on .*:\([0-9]*\)$/\1/p' "$work/stdout")
[ -n "$port" ] || { echo "server did not start" >&2; cat "$work/access.log" >&2; exit 1; }
url="http://127.0.0.1:$port"
export BENCH_DIR="$bench_dir"

run() {
  local title=$1 script=$2 path=$3 conns=$4
  echo
  echo "== $title ($conns connections, $duration) =="
  $wrk_cpus "$wrk_bin" -t2 -c"$conns" -d"$duration" --latency -s "$bench_dir/$script" "$url$path"
}

run "GET /getScore.php" board.lua /getScore.php "$connections"
run "POST /updateScore.php" update.lua /updateScore.php "$connections"
# Two hashing workers: more connections would only queue (and expire after 2 s).
run "POST /setUserName.php logins" login.lua /setUserName.php 8

echo
echo "users on the board: $(curl -s "$url/getScore.php" | grep -o '"userName"' | wc -l)"
echo "access log lines: $(wc -l <"$work/access.log")"
