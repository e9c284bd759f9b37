#!/usr/bin/env bash
# A quick check of the browser build in headless chromium: builds build/web/, serves it,
# and has the page replay every shipped demo, whose results in the console must be its
# .summary, with no error in the console. Prints one line per demo; status 1 on a
# difference. The thorough browser tests are tests/web/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/build-web.sh" > /dev/null
work=$(mktemp -d)
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$root/build/web" > "$work/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 100); do
  curl -s -o /dev/null "http://127.0.0.1:$port/" && break
  sleep 0.1
done

status=0
for demo in "$root"/demos/*.demo; do
  name=$(basename "$demo")
  expected="${demo%.demo}.summary"
  log="$work/$name.log"
  chromium --headless=new --no-sandbox --enable-logging=stderr --v=0 \
    --user-data-dir="$work/profile-$name" --window-size=1024,768 \
    "http://127.0.0.1:$port/index.html?play=demos/$name&fast" > "$log" 2>&1 &
  browser=$!
  # The summary is printed once the demo has played; a generous wait for a slow machine.
  lines=$(wc -l < "$expected")
  for _ in $(seq 1200); do
    [ "$(grep -c 'INFO:CONSOLE' "$log" || true)" -ge "$lines" ] && break
    sleep 0.1
  done
  kill "$browser" 2>/dev/null || true
  wait "$browser" 2>/dev/null || true
  # What the game printed on its standard output: the page's console.log.
  sed -n 's/^.*INFO:CONSOLE:[0-9]*\] "\(.*\)", source: .*$/\1/p' "$log" > "$work/$name.out"
  if ! diff -u "$expected" "$work/$name.out" > "$work/$name.diff"; then
    echo "FAIL $name:"
    cat "$work/$name.diff"
    status=1
  elif grep -q "ERROR:CONSOLE\|WARNING:CONSOLE\|Uncaught" "$log"; then
    echo "FAIL $name: an error or a warning in the console"
    grep "ERROR:CONSOLE\|WARNING:CONSOLE\|Uncaught" "$log"
    status=1
  else
    echo "ok   $name"
  fi
done
exit "$status"
