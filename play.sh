#!/usr/bin/env bash
# Sets up, builds and starts the game from its run directory.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/tools/setup.sh"
cd "$root/build/run"
exec ./tallowick
