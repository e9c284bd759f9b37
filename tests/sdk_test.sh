#!/usr/bin/env bash
# Installs the build into a scratch prefix and builds the example game against it the
# two ways a game developer would, with find_package and with pkg-config, then plays a
# scripted game in each build without a display. No installed header may include SFML
# (or X11, FreeType) or name an SFML type, and each must compile on its own with only
# the installed ones, free of warnings under a game developer's strict flags.
# Usage: sdk_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix"
example="$source/examples/snake"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log"; fail "cmake --install"; }

headers=("$prefix"/include/tallowick/*.h "$prefix"/include/tallowick/testing/*.h)
[ -f "${headers[0]}" ] || fail "no headers in $prefix/include/tallowick"
[ -f "$prefix/include/tallowick/testing/TestDriver.h" ] || fail "no test driver installed"
for header in "${headers[@]}"; do
  name=${header#"$prefix/include/tallowick/"}
  if grep -nE '#include *[<"](SFML|X11|ft2build|freetype)' "$header"; then
    fail "$name brings SFML, X11 or FreeType into a game"
  fi
  if grep -n 'sf::' "$header"; then
    fail "$name names SFML's types to a game"
  fi
  echo "#include <tallowick/$name>" |
    g++ -std=c++17 -Wall -Wextra -Wpedantic -Wshadow -Werror -fsyntax-only -I "$prefix/include" -x c++ - ||
    fail "$name does not compile on its own against the installed headers, warning-free"
done
for private in AudioBackend.h AudioFile.h CharacterBatch.h DisplayWindow.h FontFile.h AudioDevice.h Terminal.h \
  SpriteFile.h WindowInputSource.h; do
  [ ! -e "$prefix/include/tallowick/$private" ] || fail "the engine's own $private is installed"
done

# Two games: each eats the bite straight ahead, the first then turns up into the wall
# and the second turns round into its own body; then Escape on the end screen.
cat >"$scratch/game.demo" <<'DEMO'
tallowick-demo 1
# Game 1: the first bite, then up into the wall.
2 key pressed space
3 key released space
40 key pressed up-arrow
41 key released up-arrow
# Game 2, from the end screen through the title: the first bite, then up, left and
# down into its own body.
100 key pressed space
101 key released space
110 key pressed space
111 key released space
133 key pressed up-arrow
134 key released up-arrow
136 key pressed left-arrow
137 key released left-arrow
139 key pressed down-arrow
140 key released down-arrow
200 key pressed escape
201 key released escape
210 end
DEMO
expected="game over: 1 points, ran into the wall
game over: 1 points, ran into its body"
# play PROGRAM LOG_FOLDER [HOME]: the program finds its data from another working
# directory, and writes its log in its data folder.
play() {
  local program=$1 logs=$2
  local played
  rm -f "$logs/snake.log"
  played=$(cd "$scratch" && env -u DISPLAY HOME="${3:-$HOME}" ALSOFT_DRIVERS=null timeout 60 \
    "$program" --play "$scratch/game.demo" --headless --fast) ||
    fail "$program exited with $?"
  [ "$played" = "$expected" ] || fail "$program played '$played'"
  # The game names its own log.
  [ -f "$logs/snake.log" ] && [ ! -e "$logs/tallowick.log" ] || fail "$program did not write $logs/snake.log"
  [ "$(grep -c 'game over: ' "$logs/snake.log")" = 2 ] || fail "snake.log: $(cat "$logs/snake.log")"
  echo "$program:" $played
}

cmake -S "$example" -B "$scratch/with-cmake" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
  >"$scratch/cmake.log" 2>&1 || { cat "$scratch/cmake.log"; fail "configuring the example"; }
cmake --build "$scratch/with-cmake" >>"$scratch/cmake.log" 2>&1 ||
  { cat "$scratch/cmake.log"; fail "building the example with find_package"; }
play "$scratch/with-cmake/run/snake" "$scratch/with-cmake/run"
(cd "$scratch/with-cmake" && env -u DISPLAY ALSOFT_DRIVERS=null ctest --output-on-failure) >>"$scratch/cmake.log" 2>&1 ||
  { cat "$scratch/cmake.log"; fail "the snake example's tests"; }

# The runner's standard options and exit statuses.
snake="$scratch/with-cmake/run/snake"
"$snake" --help | head -1 | grep -qx 'Usage: snake \[--directory DIR\]' || fail "snake --help: $("$snake" --help)"
[ "$("$snake" --version)" = "snake 0" ] || fail "snake --version: $("$snake" --version)"
status=0
"$snake" --fast 2>"$scratch/usage.txt" || status=$?
[ $status = 2 ] && grep -q "^snake: --fast and --headless need --play$" "$scratch/usage.txt" ||
  fail "snake --fast exited with $status: $(cat "$scratch/usage.txt")"
status=0
env -u DISPLAY "$snake" --play "$scratch/game.demo" --headless --directory "$scratch/none" >"$scratch/out.txt" || status=$?
[ $status = 255 ] && grep -q "cannot change to $scratch/none" "$scratch/out.txt" ||
  fail "snake --directory none exited with $status: $(cat "$scratch/out.txt")"

# The third example, with its rules tests on the installed test driver.
bricks="$source/examples/bricks"
cmake -S "$bricks" -B "$scratch/bricks" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
  >"$scratch/bricks.log" 2>&1 && cmake --build "$scratch/bricks" >>"$scratch/bricks.log" 2>&1 ||
  { cat "$scratch/bricks.log"; fail "building the bricks example"; }
[ -x "$scratch/bricks/bricks_test" ] || fail "the bricks example built no tests (GoogleTest not found?)"
(cd "$scratch/bricks" && env -u DISPLAY ALSOFT_DRIVERS=null ctest --output-on-failure) >>"$scratch/bricks.log" 2>&1 ||
  { cat "$scratch/bricks.log"; fail "the bricks example's tests"; }
printf 'tallowick-demo 1\n2 key pressed space\n3 key released space\n5 key pressed left-arrow\n300 key released left-arrow\n320 end\n' \
  >"$scratch/bricks.demo"
(cd / && env -u DISPLAY ALSOFT_DRIVERS=null timeout 60 "$scratch/bricks/run/bricks" --play "$scratch/bricks.demo" --headless --fast) ||
  fail "bricks --play exited with $?"
grep -q "bricks.log" <(ls "$scratch/bricks/run") || fail "bricks wrote no bricks.log beside itself"
echo "bricks: its tests pass and a demo plays"

# Installed as the crate game is: the launcher plays on the user's state folder, the
# program by itself on the installed data.
cmake --install "$scratch/with-cmake" --prefix "$scratch/game" >>"$scratch/cmake.log" 2>&1 ||
  { cat "$scratch/cmake.log"; fail "installing the example"; }
[ -x "$scratch/game/games/snake" ] && [ -f "$scratch/game/share/snake/sprites/head-spr.txt" ] &&
  [ -f "$scratch/game/share/snake/sounds/bite.wav" ] && [ -e "$scratch/game/share/snake/tw-font.ttf" ] ||
  fail "the example's install: $(cd "$scratch/game" && find . | sort)"
play "$scratch/game/games/snake" "$scratch/home/.local/state/snake" "$scratch/home"
play "$scratch/game/lib/snake/snake" "$scratch/game/share/snake"

# pkg-config, plain and with --static: the library is static, so either way its SFML,
# X11, FreeType and terminfo come with it.
sources=()
for file in "$example"/*.cpp; do
  [ "$(basename "$file")" = make_bite.cpp ] || sources+=("$file")
done
g++ -std=c++17 -o "$scratch/make_bite" "$example/make_bite.cpp"
for static in "" --static; do
  run="$scratch/with-pkg-config${static}/run"
  mkdir -p "$run/sprites" "$run/sounds"
  flags=$(PKG_CONFIG_PATH="$prefix/lib/x86_64-linux-gnu/pkgconfig" pkg-config --cflags --libs $static tallowick) ||
    fail "pkg-config does not know tallowick"
  # shellcheck disable=SC2086 # the flags are words
  g++ -std=c++17 -Wall -Wextra -Werror -o "$run/snake" "${sources[@]}" $flags ||
    fail "building the example with pkg-config --cflags --libs $static"
  "$scratch/make_bite" "$run/sounds/bite.wav"
  cp "$example"/sprites/*-spr.txt "$run/sprites/"
  cp /usr/share/fonts/truetype/inconsolata/Inconsolata.otf "$run/tw-font.ttf"
  play "$run/snake" "$run"
done
echo "sdk test passed"
