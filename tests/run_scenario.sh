#!/usr/bin/env bash
# Runs one automation script against the game binary on a fresh data folder.
#   run_scenario.sh BINARY SCRIPT WORKDIR
# The script's own header lines set it up:
#   # options: --size 2340x1080 --clock 2026-01-01T09:05:00Z   (extra command-line options)
#   # env: TZ=Europe/Berlin                                       (environment for the run)
#   # expect-exit: 1                                               (the status the run must end with)
#   # expect-output: ^open-url market://                           (a line the run prints; one header a line)
#   # redraw-check: off                                            (a screen whose partial redraws are known to
#                                                                    go wrong; every other run checks them)
#   # sound: 0.30 0.45 the click      # silence: 0.5 2.0 nothing     (what SDL's disk audio driver wrote, with
#     "# env: SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=sound.raw": see tests/sound/check_output.py)
# Test-only scenes (tests/fixtures/scenes/NAME/) are laid over the shipped assets in build/<preset>/tests/assets_NAME:
#   # options: --assets ../../assets_NAME
# A folder named like the script with ".data" (scenarios/foo.data/) is copied into the data folder first.
# A line "# restart +SECONDS" ends one run of the game and starts the next on the same data folder, its
# clock that many seconds after the previous run's start (a quit and a later launch); the expected exit
# status is the last run's, the earlier ones must end with 0.
set -euo pipefail
binary=$1 script=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work/data"
fixture="${script%.txt}.data"
[ -d "$fixture" ] && cp -r "$fixture/." "$work/data/"
options=$(sed -n 's/^# options: //p' "$script" | tr '\n' ' ')
envs=$(sed -n 's/^# env: //p' "$script" | tr '\n' ' ')
want=$(sed -n 's/^# expect-exit: //p' "$script" | head -1)
want=${want:-0}
check="--check-redraw"
grep -q '^# redraw-check: off$' "$script" && check=""
mapfile -t outputs < <(sed -n 's/^# expect-output: //p' "$script")
cd "$work"
# The runs: the script cut at its restart lines, each with the seconds its clock starts after the first.
awk -v dir="$work" 'BEGIN { n = 0; out = dir "/run0.txt"; printf "" > out; print 0 > (dir "/run0.at") }
  /^# restart \+[0-9]+$/ { at += substr($3, 2); n++; out = dir "/run" n ".txt"; printf "" > out;
                           print at > (dir "/run" n ".at"); next }
  { print > out }' "$script"
start=$(date -u -d 2026-01-01T12:00:00Z +%s)
runs=$(ls "$work"/run*.txt | wc -l)
: > "$work/stdout.txt"
for ((i = 0; i < runs; i++)); do
  clock=$(date -u -d "@$((start + $(cat "$work/run$i.at")))" +%Y-%m-%dT%H:%M:%SZ)
  clockOption=""
  [ "$i" -gt 0 ] && clockOption="--clock $clock"
  set +e
  # shellcheck disable=SC2086
  env TZ=UTC $envs "$binary" --headless $check --data-dir "$work/data" --clock 2026-01-01T12:00:00Z --seed 1 $options \
    $clockOption --script "$work/run$i.txt" | tee -a "$work/stdout.txt"
  status=${PIPESTATUS[0]}
  set -e
  expected=0
  [ "$i" -eq $((runs - 1)) ] && expected=$want
  if [ "$status" != "$expected" ]; then
    echo "scenario $(basename "$script") (run $((i + 1)) of $runs): exit status $status, expected $expected"
    exit 1
  fi
done
for pattern in "${outputs[@]}"; do
  if ! grep -Eq -- "$pattern" "$work/stdout.txt"; then
    echo "scenario $(basename "$script"): no output line matches $pattern"
    exit 1
  fi
done
if grep -Eq '^# (sound|silence): ' "$script"; then
  python3 "$here/sound/check_output.py" "$work/sound.raw" "$script"
fi
