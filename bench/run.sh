#!/usr/bin/env bash
# Prints the game's speed figures (nothing is asserted). Run through `make bench`.
set -euo pipefail
cd "$(dirname "$0")/../build/release"
bin=./serversitter
data=$(mktemp -d)
reports=$(mktemp -d)
xvfb=
trap 'rm -rf "$data" "$reports"; [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true' EXIT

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

# Idle figures over 10 s in a real window, 3 s after the start (idle_window=FROM,SECONDS; idle_clicks="X Y ..."
# clicks the window's pixels first, half a second apart). The process measures itself
# (SITTER_IDLE_REPORT, platform/app/IdleMeter.h): on some machines another process's counters in /proc
# (schedstat, voluntary_ctxt_switches) stay at 0. Prints the CPU, the wake-ups (times a thread gave up the
# CPU to wait), the main loop's returns from its wait, the resident and the peak memory, and the CPU and
# wake-ups as multiples of the floor once it is known.
floor_cpu=
floor_wakes=
idle() {
  local report=$reports/idle
  rm -f "$report"
  SITTER_IDLE_REPORT=$report SITTER_IDLE_WINDOW=${idle_window:-3,10} "$@" >/dev/null 2>&1 &
  local pid=$!
  local i rss peak win
  if [ -n "${idle_clicks:-}" ]; then
    win=$(timeout 20 xdotool search --sync --onlyvisible --pid $pid | head -1)
    sleep 0.5
    set -- $idle_clicks
    while [ $# -ge 2 ]; do
      xdotool mousemove --window "$win" "$1" "$2" click 1
      sleep 0.5
      shift 2
    done
  fi
  for i in $(seq 1 300); do
    [ -s "$report" ] && break
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
  done
  rss=$(awk '/VmRSS/ {print $2}' /proc/$pid/status 2>/dev/null || echo 0)
  peak=$(awk '/VmHWM/ {print $2}' /proc/$pid/status 2>/dev/null || echo 0)
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
  if [ ! -s "$report" ]; then
    echo "  no idle report: the program ended or never wrote it"
    last_cpu=0 last_wakes=0
    return
  fi
  # cpu_ns N wakeups N loop_wakes N seconds S
  read -r _ last_cpu _ last_wakes _ loop_wakes _ <"$report"
  awk -v c="$last_cpu" -v w="$last_wakes" -v l="$loop_wakes" -v r="$rss" -v p="$peak" -v fc="$floor_cpu" \
    -v fw="$floor_wakes" \
    'BEGIN {printf "  CPU: %.2f ms in 10 s; %d wake-ups (the loop woke %d times); resident memory: %d MB; peak memory: %.1f MB\n",
            c / 1e6, w, l, r / 1024, p / 1024
            if (fc == "") exit
            if (fc >= 10000) printf "  as a multiple of the floor: CPU %.1f x", c / fc
            else printf "  the floor used no CPU to measure here (under 0.01 ms): %.2f ms over it", c / 1e6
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
# A saved running server in a fresh folder (the game saves into it as it runs), with no error window or 20.
server_folder() {
  local dir
  dir=$(mktemp -d -p "$reports")
  cp ../../tests/scenarios/server_screens.data/* "$dir"/
  if [ "$1" = 20 ]; then
    {
      printf '{"hasRecord": true, "serverStarted": true, "serverStartDate": "2026-01-01T09:12:30Z",\n'
      printf ' "lastSolveDate": "2026-01-01T12:00:00Z", "isBlueScreen": false, "blueScreenDate": "", "errors": ['
      for i in $(seq 0 19); do
        [ "$i" -gt 0 ] && printf ','
        printf '{"id": %d, "x": %d, "y": %d}' $((i % 3 == 0 ? 3 : i % 3 == 1 ? 4 : 7)) $((-400 + 40 * i)) $((-220 + 20 * i))
      done
      printf ']}\n'
    } >"$dir"/data_server.json
  fi
  echo "$dir"
}
server() {
  game "$(server_folder "$1")" --clock 2026-01-01T12:00:00Z --seed 1
}
# The server window brought to the front by a click on its status line (which no error window covers),
# then its "Users & Issues" tab, where the run time turns every second; measured from 4 s on.
run_tab() {
  idle_clicks="390 525 552 164" idle_window=4,10 server "$1"
}

echo "== running server window (it opens at launch on a saved running server, on its info tab): CPU over 10 s (aim: at most 2 x the floor, 10 wake-ups)"
server 0
echo "== running server window on its Users & Issues tab, the run time turning every second (aim: at most 2 x the floor, 10 wake-ups)"
run_tab 0
echo "== running server window with 20 error windows (aims: at most 2 x the floor, 10 wake-ups)"
server 20
echo "== running server window on its Users & Issues tab with 20 error windows (aims: at most 2 x the floor, 10 wake-ups)"
run_tab 20
# The memory aim is set against a fixed reference peak of 31 MB (a peer desktop game with a game open, as
# the aim was set); no other program is run or measured here.
echo "== peak memory of the running server window with 20 error windows, 4 s after the window shows (5 runs; aim: at most 23.3 MB, 0.75 x the reference 31 MB)"
peaks=()
for i in 1 2 3 4 5; do
  "$bin" --data-dir "$(server_folder 20)" --clock 2026-01-01T12:00:00Z --seed 1 >/dev/null 2>&1 &
  pid=$!
  timeout 20 xdotool search --sync --onlyvisible --pid $pid >/dev/null 2>&1 || true
  sleep 4
  peaks+=("$(awk '/VmHWM/ {print $2}' /proc/$pid/status)")
  kill $pid
  wait $pid 2>/dev/null || true
done
printf '%s\n' "${peaks[@]}" | sort -n | awk '{p[NR] = $1; s = s sprintf(" %.1f", $1 / 1024)}
  END {m = p[int((NR + 1) / 2)]; printf "  peak memory:%s MB; median %.1f MB, %.2f x the reference 31 MB\n", s, m / 1024, m / 1024 / 31}'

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
