#!/usr/bin/env bash
# Prints the game's speed figures (nothing is asserted). Run through `make bench`.
set -euo pipefail
cd "$(dirname "$0")/../build/release"
bin=./serversitter
data=$(mktemp -d)
xvfb=
trap 'rm -rf "$data"; [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true' EXIT

if [ -z "${DISPLAY:-}" ]; then
  for n in 97 96 95 94; do
    [ -e /tmp/.X11-unix/X$n ] && continue
    Xvfb :$n -screen 0 2400x1200x24 >/dev/null 2>&1 &
    xvfb=$!
    export DISPLAY=:$n
    break
  done
  sleep 1
fi

echo "== start to first frame in a real window (5 runs, wall clock from exec)"
for i in 1 2 3 4 5; do
  t0=$(date +%s%N)
  "$bin" --data-dir "$data" --quit-after-first-frame >/dev/null 2>&1
  t1=$(date +%s%N)
  echo "  run $i: $(( (t1 - t0) / 1000000 )) ms"
done

# CPU time of a running game (all its threads) in nanoseconds, and how often it woke.
cpu_ns() { awk '{s += $1} END {print s}' /proc/"$1"/task/*/schedstat; }
wakes() { awk '/^voluntary_ctxt_switches/ {print $2}' /proc/"$1"/status; }

# Idle CPU over 10 s in a real window, 3 s after the start, on a data folder; extra arguments go to the game.
idle() {
  local dir=$1
  shift
  "$bin" --data-dir "$dir" "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep 3
  local c0 w0 c1 w1 rss
  c0=$(cpu_ns $pid)
  w0=$(wakes $pid)
  sleep 10
  c1=$(cpu_ns $pid)
  w1=$(wakes $pid)
  rss=$(awk '/VmRSS/ {print $2}' /proc/$pid/status)
  kill $pid
  wait $pid 2>/dev/null || true
  awk -v c="$((c1 - c0))" -v w="$((w1 - w0))" -v r="$rss" \
    'BEGIN {printf "  CPU: %.2f ms in 10 s; %d wake-ups; resident memory: %d MB\n", c / 1e6, w, r / 1024}'
}

echo "== still desktop: CPU over 10 idle seconds in a real window (aim: at most 2 ms)"
idle "$data"
echo "== still desktop at 2340x1080"
idle "$data" --size 2340x1080
echo "== still desktop with its launch sound played on SDL's dummy audio device (closed 2 s after the sound)"
SDL_AUDIODRIVER=dummy idle "$data"
echo "== running server window (it opens at launch on a saved running server): CPU over 10 s (aim: at most 50 ms)"
server=$(mktemp -d)
cp ../../tests/scenarios/server_screens.data/* "$server"/
idle "$server" --clock 2026-01-01T12:00:00Z
rm -rf "$server"

echo "== frame costs (aims: a clock-text change under 50 us, 25 windows at 2340x1080 under 1 ms)"
./bench/main_scene_bench --benchmark_min_time=0.2
for b in ./bench/*; do
  case "$b" in *main_scene_bench | *SaveSoak) ;; *) [ -f "$b" ] && [ -x "$b" ] && "$b" --benchmark_min_time=0.2 ;; esac
done
