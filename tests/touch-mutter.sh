#!/usr/bin/env bash
# Runs touch-mutter.py in a session of its own: a D-Bus session with the
# accessibility bus, PipeWire (mutter's remote-desktop session wants it even
# with nothing cast) and a headless mutter with a virtual monitor. Skipped
# (77) where mutter or PipeWire is missing. Only the processes started here
# are ended.
# Usage: tests/touch-mutter.sh PHRASE SOURCE_DIR OUTPUT_DIR
set -euo pipefail
bin=$1
here=$2
out=$(mkdir -p "$3" && cd "$3" && pwd)

for tool in mutter pipewire dbus-run-session; do
  if ! command -v "$tool" >/dev/null; then
    echo "touch-mutter: skipped: $tool is not installed (Debian: mutter, pipewire)"
    exit 77
  fi
done

runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime
dbus-run-session -- bash -c '
  set -euo pipefail
  here=$1 bin=$2 out=$3
  pids=()
  finish() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
      kill "${pids[i]}" 2>/dev/null || true
      wait "${pids[i]}" 2>/dev/null || true
    done
  }
  trap finish EXIT
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
  pipewire >"$out/pipewire.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do [ -S "$XDG_RUNTIME_DIR/pipewire-0" ] && break; sleep 0.1; done
  mutter --wayland --headless --no-x11 --virtual-monitor 1280x1024 --wayland-display=phrase-touch \
    >"$out/mutter.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/phrase-touch" ] && break; sleep 0.2; done
  [ -S "$XDG_RUNTIME_DIR/phrase-touch" ] || { echo "touch-mutter: mutter did not start"; tail "$out/mutter.log"; exit 1; }
  WAYLAND_DISPLAY=phrase-touch /usr/bin/python3 "$here/tests/touch-mutter.py" "$bin" "$out"
' bash "$here" "$bin" "$out"
