#!/usr/bin/env bash
# Runs a command on a virtual X server of its own. The server picks a free
# display itself (Xvfb -displayfd), so runs started side by side never take
# the same one, as two `xvfb-run -a` started together could.
# Usage: tests/harness/with-xvfb.sh WIDTHxHEIGHT COMMAND [ARG...]
set -euo pipefail
size=$1
shift
runtime=$(mktemp -d)
xvfb=
finish() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  rm -rf "$runtime"
}
trap finish EXIT
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$runtime/display" 2>"$runtime/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$runtime/display" ] && break
  sleep 0.1
done
[ -s "$runtime/display" ] || { echo "with-xvfb: no X server" >&2; cat "$runtime/xvfb.log" >&2; exit 1; }
DISPLAY=":$(head -n1 "$runtime/display")" "$@"
