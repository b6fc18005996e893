#!/usr/bin/env bash
# Runs one automation script against the game binary on a fresh data folder.
#   run_scenario.sh BINARY SCRIPT WORKDIR
# The script's own header lines set it up:
#   # options: --size 2340x1080 --clock 2026-01-01T09:05:00Z   (extra command-line options)
#   # env: TZ=Europe/Berlin                                       (environment for the run)
#   # expect-exit: 1                                               (the status the run must end with)
#   # expect-output: ^open-url market://                           (a line the run prints; one header a line)
# Test-only scenes (tests/fixtures/scenes/NAME/) are laid over the shipped assets in build/<preset>/tests/assets_NAME:
#   # options: --assets ../../assets_NAME
# A folder named like the script with ".data" (scenarios/foo.data/) is copied into the data folder first.
# A line "restart" ends the app there (as a player closing it) and launches it again on the same data
# folder with the same options; the script goes on in the new run.
set -euo pipefail
binary=$1 script=$2 work=$3
rm -rf "$work"
mkdir -p "$work/data"
fixture="${script%.txt}.data"
[ -d "$fixture" ] && cp -r "$fixture/." "$work/data/"
options=$(sed -n 's/^# options: //p' "$script" | tr '\n' ' ')
envs=$(sed -n 's/^# env: //p' "$script" | tr '\n' ' ')
want=$(sed -n 's/^# expect-exit: //p' "$script" | head -1)
want=${want:-0}
mapfile -t outputs < <(sed -n 's/^# expect-output: //p' "$script")
cd "$work"
runs=$(( $(grep -cx 'restart' "$script" || true) + 1 ))
: > "$work/stdout.txt"
status=0
for (( run = 0; run < runs && status == 0; run++ )); do
  # This run's lines; the others become comments, so that failures name the script's own line numbers.
  part="$work/run$run.txt"
  awk -v k="$run" '$0 == "restart" { n++; print "#"; next } { print (n == k ? $0 : "#") }' "$script" > "$part"
  set +e
  # shellcheck disable=SC2086
  env TZ=UTC $envs "$binary" --headless --data-dir "$work/data" --clock 2026-01-01T12:00:00Z --seed 1 $options \
    --script "$part" | tee -a "$work/stdout.txt"
  status=${PIPESTATUS[0]}
  set -e
done
if [ "$status" != "$want" ]; then
  echo "scenario $(basename "$script"): exit status $status, expected $want"
  exit 1
fi
for pattern in "${outputs[@]}"; do
  if ! grep -Eq -- "$pattern" "$work/stdout.txt"; then
    echo "scenario $(basename "$script"): no output line matches $pattern"
    exit 1
  fi
done
