#!/usr/bin/env bash
# Sets up, builds and runs every test. The window tests get an X server of their
# own (Xvfb), so they never type into a desktop.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/tools/setup.sh"

display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
  display=$((display + 1))
done
Xvfb ":$display" -screen 0 1280x1024x24 -noreset -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  [ -e "/tmp/.X11-unix/X$display" ] && break
  sleep 0.1
done
export DISPLAY=":$display"
# No sound card is needed: OpenAL's null device plays silently. The audio tests
# pick their own capture device.
export ALSOFT_DRIVERS=null

cd "$root/build"
ctest --output-on-failure --parallel "$(nproc)"
