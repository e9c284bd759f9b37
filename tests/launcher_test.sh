#!/usr/bin/env bash
# The launcher, installed from the build into a scratch prefix and run as players run it
# (no X display: replays, headless): where it keeps the game's log, the state folders it
# refuses, and that whatever signal ends it, nothing of the game runs on and its
# scratch folder goes.
# Usage: launcher_test.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)

# The processes this test started that are still running: those with the scratch folder
# in their command line.
left_running() {
  pgrep -f -- "$scratch/" || true
}

cleanup() {
  for pid in $(left_running); do
    kill -KILL "$pid" 2>/dev/null || true
  done
  rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 143' HUP INT TERM

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Polls for up to 60 s for the command to succeed.
wait_for() {
  for _ in $(seq 1200); do
    if "$@"; then
      return 0
    fi
    sleep 0.05
  done
  return 1
}

cmake --install "$build" --prefix "$scratch/usr" --component game >"$scratch/install.log" ||
  { cat "$scratch/install.log"; fail "cmake --install"; }
launcher=$scratch/usr/games/tallowick
demo=$scratch/usr/share/tallowick/demos/lost-at-once.demo
expected=$(cat "$(dirname "$0")/../demos/lost-at-once.summary")
export ALSOFT_DRIVERS=null
unset DISPLAY XDG_STATE_HOME HOME
mkdir "$scratch/tmp" "$scratch/cwd"
export TMPDIR=$scratch/tmp

# Plays the short demo through the launcher from $scratch/cwd with the environment given
# (NAME=VALUE words), and checks the game played it; what the launcher said is in
# $scratch/said.
play() {
  local played
  played=$(cd "$scratch/cwd" && env "$@" "$launcher" --play "$demo" --headless --fast 2>"$scratch/said" |
    sed '/^WARNING/d') || fail "$* ended with $?: $(cat "$scratch/said")"
  [ "$played" = "$expected" ] || fail "$* played '$played'"
}

# A state folder that someone else can change, given by XDG_STATE_HOME: the launcher says
# so, and the game runs without a log there; a log planted as a link to another file
# leaves that file as it was.
refused() {
  local state=$1
  mkdir -p "$state/tallowick"
  echo "a file of root's" >"$scratch/victim"
  ln -s "$scratch/victim" "$state/tallowick/tallowick.log"
  play XDG_STATE_HOME="$state" HOME="$scratch/home"
  grep -qF "tallowick: $state/tallowick is not a folder of your own; the game runs without a log." \
    "$scratch/said" || fail "$state was not refused: $(cat "$scratch/said")"
  [ "$(cat "$scratch/victim")" = "a file of root's" ] || fail "the file behind the planted log changed"
}

# Where the log goes.
play HOME="$scratch/home"
[ -f "$scratch/home/.local/state/tallowick/tallowick.log" ] || fail "no log under HOME"
play XDG_STATE_HOME="$scratch/state" HOME="$scratch/home"
[ -f "$scratch/state/tallowick/tallowick.log" ] || fail "no log under XDG_STATE_HOME"
# A relative XDG_STATE_HOME counts for nothing: HOME's folder is used.
rm -rf "${scratch:?}/home"
play XDG_STATE_HOME=state HOME="$scratch/home"
[ -f "$scratch/home/.local/state/tallowick/tallowick.log" ] || fail "a relative XDG_STATE_HOME was used"
[ ! -e "$scratch/cwd/state" ] || fail "a relative XDG_STATE_HOME made a folder"
# A folder the state folder links to is used where it is, when it is the user's.
mkdir -p "$scratch/linked/elsewhere"
ln -s elsewhere "$scratch/linked/tallowick"
play XDG_STATE_HOME="$scratch/linked"
[ -f "$scratch/linked/elsewhere/tallowick.log" ] || fail "no log in the linked state folder"
# A sticky folder that all can write to, as /tmp, keeps each user's folder their own.
mkdir -m 1777 "$scratch/sticky"
play XDG_STATE_HOME="$scratch/sticky"
[ -f "$scratch/sticky/tallowick/tallowick.log" ] || fail "no log under a sticky shared folder"

# No HOME, and no absolute XDG_STATE_HOME: no folder is made anywhere, not even at the
# root of the filesystem when run as root.
at_root=/.local/state/tallowick
for state_home in "" state; do
  root_had_one=$([ -e $at_root ] && echo yes || echo no)
  play ${state_home:+XDG_STATE_HOME=$state_home}
  if [ "$root_had_one" = no ] && [ -e $at_root ]; then
    rm -rf $at_root
    fail "a state folder was made at the root of the filesystem"
  fi
  [ ! -e "$scratch/cwd/state" ] || fail "a relative XDG_STATE_HOME made a folder"
  grep -qF "tallowick: neither XDG_STATE_HOME nor HOME is set; the game runs without a log." \
    "$scratch/said" || fail "no warning without a HOME: $(cat "$scratch/said")"
done

# A state folder others can write to, and (as root) one that another user owns, as when
# root keeps a user's XDG_STATE_HOME.
mkdir -m 0777 "$scratch/shared"
refused "$scratch/shared"
mkdir -p "$scratch/open/below"
chmod 0777 "$scratch/open"
refused "$scratch/open/below"
if [ "$(id -u)" = 0 ]; then
  mkdir -p "$scratch/users"
  chown nobody "$scratch/users"
  refused "$scratch/users"
fi

# Without a state folder (HOME is a file) the game plays from a scratch folder under
# TMPDIR. A signal to the launcher ends the game, and the folder goes, a SIGKILL too. The
# launcher is started with every signal at its default, as from a terminal (a script's
# background job ignores SIGINT and SIGQUIT).
touch "$scratch/not-a-folder"
printf 'tallowick-demo 1\n100000 end\n' >"$scratch/long.demo"
game_started() {
  pgrep -f -- "--directory $TMPDIR/" >/dev/null
}
all_gone() {
  [ -z "$(left_running)" ] && [ -z "$(ls -A "$TMPDIR")" ]
}
ulimit -c 0
for signal in HUP INT QUIT TERM KILL; do
  env --default-signal HOME="$scratch/not-a-folder" "$launcher" --play "$scratch/long.demo" --headless >/dev/null 2>&1 &
  launched=$!
  wait_for game_started || fail "the game did not start"
  kill -s "$signal" "$launched"
  wait_for all_gone ||
    fail "SIG$signal left running: $(left_running | xargs -r ps -o pid,args -p) and in $TMPDIR: $(ls -A "$TMPDIR")"
  status=0
  wait "$launched" || status=$?
  [ "$status" = $((128 + $(kill -l "$signal"))) ] || fail "SIG$signal: the launcher ended with $status"
  echo "SIG$signal: the game ended with the launcher and left nothing"
done
echo "launcher test passed"
