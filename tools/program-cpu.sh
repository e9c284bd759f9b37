#!/bin/bash
# Whole-process CPU per frame of the real program on two CPUs (taskset -c 0,1,
# LP_NUM_THREADS=2, silent audio), under an Xvfb of its own:
#   the shipped prize demo played with a window at the game's own pace, and
#   the start screen left alone for 20 s.
# Start-up and shut-down are taken off: the demo's CPU less that of a one-frame demo,
# the start screen's read from /proc between 2 s and 22 s after the start.
# tools/program-cpu.sh [build directory, build by default] [runs, 3 by default]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$(realpath "${1:-build}")
runs=${2:-3}
. tools/xvfb.sh
start_xvfb
export LP_NUM_THREADS=2 ALSOFT_DRIVERS=null
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"; kill "$xvfb_pid" 2>/dev/null || true' EXIT
printf 'tallowick-demo 1\n1 end\n' >"$scratch/one-frame.demo"
frames=$(awk '$2 == "end" { print $1 }' demos/prize-cool.demo)

# CPU seconds (user + system, all threads) of a finished command.
cpu_of() {
  /usr/bin/time -f '%U %S' -o "$scratch/time" "$@" >/dev/null 2>&1
  awk '{ printf "%.3f", $1 + $2 }' "$scratch/time"
}
# CPU seconds so far of a running process, from /proc (clock ticks).
ticks_of() {
  awk -v hz="$(getconf CLK_TCK)" '{ printf "%.3f", ($14 + $15) / hz }' "/proc/$1/stat"
}

cd "$build/run"
for run in $(seq "$runs"); do
  start=$(cpu_of taskset -c 0,1 ./tallowick --play "$scratch/one-frame.demo")
  demo=$(cpu_of taskset -c 0,1 ./tallowick --play "$root/demos/prize-cool.demo")
  taskset -c 0,1 ./tallowick >/dev/null 2>&1 &
  pid=$!
  sleep 2
  first=$(ticks_of "$pid")
  sleep 20
  last=$(ticks_of "$pid")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  awk -v d="$demo" -v s="$start" -v f="$frames" -v a="$first" -v b="$last" -v r="$run" 'BEGIN {
    printf "run %d: prize demo %.2f ms/frame (%d frames, start-up %.2f s taken off), start screen %.2f ms/frame\n",
      r, (d - s) * 1000 / f, f, s, (b - a) * 1000 / (20000 / 33) }'
done
