#!/usr/bin/env bash
# A real window (run under xvfb-run) with the redraw check on, driven by real X clicks: a 20-second BugRush
# game with its pile of error windows, the front one closed by its close button, the blue screen and the
# way back, then the block puzzle's tutorial with its bobbing arrow. Every frame the window draws in parts
# must match the whole screen drawn again; the pictures of those moments stay in WORKDIR.
#   redraw.sh BINARY FIXTURE_FOLDER WORKDIR
set -euo pipefail
binary=$1 fixture=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=game_window.sh
source "$here/game_window.sh"
open_game redraw "$binary" "$fixture" "$work" --check-redraw
shot() {
  xwd -id "$window" -silent > "$work/$1.xwd"
  python3 "$here/picture.py" png "$work/$1.xwd" "$work/$1.png"
}
sleep 2
click 71 456 1     # the BugRush icon: the chooser
click 640 337 11   # 20 seconds: the boot, then the error windows pile up
at=""
for _ in 1 2 3 4 5; do  # a window fading in has no active title bar yet
  shot bugrush_errors
  at=$(python3 "$here/picture.py" front-close "$work/bugrush_errors.xwd")
  [ -n "$at" ] && break
  sleep 0.2
done
[ -n "$at" ] || { echo "redraw: no active title bar on the BugRush screen"; exit 1; }
# shellcheck disable=SC2086
click $at 1        # the front error window's close button
shot bugrush_closed
sleep 15           # the game's end: its blue screen takes no tap for 3 seconds
shot bugrush_bluescreen
sleep 2
click 640 360 3    # past the blue screen, back to the desktop
click 1209 56 4    # the block puzzle: its tutorial, the arrow bobbing over the board
shot block_tutorial
kill -TERM "$game"
status=0
wait "$game" || status=$?
trap - EXIT
if grep -q "redraw check:" "$work/data/log.txt"; then
  grep "redraw check:" "$work/data/log.txt" | head -5
  echo "redraw: frames drawn in parts differ from a full redraw (pictures: $work/data/redraw-fault-*.png)"
  exit 1
fi
[ "$status" = 0 ] || { echo "redraw: the game ended with status $status"; cat "$work/stdout.txt"; exit 1; }
echo "redraw: every frame drawn in parts matched a full redraw"
