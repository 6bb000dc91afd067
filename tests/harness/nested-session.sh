# Sourced by the scripts that run a command in a nested Wayland session
# (with-mutter.sh, with-weston.sh): a virtual X server of its own (the
# compositor's window is on it, and input by xdotool on it reaches the
# compositor, which passes it on), with its own D-Bus session and runtime
# folder. The X server picks a free display itself; only the processes
# started here are ended. Sets DISPLAY, XDG_RUNTIME_DIR and
# DBUS_SESSION_BUS_ADDRESS; the caller starts its compositor, adding its id
# to pids, then calls run_in_session.
session=$(basename "$0" .sh)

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
  echo "$session: no $what" >&2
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

# Runs the command on the session's Wayland display; prints the
# compositor's log if it fails.
run_in_session() {  # wayland-display, compositor's log, command...
  local display=$1 log=$2 status=0
  shift 2
  QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=$display "$@" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "$session: the compositor's log:" >&2
    tail -n 20 "$log" >&2
  fi
  return "$status"
}
