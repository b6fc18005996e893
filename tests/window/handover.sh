#!/usr/bin/env bash
# A real window (run under xvfb-run), driven by real X clicks: the hand-over of the first parts from its
# hint to the confirm press, then the pointer left still while the reboot and the parts' flight run, then
# a click on the unlocked server icon, which must start the first server.
#   handover.sh BINARY FIXTURE_FOLDER WORKDIR
set -euo pipefail
binary=$1 fixture=$2 work=$3
rm -rf "$work"
mkdir -p "$work/data"
cp -r "$fixture/." "$work/data/"
TZ=UTC "$binary" --data-dir "$work/data" --size 1280x720 --seed 1 > "$work/stdout.txt" 2>&1 &
game=$!
trap 'kill "$game" 2>/dev/null || true; wait "$game" 2>/dev/null || true' EXIT
window=$(timeout 20 xdotool search --sync --onlyvisible --name "Server Sitter" | head -1)
[ -n "$window" ] || { echo "handover: no game window appeared"; exit 1; }
# Pixel places on the 1280 x 720 screen (the same layout as a headless run's dump at that size).
click() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep "$3"
}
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
