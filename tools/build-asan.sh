#!/usr/bin/env bash
# Configures (once) and builds the sanitizer build, build-asan/: everything built with
# AddressSanitizer and UndefinedBehaviorSanitizer. Targets may be named; default all.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
asan="$root/build-asan"
if [ ! -f "$asan/build.ninja" ]; then
  cmake -S "$root" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTALLOWICK_SANITIZE=ON -DTALLOWICK_BENCH=OFF
fi
targets=()
for target in "$@"; do
  targets+=(--target "$target")
done
cmake --build "$asan" --parallel "${targets[@]}"
