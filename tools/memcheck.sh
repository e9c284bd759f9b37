#!/usr/bin/env bash
# Runs one short game of the real program under Valgrind's memcheck, on an X server of
# its own: start, one crate dropped, the end and the prize screen, back to the start
# screen, Escape. Fails on any invalid read or write, use of an uninitialised value, or
# definite leak. The GL driver stays loaded as for the sanitizer runs, which leaves no
# third-party noise to suppress.
# The full report is left in build/memcheck.log.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh" memcheck

. "$root/tools/xvfb.sh"
start_xvfb
. "$root/tools/sanitizers.sh"
export ALSOFT_DRIVERS=null LP_NUM_THREADS=0

run=$(mktemp -d)
program=""
trap 'kill $program "$xvfb_pid" 2>/dev/null || true; rm -rf "$run"' EXIT
cp -r "$root/build/run/." "$run/"
# The player's best score and settings are not the check's to read or change.
export XDG_DATA_HOME="$run/data" XDG_CONFIG_HOME="$run/config"
cd "$run"
report="$root/build/memcheck.log"
valgrind --tool=memcheck --error-exitcode=99 --leak-check=full --show-leak-kinds=definite \
  --errors-for-leak-kinds=definite --num-callers=40 \
  --log-file="$report" ./tallowick >program-output.txt &
program=$!

window=$(timeout 300 xdotool search --sync --onlyvisible --pid "$program" | head -1)
key() {
  xdotool windowfocus --sync "$window" keydown "$1"
  sleep 0.3
  xdotool windowfocus --sync "$window" keyup "$1"
}
# Under memcheck a frame takes several times its 33 ms, so the pauses are long.
sleep 5
key space   # start a game
sleep 8
key space   # drop the first crate
sleep 10
key space   # drop the next one, too late or too early sooner or later
sleep 40    # the crate falls out: the end screen
key space   # the prize screen
sleep 8
key space   # the start screen
sleep 8
key Escape
# Leak checking at the exit takes a while under memcheck; a program that does not end
# at all fails.
(sleep 300 && kill "$program" 2>/dev/null) &
watchdog=$!
status=0
wait "$program" || status=$?
kill "$watchdog" 2>/dev/null || true
grep -E "ERROR SUMMARY|definitely lost|Invalid|uninitialised" "$report" || true
echo "memcheck exit status $status"
exit "$status"
