#!/usr/bin/env bash
# Sets up, builds and runs every test twice: as built for play (build/), and built with
# AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/), where a use after free,
# an overflow, undefined behaviour or a leak fails the test; then one short game under
# Valgrind's memcheck. A build without the tests (build-notests/) must succeed too. The
# window tests get an X server of their own (Xvfb), so they never type into a desktop;
# the browser tests play the browser build (build/web/) in headless chromium.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/tools/setup.sh" memcheck
# The browser build, which the browser tests play in headless chromium.
"$root/tools/setup.sh" web
"$root/tools/build-web.sh"

"$root/tools/build-asan.sh"

# A packager's plain configure, without the tests, must build as well.
plain="$root/build-notests"
if [ ! -f "$plain/build.ninja" ]; then
  cmake -S "$root" -B "$plain" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALLOWICK_TESTS=OFF >/dev/null
fi
cmake --build "$plain" --parallel

. "$root/tools/xvfb.sh"
start_xvfb
# No sound card is needed: OpenAL's null device plays silently. The audio tests
# pick their own capture device.
export ALSOFT_DRIVERS=null

cd "$root/build"
ctest --output-on-failure --parallel "$(nproc)"

. "$root/tools/sanitizers.sh"
cd "$root/build-asan"
ctest --output-on-failure --parallel "$(nproc)"

# One short game of the real program under Valgrind's memcheck.
"$root/tools/memcheck.sh"
