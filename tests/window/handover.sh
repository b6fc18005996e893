#!/usr/bin/env bash
# A real window (run under xvfb-run), driven by real X clicks: the hand-over of the first parts from its
# hint to the confirm press, then the pointer left still while the reboot and the parts' flight run, then
# a click on the unlocked server icon, which must start the first server.
#   handover.sh BINARY FIXTURE_FOLDER WORKDIR
set -euo pipefail
binary=$1 fixture=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=game_window.sh
source "$here/game_window.sh"
open_game handover "$binary" "$fixture" "$work"
sleep 2
click 640 381 1   # the hint's Close: the mainboard page
click 830 461 1   # take the memory and mainboard
click 640 305 1   # the second processor
click 721 441 0   # confirm: the reboot, then the parts fly into My Computer
# The pointer stays where it is: nothing but the game's own clock moves it on from here.
sleep 11
click 182 258 0   # the server icon, unlocked once the parts have landed
for _ in $(seq 1 40); do
  [ -f "$work/data/data_server.json" ] && { echo "handover: the first server started"; exit 0; }
  sleep 0.5
done
echo "handover: no server started 20 s after the click on its icon (the hand-over never ended?)"
exit 1
