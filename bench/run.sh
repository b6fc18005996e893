#!/usr/bin/env bash
# Prints the game's speed figures (nothing is asserted). Run through `make bench`.
set -euo pipefail
cd "$(dirname "$0")/../build/release"
bin=./serversitter
data=$(mktemp -d)
trap 'rm -rf "$data"; [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true' EXIT

if [ -z "${DISPLAY:-}" ]; then
  Xvfb :97 -screen 0 1920x1080x24 >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=:97
  sleep 1
fi

echo "== start to first frame in a real window (5 runs, wall clock from exec)"
for i in 1 2 3 4 5; do
  t0=$(date +%s%N)
  "$bin" --data-dir "$data" --quit-after-first-frame >/dev/null 2>&1
  t1=$(date +%s%N)
  echo "  run $i: $(( (t1 - t0) / 1000000 )) ms"
done

echo "== CPU over 10 idle seconds in a real window"
"$bin" --data-dir "$data" >/dev/null 2>&1 &
pid=$!
sleep 2
read -r u0 s0 < <(awk '{print $14, $15}' /proc/$pid/stat)
sleep 10
read -r u1 s1 < <(awk '{print $14, $15}' /proc/$pid/stat)
rss=$(awk '/VmRSS/ {print $2}' /proc/$pid/status)
kill $pid
tick=$(getconf CLK_TCK)
echo "  CPU: $(( (u1 + s1 - u0 - s0) * 1000 / tick )) ms in 10 s; resident memory: $(( rss / 1024 )) MB"

echo "== frame costs"
./bench/main_scene_bench --benchmark_min_time=0.2
for b in ./bench/*; do
  case "$b" in *main_scene_bench | *SaveSoak) ;; *) [ -f "$b" ] && [ -x "$b" ] && "$b" --benchmark_min_time=0.2 ;; esac
done
