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

# Idle CPU over 10 s in a real window, 3 s after the start; the command follows. Prints the CPU, the wake-ups,
# the resident and the peak memory, and the CPU and wake-ups as multiples of the floor once it is known.
floor_cpu=
floor_wakes=
idle() {
  "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep 3
  local c0 w0 c1 w1 rss peak
  c0=$(cpu_ns $pid)
  w0=$(wakes $pid)
  sleep 10
  c1=$(cpu_ns $pid)
  w1=$(wakes $pid)
  rss=$(awk '/VmRSS/ {print $2}' /proc/$pid/status)
  peak=$(awk '/VmHWM/ {print $2}' /proc/$pid/status)
  kill $pid
  wait $pid 2>/dev/null || true
  last_cpu=$((c1 - c0))
  last_wakes=$((w1 - w0))
  awk -v c="$last_cpu" -v w="$last_wakes" -v r="$rss" -v p="$peak" -v fc="$floor_cpu" -v fw="$floor_wakes" \
    'BEGIN {printf "  CPU: %.2f ms in 10 s; %d wake-ups; resident memory: %d MB; peak memory: %.1f MB\n",
            c / 1e6, w, r / 1024, p / 1024
            if (fc == "") exit
            if (fc > 0) printf "  as a multiple of the floor: CPU %.1f x", c / fc
            else printf "  the floor used no CPU here: %.2f ms over it", c / 1e6
            if (fw > 0) printf "; wake-ups %.1f x\n", w / fw
            else printf "; it never woke: %d wake-ups over it\n", w}'
}
game() {
  local dir=$1
  shift
  idle "$bin" --data-dir "$dir" "$@"
}

echo "== the floor: an SDL program with a window that waits for events, CPU over 10 s"
idle ./bench/IdleFloor
floor_cpu=$last_cpu
floor_wakes=$last_wakes
echo "== still desktop: CPU over 10 idle seconds in a real window (aim: at most 2 ms)"
game "$data"
echo "== still desktop at 2340x1080"
game "$data" --size 2340x1080
echo "== still desktop with its launch sound played on SDL's dummy audio device (closed 2 s after the sound)"
SDL_AUDIODRIVER=dummy game "$data"
echo "== running server window (it opens at launch on a saved running server): CPU over 10 s (aim: at most 2 x the floor, 10 wake-ups)"
server=$(mktemp -d)
cp ../../tests/scenarios/server_screens.data/* "$server"/
game "$server" --clock 2026-01-01T12:00:00Z
rm -rf "$server"
echo "== running server window with 20 error windows (aims: at most 2 x the floor, 10 wake-ups; peak memory at most 0.75 x GNOME Mines)"
server=$(mktemp -d)
cp ../../tests/scenarios/server_screens.data/prefs.json "$server"/
{
  printf '{"hasRecord": true, "serverStarted": true, "serverStartDate": "2026-01-01T09:12:30Z",\n'
  printf ' "lastSolveDate": "2026-01-01T12:00:00Z", "isBlueScreen": false, "blueScreenDate": "", "errors": ['
  for i in $(seq 0 19); do
    [ "$i" -gt 0 ] && printf ','
    printf '{"id": %d, "x": %d, "y": %d}' $((i % 3 == 0 ? 3 : i % 3 == 1 ? 4 : 7)) $((-400 + 40 * i)) $((-220 + 20 * i))
  done
  printf ']}\n'
} >"$server"/data_server.json
game "$server" --clock 2026-01-01T12:00:00Z
rm -rf "$server"

# Frame figures: medians of 5 repetitions, each also as a multiple of one full-screen write measured in
# the same process (aims at 2340x1080: every full frame at most 3 writes, a clock or card change at most 0.2).
reps=(--benchmark_min_time=0.2 --benchmark_repetitions=5 --benchmark_report_aggregates_only=true)
echo "== frame costs"
./bench/main_scene_bench "${reps[@]}"
for b in ./bench/*; do
  case "$b" in
    *main_scene_bench | *SaveSoak | *IdleFloor | *RandomPlayer) ;;  # RandomPlayer is the soak's
    *) [ -f "$b" ] && [ -x "$b" ] && "$b" "${reps[@]}" ;;
  esac
done
