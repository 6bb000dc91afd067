#!/usr/bin/env bash
# Runs a command as a GNOME user meets the program: in a Wayland session of
# GNOME's compositor, mutter, nested in a virtual X server of its own (input
# by xdotool on that server reaches the compositor, which passes it on), with
# its own D-Bus session and runtime folder. The X server picks a free display
# itself; only the processes started here are ended.
# Usage: scripts/with-mutter.sh COMMAND [ARGS...]
# The command runs with QT_QPA_PLATFORM=wayland, WAYLAND_DISPLAY set to the
# session and DISPLAY to the X server under it.
set -euo pipefail

runtime=$(mktemp -d)
chmod 700 "$runtime"
pids=()
finish() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  rm -rf "$runtime"
}
trap finish EXIT

# Waits up to 20 s for a condition, naming what was awaited if it never comes.
await() {  # what, command...
  local what=$1
  shift
  for _ in $(seq 100); do
    "$@" && return 0
    sleep 0.2
  done
  echo "with-mutter: no $what" >&2
  exit 1
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$runtime/display" 2>"$runtime/xvfb.log" &
pids+=($!)
await "X server" test -s "$runtime/display"
export DISPLAY=":$(cat "$runtime/display")"

export XDG_RUNTIME_DIR=$runtime
export DBUS_SESSION_BUS_ADDRESS="unix:path=$runtime/bus"
dbus-daemon --session --address="$DBUS_SESSION_BUS_ADDRESS" --nofork --nopidfile &
pids+=($!)
await "D-Bus session" test -S "$runtime/bus"

MUTTER_DEBUG_DUMMY_MODE_SPECS=1280x1024 \
  mutter --wayland --nested --no-x11 --wayland-display=phrase-wayland >"$runtime/mutter.log" 2>&1 &
pids+=($!)
await "mutter session" test -S "$runtime/phrase-wayland"

status=0
QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=phrase-wayland "$@" || status=$?
if [ "$status" -ne 0 ]; then
  echo "with-mutter: mutter's log:" >&2
  tail -n 20 "$runtime/mutter.log" >&2
fi
exit "$status"
