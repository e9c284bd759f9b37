#!/usr/bin/env bash
# A newcomer's first command: play.sh in a fresh copy of the tree builds the game and its
# run directory, and none of the tests or benchmarks, before the game starts; Escape on
# the start screen then ends it with status 0.
# Usage: play_test.sh SOURCE_DIR
set -euo pipefail
source=$(cd "$1" && pwd)
scratch=$(mktemp -d)
tree="$scratch/tree"
game=""

fail() {
  echo "FAIL: $*" >&2
  tail -30 "$scratch/play.log" >&2 || true
  exit 1
}

mkdir "$tree"
tar -C "$source" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$tree" -xf -

# An X server of the test's own, so the game's window and keys meet no other test's.
. "$source/tools/xvfb.sh"
start_xvfb
trap 'kill "$xvfb_pid" 2>/dev/null || true; [ -z "$game" ] || kill "$game" 2>/dev/null || true; rm -rf "$scratch"' EXIT

ALSOFT_DRIVERS=null "$tree/play.sh" >"$scratch/play.log" 2>&1 &
game=$!
window=""
while [ -z "$window" ]; do
  kill -0 "$game" 2>/dev/null || fail "play.sh ended before the game's window showed"
  window=$(xdotool search --onlyvisible --pid "$game" 2>/dev/null | head -1) || true
  sleep 0.2
done

built=$(find "$tree/build/tests" "$tree/build/bench" -maxdepth 1 -type f -executable 2>/dev/null)
[ -z "$built" ] || fail "built before the game started: $(basename -a $built | tr '\n' ' ')"
for asset in tallowick tw-font.ttf sprites/game-start-spr.txt sounds/menu-music.wav; do
  [ -f "$tree/build/run/$asset" ] || fail "the run directory has no $asset"
done

xdotool windowfocus --sync "$window" key Escape
status=0
wait "$game" || status=$?
game=""
[ "$status" = 0 ] || fail "the game ended with status $status"
echo "play test passed"
