#!/usr/bin/env bash
# Builds the browser build into build/web/ (index.html, tallowick.js, tallowick.wasm,
# tallowick.data and the sounds' synthesizer): the one entry for it. Needs what "tools/setup.sh web" installs.
# Any static web server serves the folder as it is.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Debian's Emscripten runs its tools under the system node, with Debian's node modules.
export NODE_PATH=/usr/share/nodejs
if [ ! -f "$root/build/web-build/build.ninja" ]; then
  emcmake cmake -S "$root" -B "$root/build/web-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTALLOWICK_WEB_DIR="$root/build/web"
fi
cmake --build "$root/build/web-build" --parallel
