#!/usr/bin/env bash
# Sets up, builds the game (not its tests) and starts it from its run directory.
# --web instead builds the browser build into build/web/ and serves it on
# http://localhost:8000/ (PORT=... for another port) until interrupted.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" = "--web" ]; then
  "$root/tools/setup.sh" web
  "$root/tools/build-web.sh"
  port=${PORT:-8000}
  echo "Tallowick is served on http://localhost:$port/ (Ctrl+C stops it)"
  cd "$root/build/web"
  exec python3 -m http.server "$port" --bind 127.0.0.1
fi
"$root/tools/setup.sh" game
cd "$root/build/run"
exec ./tallowick
