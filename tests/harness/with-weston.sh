#!/usr/bin/env bash
# Runs a command in a Wayland session of the reference compositor, weston
# (its desktop shell, drawn without a GPU), nested in a virtual X server of
# its own (see nested-session.sh). Its on-screen keyboard is left out: it
# would cover the screen whenever a text field takes the keyboard.
# Usage: tests/harness/with-weston.sh COMMAND [ARGS...]
# The command runs with QT_QPA_PLATFORM=wayland, WAYLAND_DISPLAY set to the
# session, DISPLAY to the X server under it and PHRASE_COMPOSITOR=weston.
set -euo pipefail
. "$(dirname "$0")/nested-session.sh"

printf '[input-method]\npath=\n' >"$runtime/weston.ini"
weston --config="$runtime/weston.ini" --backend=x11-backend.so --use-pixman \
  --width=1280 --height=1024 --socket=phrase-wayland >"$runtime/weston.log" 2>&1 &
pids+=($!)
await "weston session" test -S "$runtime/phrase-wayland"

PHRASE_COMPOSITOR=weston run_in_session phrase-wayland "$runtime/weston.log" "$@"
