# Sourced by the scripts that need an X server of their own: start_xvfb starts an Xvfb
# on a free display, makes it DISPLAY, and kills it when the script exits. -noreset
# keeps it up between clients.
start_xvfb() {
  local number_file
  number_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
  for _ in $(seq 100); do
    [ -s "$number_file" ] && break
    sleep 0.1
  done
  export DISPLAY=":$(head -1 "$number_file")"
  rm -f "$number_file"
}
