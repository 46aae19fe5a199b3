#!/usr/bin/env bash
# ./run's local web service (tools/local-server.sh) when two games start side by side: the second
# gets a server of its own that outlives the first game, a port held by some other program is
# stepped around, and a server that cannot start is said, not ignored.
#   local_server_test.sh SOURCE_DIR SERVER_BINARY
set -uo pipefail
source_dir=$1
binary=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/bilgiyolu-local-server.XXXXXX")
holder_pid=""
failures=0
declare -A game_pids

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
answers() { [ "$(curl -fsS --max-time 5 "$1/getScore.php" 2>/dev/null | head -c 1)" = "[" ]; }

# Each game is a subshell of its own, as two ./run would be; it reports its server on stdout and
# keeps it until told to stop (a file appears).
game() {
  local name=$1 data_dir=$2 port=$3
  (
    source "$source_dir/tools/local-server.sh"
    trap local_server_stop EXIT
    if local_server_start "$binary" "$data_dir" "$port" 2>"$work/$name.said"; then
      echo "$LOCAL_SERVER_PID $LOCAL_SERVER_URL" >"$work/$name.server"
    else
      echo "failed $?" >"$work/$name.server"
    fi
    # Bounded, so that a broken test leaves nothing behind.
    for _ in $(seq 1 1200); do [ -e "$work/$name.stop" ] && break; sleep 0.05; done
  ) &
  game_pids[$name]=$!
  for _ in $(seq 1 600); do
    [ -s "$work/$name.server" ] && return 0
    sleep 0.05
  done
  fail "$name: no server reported"
}
# server NAME: "PID URL" of the game's server, or "failed ..." when it had none.
server() { cat "$work/$1.server" 2>/dev/null || echo "failed none"; }
end_game() {
  touch "$work/$1.stop"
  wait "${game_pids[$1]}"
}

cleanup() {
  [ -n "$holder_pid" ] && kill "$holder_pid" 2>/dev/null
  for name in "${!game_pids[@]}"; do touch "$work/$name.stop"; done
  wait
  rm -rf "$work"
}
trap cleanup EXIT

# The first game takes a free port (as 8421 would be), the second asks for the same one.
data="$work/data"
game first "$data" 0
read -r first_server first_url < <(server first)
[ "$first_server" != failed ] || fail "first game: $(cat "$work/first.said")"
first_port=${first_url##*:}
game second "$data" "$first_port"
read -r second_server second_url < <(server second)
[ "$second_server" != failed ] || fail "second game: $(cat "$work/second.said")"
[ "$second_url" != "$first_url" ] || fail "the second game uses the first one's server"
said=$(cat "$work/second.said")
[ "$(wc -l <"$work/second.said")" -eq 1 ] || fail "second game said not one line: $said"
[[ "$said" == *"port $first_port is another game's server"*"${second_url#http://}"* ]] ||
  fail "second game said: $said"
[ ! -s "$work/first.said" ] || fail "first game said: $(cat "$work/first.said")"

# Both share the one database: a player registered through one is on the other's board.
# The two share the token secret beside the database, so the first one's token is good at the second.
token=$(curl -fsS --max-time 10 -D - -o /dev/null -d 'userName=Ayşe&userPass=gizli&member=0&userScore=0' \
  "$first_url/setUserName.php" | tr -d '\r' | sed -n 's/^[Xx]-[Ss]core-[Tt]oken: //p')
[ -n "$token" ] || fail "registration through the first server"
curl -fsS --max-time 10 -d "userName=Ayşe&userScore=40&token=$token" "$second_url/updateScore.php" >/dev/null ||
  fail "score through the second server"
board=$(curl -fsS --max-time 5 "$first_url/getScore.php")
[ "$board" = '[{"userName":"Ayşe","score":40}]' ] || fail "first server's board: $board"

# The first window closes: its server goes, the second game's stays.
end_game first
answers "$first_url" && fail "the first game's server outlived it"
answers "$second_url" || fail "the second game's server went away with the first game"
end_game second
answers "$second_url" && fail "the second game's server outlived it"

# Some other program holds the port: the game steps around it and says so.
holder_port_file="$work/holder.port"
python3 -c '
import socket, sys, time
s = socket.socket(); s.bind(("127.0.0.1", 0)); s.listen(1)
open(sys.argv[1], "w").write(str(s.getsockname()[1]))
time.sleep(120)' "$holder_port_file" &
holder_pid=$!
for _ in $(seq 1 100); do [ -s "$holder_port_file" ] && break; sleep 0.05; done
holder_port=$(cat "$holder_port_file")
game third "$data" "$holder_port"
read -r third_server third_url < <(server third)
[ "$third_server" != failed ] && answers "$third_url" || fail "third game has no server: $(cat "$work/third.said")"
[[ "$(cat "$work/third.said")" == *"port $holder_port is taken by another program"* ]] ||
  fail "third game said: $(cat "$work/third.said")"
end_game third

# A database that cannot be opened: the start fails, and the reason is said.
mkdir -p "$work/broken/bilgiyolu.sqlite"
game fourth "$work/broken" 0
read -r fourth_server _ < <(server fourth)
[ "$fourth_server" = failed ] || fail "a server on a folder for a database was taken as started"
[[ "$(cat "$work/fourth.said")" == *"did not start"*"is a folder"* ]] || fail "fourth game said: $(cat "$work/fourth.said")"
end_game fourth

[ "$failures" -eq 0 ] && echo "all passed"
exit $((failures > 0))
