#!/usr/bin/env bash
# Builds the Debian packages, the game's and the engine's (libtallowick-dev), checks
# their control data and contents, unpacks them into a scratch root, replays every
# shipped demo with the installed game (no X display) against its recorded summary,
# installs the game with dpkg into a second scratch root, plays and purges it there
# (nothing may be left), builds the example game against the unpacked engine, and has
# lintian look both packages over.
# Usage: package_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$(cd "$2" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack"; }
deb=$(ls "$scratch"/out/tallowick_*.deb)
dev=$(ls "$scratch"/out/libtallowick-dev_*.deb)

info=$(dpkg-deb --info "$deb")
depends=$(dpkg-deb --field "$deb" Depends)
for needed in fonts-inconsolata libsfml-graphics2.5 libsfml-audio2.5 libx11-6 libc6; do
  [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "Depends lacks $needed: $depends"
done
[ "$(dpkg-deb --field "$deb" Section)" = games ] || fail "section: $info"

contents=$(dpkg-deb --contents "$deb" | awk '{print $6, $7, $8}')
for path in ./usr/games/tallowick ./usr/lib/tallowick/tallowick ./usr/share/man/man6/tallowick.6.gz \
  ./usr/share/applications/tallowick.desktop ./usr/share/icons/hicolor/scalable/apps/tallowick.svg \
  ./usr/share/metainfo/org.example.tallowick.metainfo.xml \
  ./usr/share/tallowick/sprites/star-spr.txt ./usr/share/tallowick/sounds/game-music.wav \
  ./usr/share/doc/tallowick/copyright; do
  grep -q "^$path\b" <<<"$contents" || fail "$path is not in the package"
done
# The font is Debian's own, linked, never a copy.
grep -q '^./usr/share/tallowick/tw-font.ttf -> ../fonts/truetype/inconsolata/Inconsolata.otf$' \
  <<<"$contents" || fail "the font is not a link to fonts-inconsolata's"
[ -e /usr/share/fonts/truetype/inconsolata/Inconsolata.otf ] || fail "fonts-inconsolata has moved its font"

dev_depends=$(dpkg-deb --field "$dev" Depends)
for needed in libsfml-dev libx11-dev libfreetype-dev libncurses-dev libjs-jquery; do
  [[ ", $dev_depends," == *", $needed"[\ ,]* ]] || fail "libtallowick-dev's Depends lacks $needed: $dev_depends"
done
[ "$(dpkg-deb --field "$dev" Section)" = libdevel ] || fail "libtallowick-dev's section"
dev_contents=$(dpkg-deb --contents "$dev" | awk '{print $6, $7, $8}')
lib=./usr/lib/x86_64-linux-gnu
for path in ./usr/include/tallowick/GameManager.h $lib/libtallowick.a $lib/pkgconfig/tallowick.pc \
  $lib/cmake/Tallowick/TallowickConfig.cmake $lib/cmake/Tallowick/TallowickAssets.cmake \
  ./usr/share/doc/libtallowick-dev/html/index.html ./usr/share/doc/libtallowick-dev/copyright; do
  grep -q "^$path\b" <<<"$dev_contents" || fail "$path is not in libtallowick-dev"
done
grep -q '^./usr/share/doc/libtallowick-dev/html/jquery.js -> .*/javascript/jquery/jquery.js$' \
  <<<"$dev_contents" || fail "the API reference carries its own jQuery"
! grep -q 'CharacterBatch.h\|DisplayWindow.h' <<<"$dev_contents" || fail "libtallowick-dev ships the engine's private headers"

dpkg -x "$deb" "$scratch/root"
dpkg -x "$dev" "$scratch/root"
# Software centres read these two: neither may have an error or a warning.
appstreamcli validate --no-net --pedantic \
  "$scratch/root/usr/share/metainfo/org.example.tallowick.metainfo.xml" >"$scratch/appstream.log" 2>&1 ||
  { cat "$scratch/appstream.log"; fail "appstreamcli validate"; }
if grep -q '^[EW]: ' "$scratch/appstream.log"; then
  cat "$scratch/appstream.log"
  fail "the metainfo has warnings"
fi
desktop-file-validate "$scratch/root/usr/share/applications/tallowick.desktop" ||
  fail "desktop-file-validate"
cd "$scratch"
shopt -s nullglob
demos=("$source"/demos/*.demo)
[ ${#demos[@]} -gt 0 ] || fail "no demos in $source/demos"
for demo in "${demos[@]}"; do
  name=$(basename "$demo")
  [ -f "$scratch/root/usr/share/tallowick/demos/$name" ] || fail "$name is not in the package"
  played=$(env -u DISPLAY HOME="$scratch/home" ALSOFT_DRIVERS=null \
    "$scratch/root/usr/games/tallowick" --play "root/usr/share/tallowick/demos/$name" --headless --fast |
    sed '/^WARNING/d')
  expected=$(cat "${demo%.demo}.summary")
  [ "$played" = "$expected" ] || fail "$name played '$played', recorded '$expected'"
  echo "$name: $played"
done

# Installed with dpkg into a root of its own, played by root, purged: the log went to
# the user's state folder, and nothing is left under the root but dpkg's own records.
installed="$scratch/installed"
mkdir -p "$installed/var/lib/dpkg/info" "$installed/var/lib/dpkg/updates" \
  "$installed/var/lib/dpkg/triggers"
touch "$installed/var/lib/dpkg/status" "$installed/var/lib/dpkg/available"
dpkg_root=(dpkg --root="$installed" --force-depends --force-not-root --log=/dev/null)
"${dpkg_root[@]}" --install "$deb" >"$scratch/dpkg.log" 2>&1 || { cat "$scratch/dpkg.log"; fail "dpkg --install"; }
before=$(cd "$installed" && find . -not -path './var/lib/dpkg*' | sort)
expected=$(cat "$source/demos/lost-at-once.summary")
played=$(env -u DISPLAY -u XDG_STATE_HOME HOME="$scratch/home" ALSOFT_DRIVERS=null \
  "$installed/usr/games/tallowick" --play "$installed/usr/share/tallowick/demos/lost-at-once.demo" \
  --headless --fast | sed '/^WARNING/d')
[ "$played" = "$expected" ] || fail "installed game played '$played', recorded '$expected'"
[ -f "$scratch/home/.local/state/tallowick/tallowick.log" ] || fail "no log in the state folder"
# With XDG_STATE_HOME set, and with no HOME to make a folder in: the game still plays.
played=$(env -u DISPLAY XDG_STATE_HOME="$scratch/state" ALSOFT_DRIVERS=null \
  "$installed/usr/games/tallowick" --play "$installed/usr/share/tallowick/demos/lost-at-once.demo" \
  --headless --fast | sed '/^WARNING/d')
[ "$played" = "$expected" ] || fail "with XDG_STATE_HOME the game played '$played'"
[ -f "$scratch/state/tallowick/tallowick.log" ] || fail "no log under XDG_STATE_HOME"
touch "$scratch/not-a-folder"
played=$(env -u DISPLAY -u XDG_STATE_HOME HOME="$scratch/not-a-folder" ALSOFT_DRIVERS=null \
  "$installed/usr/games/tallowick" --play "$installed/usr/share/tallowick/demos/lost-at-once.demo" \
  --headless --fast 2>"$scratch/launcher.err" | sed '/^WARNING/d') || fail "without a HOME the launcher failed"
[ "$played" = "$expected" ] || fail "without a HOME the game played '$played'"
grep -q "the game runs without a log" "$scratch/launcher.err" || fail "no warning without a HOME"
after=$(cd "$installed" && find . -not -path './var/lib/dpkg*' | sort)
[ "$before" = "$after" ] || fail "the game wrote under the install: $(diff <(echo "$before") <(echo "$after"))"
"${dpkg_root[@]}" --purge tallowick >>"$scratch/dpkg.log" 2>&1 || { cat "$scratch/dpkg.log"; fail "dpkg --purge"; }
left=$(cd "$installed" && find . -mindepth 1 -not -path './var*' | sort)
[ -z "$left" ] || fail "left after the purge: $left"
echo "installed, played and purged: nothing left"

# The CMake package finds itself relative to where it lies, so the unpacked one serves.
cmake -S "$source/examples/snake" -B "$scratch/snake" -G Ninja -DCMAKE_PREFIX_PATH="$scratch/root/usr" \
  >"$scratch/snake.log" 2>&1 && cmake --build "$scratch/snake" >>"$scratch/snake.log" 2>&1 ||
  { cat "$scratch/snake.log"; fail "the example does not build against libtallowick-dev"; }

lintian --tag-display-limit 0 --display-info "$deb" "$dev" >"$scratch/lintian.log" 2>&1 || true
grep -v 'running with root privileges' "$scratch/lintian.log" || true
if grep -q '^[EW]: ' "$scratch/lintian.log"; then
  fail "lintian has errors or warnings"
fi
echo "package test passed: $deb $dev"
