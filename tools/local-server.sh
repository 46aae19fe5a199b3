# Sourced by ./run: starts this game's own bilgiyolu-server on loopback for as long as the game
# runs. A second game started beside a first one must not lean on the first one's server, which
# ends with the first window: it gets a server of its own on a free port, on the same database
# (SQLite's WAL lets two processes share it), and says so in one line.
#
#   local_server_start BINARY DATA_DIR [PORT]   sets LOCAL_SERVER_PID and LOCAL_SERVER_URL;
#                                               returns non-zero, after saying why, if none starts
#   local_server_stop

LOCAL_SERVER_PID=""
LOCAL_SERVER_URL=""

local_server_start() {
  local binary=$1 data_dir=$2 port=${3:-8421}
  if ! mkdir -p "$data_dir"; then
    echo "bilgiyolu: cannot make the data folder $data_dir" >&2
    return 1
  fi
  _local_server_launch "$binary" "$data_dir" "$port" && return 0
  [ "$_local_server_failure" = taken ] || return 1

  local holder="is taken by another program"
  _local_server_answers "$port" && holder="is another game's server, which ends with that game"
  _local_server_launch "$binary" "$data_dir" 0 || return 1
  echo "bilgiyolu: port $port $holder; this game runs its own on ${LOCAL_SERVER_URL#http://}" \
    "(same database)" >&2
}

local_server_stop() {
  [ -n "$LOCAL_SERVER_PID" ] || return 0
  kill "$LOCAL_SERVER_PID" 2>/dev/null && wait "$LOCAL_SERVER_PID" 2>/dev/null
  LOCAL_SERVER_PID=""
  LOCAL_SERVER_URL=""
  return 0
}

# A healthy bilgiyolu-server answers the board with a JSON list.
_local_server_answers() {
  local reply
  reply=$(curl -fsS --max-time 2 "http://127.0.0.1:$1/getScore.php" 2>/dev/null) || return 1
  [ "${reply:0:1}" = "[" ]
}

# Starts one server and waits until it listens and answers. On failure _local_server_failure is
# "taken" when the port was in use (nothing said yet), else "error" (the reason already said).
_local_server_launch() {
  local binary=$1 data_dir=$2 port=$3
  local log="$data_dir/server.log"
  local out
  out=$(mktemp "${TMPDIR:-/tmp}/bilgiyolu-server.XXXXXX") || return 1
  # Both servers of two games append to one log; what this one says at start is read from here on.
  local logged
  logged=$(stat -c %s "$log" 2>/dev/null || echo 0)
  _local_server_failure=error

  # No balancer to drain for: the game's own server stops as soon as the game does.
  "$binary" --listen "127.0.0.1:$port" --db "$data_dir/bilgiyolu.sqlite" --drain-seconds 0 >"$out" 2>>"$log" &
  local pid=$! listening="" status=0
  # Generous: the first start on a slow disk creates the database.
  for _ in $(seq 1 400); do
    listening=$(grep -m1 '^listening on ' "$out" 2>/dev/null) && break
    listening=""
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  rm -f "$out"

  if [ -z "$listening" ]; then
    if kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null
      wait "$pid" 2>/dev/null
      echo "bilgiyolu: the local web service did not start within 20 s; see $log" >&2
      return 1
    fi
    wait "$pid" || status=$?
    local said
    said=$(tail -c +$((logged + 1)) "$log" 2>/dev/null | grep '^bilgiyolu-server: ' | head -n 1)
    if [[ "$said" == *"cannot listen on"* ]]; then
      _local_server_failure=taken
      return 1
    fi
    echo "bilgiyolu: the local web service did not start (exit $status): ${said:-no message}; see $log" >&2
    return 1
  fi

  local address=${listening#listening on }
  for _ in $(seq 1 100); do
    if _local_server_answers "${address##*:}"; then
      LOCAL_SERVER_PID=$pid
      LOCAL_SERVER_URL="http://$address"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  echo "bilgiyolu: the local web service on $address does not answer; see $log" >&2
  return 1
}
