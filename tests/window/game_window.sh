# Sourced by the window tests: starts the game in a real window on a copy of a fixture folder and clicks it.
#   open_game NAME BINARY FIXTURE_FOLDER WORKDIR [OPTION...]   sets $game (its process) and $window (X id)
#   click X Y SECONDS                                          a real click, then a pause
open_game() {
  local name=$1 binary=$2 fixture=$3 work=$4
  shift 4
  rm -rf "$work"
  mkdir -p "$work/data"
  cp -r "$fixture/." "$work/data/"
  TZ=UTC "$binary" "$@" --data-dir "$work/data" --size 1280x720 --seed 1 > "$work/stdout.txt" 2>&1 &
  game=$!
  trap 'kill "$game" 2>/dev/null || true; wait "$game" 2>/dev/null || true' EXIT
  window=$(timeout 20 xdotool search --sync --onlyvisible --name "Server Sitter" | head -1)
  [ -n "$window" ] || { echo "$name: no game window appeared"; exit 1; }
}

# Pixel places on the 1280 x 720 screen (the same layout as a headless run's dump at that size).
click() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep "$3"
}
