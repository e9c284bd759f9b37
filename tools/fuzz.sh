#!/usr/bin/env bash
# Fuzzes every reader of outside files at once, each for the given number of seconds
# (default 600): the sprite reader, sounds and music with and without a sound device,
# the font, the demo reader and the best score's. Builds the libFuzzer targets with clang
# into build-fuzz/ first.
# Inputs that break a reader are kept in build-fuzz/crashes/<run>/; copy each into
# fuzz/regressions/<reader>/ once fixed, and the regression test replays it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
build="$root/build-fuzz"
"$root/tools/setup.sh" fuzz

if [ ! -f "$build/build.ninja" ]; then
  CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTALLOWICK_FUZZ=ON -DTALLOWICK_TESTS=OFF -DTALLOWICK_BENCH=OFF
fi
cmake --build "$build" --target sprite_fuzz sound_fuzz music_fuzz font_fuzz demo_fuzz best_score_fuzz stage_assets

. "$root/tools/xvfb.sh"
start_xvfb

. "$root/tools/sanitizers.sh"

# run name, target, sound backend, seed folders...
runs=(
  "sprite sprite null $root/fuzz/corpus/sprite $root/sprites"
  "sound sound null $root/fuzz/corpus/wav $root/fuzz/regressions/sound"
  "sound-silent sound no-such-backend $root/fuzz/corpus/wav $root/fuzz/regressions/sound"
  "music music null $root/fuzz/corpus/wav $root/fuzz/regressions/music"
  "music-silent music no-such-backend $root/fuzz/corpus/wav $root/fuzz/regressions/music"
  "font font null $build/run/tw-font.ttf $root/fuzz/regressions/font"
  "demo demo null $root/fuzz/demo-corpus"
  "best-score best_score null $root/fuzz/best-score-corpus"
)
pids=()
for run in "${runs[@]}"; do
  read -r name target backend seeds <<<"$run"
  corpus="$build/corpus/$name"
  crashes="$build/crashes/$name"
  mkdir -p "$corpus" "$crashes" "$build/seeds/$name"
  for seed in $seeds; do
    cp -r "$seed" "$build/seeds/$name/"
  done
  # Keeps going after a crash, so one run finds every kind of fault it can.
  (cd "$crashes" && ALSOFT_DRIVERS="$backend" \
    "$build/fuzz/${target}_fuzz" -fork=1 -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1 \
    -max_total_time="$seconds" -artifact_prefix="$crashes/" "$corpus" "$build/seeds/$name" \
    >"$build/$name.log" 2>&1) &
  pids+=($!)
done
for pid in "${pids[@]}"; do
  wait "$pid" || true
done

printf '%-14s %12s %8s\n' run executions crashes
for run in "${runs[@]}"; do
  read -r name _ <<<"$run"
  executions=$(grep -oE '^#[0-9]+' "$build/$name.log" | tail -1 | tr -d '#')
  crashes=$(find "$build/crashes/$name" -type f | wc -l)
  printf '%-14s %12s %8s\n' "$name" "${executions:-0}" "$crashes"
done
