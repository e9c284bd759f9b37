#!/usr/bin/env bash
# Installs what the build, the game and the tests need (Debian 12), then configures
# and builds into build/. Quick and without changes when everything is in place.
# "fuzz" and "memcheck" as arguments add what tools/fuzz.sh and tools/memcheck.sh need;
# "game" builds only the game and its run directory, not the tests and benchmarks;
# "web" only installs what the browser build (tools/build-web.sh) needs, and builds nothing.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"

packages=(
  cmake ninja-build g++ pkg-config
  libsfml-dev libx11-dev libgl-dev libfreetype-dev fonts-inconsolata
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool openbox imagemagick tmux libncurses-dev
  libpulse0
  dpkg-dev lintian doxygen libjs-jquery
  appstream desktop-file-utils
  chromium
)
# Node and npm drive the browser tests; a newer node from elsewhere serves as well.
if ! command -v npm >/dev/null; then
  packages+=(nodejs npm)
fi
targets=()
native=yes
browser_tests=yes
for extra in "$@"; do
  case "$extra" in
    fuzz) packages+=(clang libclang-rt-14-dev) ;;
    memcheck) packages+=(valgrind) ;;
    game) targets=(--target tallowick stage_assets); browser_tests=no ;;
    web) packages=(cmake ninja-build emscripten nodejs node-acorn fonts-inconsolata python3)
      native=no; browser_tests=no ;;
    *) echo "setup.sh: unknown extra '$extra'" >&2; exit 2 ;;
  esac
done

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The browser tests' puppeteer-core, as pinned by its lock file, which drives the
# system's chromium (it downloads no browser). Once installed, nothing is fetched again.
web_tests="$root/tests/web"
if [ "$browser_tests" = yes ] &&
  ! cmp -s "$web_tests/package-lock.json" "$web_tests/node_modules/.installed-lock.json"; then
  (cd "$web_tests" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  cp "$web_tests/package-lock.json" "$web_tests/node_modules/.installed-lock.json"
fi

if [ "$native" = no ]; then
  exit 0
fi
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --parallel "${targets[@]}"
