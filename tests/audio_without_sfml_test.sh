#!/usr/bin/env bash
# The engine's sound, but for its native back end, builds where there is no SFML (the
# browser): no source of engine/audio other than SfmlAudio.cpp, and no header a game
# includes for its sound, reaches an SFML header, however indirectly.
# Usage: audio_without_sfml_test.sh SOURCE_DIR
set -euo pipefail
source=$(cd "$1" && pwd)

includes=()
for part in "$source"/engine/*/; do
  includes+=(-I "$part")
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
for file in "$source"/engine/audio/*.cpp "$source"/engine/audio/{Sound,Music,Mixer}.h; do
  [ "$(basename "$file")" != SfmlAudio.cpp ] || continue
  if ! echo "#include \"$file\"" | g++ -std=c++17 -Wall -Wextra -Werror -fsyntax-only -MD \
    -MF "$scratch/deps" -MT source "${includes[@]}" -x c++ -; then
    echo "FAIL: $file does not compile" >&2
    failed=1
  elif dependencies=$(cat "$scratch/deps") && grep -q '/SFML/' <<<"$dependencies"; then
    echo "FAIL: $file reaches SFML:" >&2
    tr ' ' '\n' <<<"$dependencies" | grep '/SFML/' | head -3 >&2
    failed=1
  fi
done
[ "$failed" -eq 0 ] || exit 1
grep -q '#include <SFML/' "$source/engine/audio/SfmlAudio.cpp" ||
  { echo "FAIL: the native back end is no longer SfmlAudio.cpp" >&2; exit 1; }
echo "audio without SFML test passed"
