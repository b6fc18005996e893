#!/usr/bin/env bash
# Command lines the game must refuse at once, and a second game on a data folder that is in use.
#   command_line.sh BINARY WORKDIR
set -uo pipefail
binary=$1 work=$2
rm -rf "$work"
mkdir -p "$work/data"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Each case: the expected exit status, then the arguments. Every run is bounded, so a hang is a failure.
run_case() {
  local want=$1
  shift
  local status
  timeout 20 env TZ=UTC "$binary" --headless --data-dir "$work/data" "$@" </dev/null >"$work/out.txt" 2>&1
  status=$?
  [ "$status" = "$want" ] || fail "serversitter $* exited $status, expected $want: $(head -c 300 "$work/out.txt")"
}

mkdir -p "$work/folder"
mkfifo "$work/pipe"
ln -s /dev/zero "$work/zero.txt"
printf 'frames 1\nquit\n' >"$work/ok.txt"
run_case 2 --script "$work/folder"
run_case 2 --script "$work/pipe"
run_case 2 --script /dev/zero
run_case 2 --script "$work/zero.txt"
run_case 2 --script "$work/none.txt"
run_case 0 --script "$work/ok.txt"
run_case 2 --size 800x600junk --script "$work/ok.txt"
run_case 2 --clock 9999-12-31T23:59:59Z --script "$work/ok.txt"
run_case 2 --clock 1969-12-31T23:59:59Z --script "$work/ok.txt"
run_case 2 --clock 2026-01-01T12:00:00Zjunk --script "$work/ok.txt"
run_case 2 --dt 1e-300 --script "$work/ok.txt"

# An empty data folder name would mean the player's own folder: refused before anything is touched.
timeout 20 env HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" "$binary" --headless --data-dir "" \
  --script "$work/ok.txt" >"$work/out.txt" 2>&1
status=$?
[ "$status" = 2 ] || fail "--data-dir \"\" exited $status, expected 2"
[ ! -e "$work/home" ] || fail "--data-dir \"\" created $(find "$work/home" | head -3)"

# Without --data-dir the data folder is SDL's pref path for the app (on Linux under XDG_DATA_HOME; on Android
# the app's internal storage), made when missing.
timeout 20 env TZ=UTC HOME="$work/home2" XDG_DATA_HOME="$work/xdg" "$binary" --headless --script "$work/ok.txt" \
  </dev/null >"$work/out.txt" 2>&1
status=$?
[ "$status" = 0 ] || fail "without --data-dir exited $status: $(head -c 300 "$work/out.txt")"
for f in log.txt player.json; do
  [ -f "$work/xdg/ServerSitter/ServerSitter/$f" ] || fail "without --data-dir no $f in the pref path: $(find "$work/xdg" | head -5)"
done

# A second game on a folder in use: one line, a non-zero status, and not one file touched. The first game
# holds the folder while it waits for its script on standard input.
first_data="$work/shared"
mkdir -p "$first_data"
mkfifo "$work/first_script"
timeout 30 "$binary" --headless --data-dir "$first_data" --script - <"$work/first_script" >"$work/first.txt" 2>&1 &
first=$!
exec 3>"$work/first_script"
for _ in $(seq 100); do [ -e "$first_data/log.txt" ] && break; sleep 0.1; done
snapshot() { (cd "$first_data" && find . -printf '%p %s %T@ %m\n' | sort && cat ./* 2>/dev/null | md5sum); }
before=$(snapshot)
timeout 20 "$binary" --headless --data-dir "$first_data" --script "$work/ok.txt" >"$work/second.txt" 2>&1
status=$?
after=$(snapshot)
[ "$status" != 0 ] || fail "a second game on the same folder exited 0"
[ "$(wc -l <"$work/second.txt")" = 1 ] || fail "a second game said: $(cat "$work/second.txt")"
grep -q "already running with the data folder" "$work/second.txt" || fail "a second game said: $(cat "$work/second.txt")"
[ "$before" = "$after" ] || fail "a second game touched the folder: $before / $after"
printf 'frames 1\nquit\n' >&3
exec 3>&-
wait $first || fail "the first game ended with status $?"

[ "$failures" = 0 ] && echo "command line: all cases passed"
exit $((failures > 0))
