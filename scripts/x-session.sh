#!/usr/bin/env bash
# A private X server (Xvfb) with a small window manager (openbox) for the tests that drive the
# main window with a real pointer and keyboard. `start DIR` starts both, keeping their logs and
# process numbers in DIR, and prints the shell variable the tests read (eval it):
# KELVO_TEST_DISPLAY, the server's display. When they cannot start it says why on stderr, prints
# nothing and exits 1. `stop DIR` ends them.
set -uo pipefail

action=${1:-}
dir=${2:-}
if [ -z "$action" ] || [ -z "$dir" ]; then
  echo "usage: $0 start|stop DIR" >&2
  exit 2
fi
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)

stop() {
  for name in openbox xvfb; do
    if [ -f "$dir/$name.pid" ]; then
      kill "$(cat "$dir/$name.pid")" 2>/dev/null || true
      rm -f "$dir/$name.pid"
    fi
  done
}

if [ "$action" = stop ]; then
  stop
  exit 0
fi

why() {
  echo "x session: $*; the window tests will skip" >&2
  stop
  exit 1
}
command -v Xvfb >/dev/null 2>&1 || why "Xvfb (Debian package xvfb) is not installed"
command -v openbox >/dev/null 2>&1 || why "openbox (Debian package openbox) is not installed"
stop

# The server picks a free display number itself and writes it to the descriptor given.
exec 3> "$dir/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp +extension XTEST >"$dir/xvfb.log" 2>&1 &
echo $! > "$dir/xvfb.pid"
exec 3>&-
number=""
for _ in $(seq 1 100); do
  number=$(tr -d '[:space:]' < "$dir/display")
  [ -n "$number" ] && break
  kill -0 "$(cat "$dir/xvfb.pid")" 2>/dev/null || why "Xvfb ended at start: $(tail -n 3 "$dir/xvfb.log")"
  sleep 0.1
done
[ -n "$number" ] || why "Xvfb gave no display number"

DISPLAY=":$number" openbox --sm-disable >"$dir/openbox.log" 2>&1 &
echo $! > "$dir/openbox.pid"
# The window tests wait for their window to be managed; the manager only has to be running.
kill -0 "$(cat "$dir/openbox.pid")" 2>/dev/null || why "openbox ended at start: $(tail -n 3 "$dir/openbox.log")"
echo "export KELVO_TEST_DISPLAY=:$number"
