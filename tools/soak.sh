#!/usr/bin/env bash
# Soak test: plays the sanitizer build of the real program for MINUTES (default 22)
# under an X server of its own with random key presses, sampling its resident memory
# once a minute. Passes when the program ends with status 0, no sanitizer report and no
# leak, and its memory has not grown after the first games. Too long for CI.
#   tools/soak.sh [minutes]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh"
"$root/tools/build-asan.sh" soak

. "$root/tools/xvfb.sh"
start_xvfb
. "$root/tools/sanitizers.sh"
export ALSOFT_DRIVERS=null
"$root/build-asan/tests/soak" "${1:-22}"
