#!/usr/bin/env bash
# The menu idling in a real window on a machine without a GPU: the game under Xvfb (where SDL's
# OpenGL is Mesa's llvmpipe, as on a school's thin client), left alone for a while; prints the
# share of one core it took and its memory. Aim: at most 25 % of one core.
#   window_idle.sh GAME [SECONDS] [extra environment, e.g. SDL_RENDER_DRIVER=opengl]
set -euo pipefail
game=$1
seconds=${2:-8}
shift 2 || shift $#
work=$(mktemp -d "${TMPDIR:-/tmp}/bilgiyolu-idle.XXXXXX")
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
env DISPLAY="$display" SDL_AUDIODRIVER=dummy "$@" "$game" --scene 0 --data-dir "$work" --log "$work/log" \
  --server http://127.0.0.1:1 >/dev/null 2>&1 &
pid=$!
sleep 2  # past the start
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
t0=$(ticks)
sleep "$seconds"
t1=$(ticks)
rss=$(awk '/VmRSS/ {print int($2 / 1024)}' "/proc/$pid/status")
kill "$pid"
wait "$pid" 2>/dev/null || true
hz=$(getconf CLK_TCK)
awk -v a="$t0" -v b="$t1" -v s="$seconds" -v hz="$hz" -v rss="$rss" \
  'BEGIN { printf "menu idle: %.1f %% of one core, %d MB resident\n", 100 * (b - a) / hz / s, rss }'
grep -h "drawing" "$work/log" 2>/dev/null || true
