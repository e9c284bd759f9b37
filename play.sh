#!/usr/bin/env bash
# Sets up, builds the game (not its tests) and starts it from its run directory.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/tools/setup.sh" game
cd "$root/build/run"
exec ./tallowick
