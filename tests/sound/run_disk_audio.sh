#!/usr/bin/env bash
# Plays an automation script headless on SDL's disk audio driver and checks the mixed output it wrote
# against the script's "# sound:" and "# silence:" windows (see check_output.py). A folder named like the
# script with ".data" is copied into the data folder first.
#   run_disk_audio.sh BINARY SCRIPT WORKDIR
set -euo pipefail
binary=$1 script=$2 work=$3
rm -rf "$work"
mkdir -p "$work/data"
fixture="${script%.txt}.data"
[ -d "$fixture" ] && cp -r "$fixture/." "$work/data/"
env TZ=UTC SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/output.raw" "$binary" --headless \
  --data-dir "$work/data" --clock 2026-01-01T12:00:00Z --seed 1 --script "$script" 2>"$work/stderr.txt"
[ -s "$work/output.raw" ] || { echo "no sound output was written"; exit 1; }
python3 "$(dirname "$0")/check_output.py" "$work/output.raw" "$script"
