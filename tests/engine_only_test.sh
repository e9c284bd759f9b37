#!/usr/bin/env bash
# The engine configures, builds and installs where the game cannot: here the font the
# game needs is missing (TALLOWICK_FONT_SOURCE names no file), so the configure warns
# and leaves the game, its tests and benchmarks out, and the engine alone installs.
# Usage: engine_only_test.sh SOURCE_DIR
set -euo pipefail
source=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake -S "$source" -B "$scratch/build" -G Ninja -DTALLOWICK_FONT_SOURCE="$scratch/no-font.otf" \
  >"$scratch/configure.log" 2>&1 || { cat "$scratch/configure.log"; fail "the configure stopped"; }
grep -q "Inconsolata not found: building the engine only" "$scratch/configure.log" ||
  { cat "$scratch/configure.log"; fail "no warning about the missing font"; }

targets=$(cmake --build "$scratch/build" --target help)
grep -q '^tallowick_engine:' <<<"$targets" || fail "no engine target"
for game_target in tallowick tallowick_game stage_assets whole_game_test frame_bench; do
  ! grep -q "^$game_target:" <<<"$targets" || fail "$game_target is configured without the font"
done

cmake --build "$scratch/build" --parallel 4 >"$scratch/build.log" 2>&1 ||
  { tail -30 "$scratch/build.log"; fail "the engine does not build on its own"; }
cmake --install "$scratch/build" --prefix "$scratch/prefix" >"$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log"; fail "the engine does not install on its own"; }
for path in include/tallowick/GameManager.h lib/x86_64-linux-gnu/libtallowick.a \
  lib/x86_64-linux-gnu/cmake/Tallowick/TallowickConfig.cmake lib/x86_64-linux-gnu/pkgconfig/tallowick.pc; do
  [ -f "$scratch/prefix/$path" ] || fail "$path is not installed"
done
[ ! -e "$scratch/prefix/games/tallowick" ] || fail "the game is installed without its font"
echo "engine-only test passed"
