#!/bin/sh
# Runs a command as a screen reader meets it: in a D-Bus session of its own
# with the accessibility bus started, on a virtual X server, with Qt's
# AT-SPI bridge on. Each run has its own runtime folder, where the
# accessibility bus puts its socket, so runs side by side stay apart.
set -eu
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR="$runtime"
dbus-run-session -- sh -c '
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
  exec "$0" 1280x1024 env QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@"
' "$(dirname "$0")/with-xvfb.sh" "$@"
