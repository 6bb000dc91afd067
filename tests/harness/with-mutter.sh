#!/usr/bin/env bash
# Runs a command as a GNOME user meets the program: in a Wayland session of
# GNOME's compositor, mutter, nested in a virtual X server of its own (see
# nested-session.sh).
# Usage: tests/harness/with-mutter.sh COMMAND [ARGS...]
# The command runs with QT_QPA_PLATFORM=wayland, WAYLAND_DISPLAY set to the
# session, DISPLAY to the X server under it and PHRASE_COMPOSITOR=mutter.
set -euo pipefail
. "$(dirname "$0")/nested-session.sh"

MUTTER_DEBUG_DUMMY_MODE_SPECS=1280x1024 \
  mutter --wayland --nested --no-x11 --wayland-display=phrase-wayland >"$runtime/mutter.log" 2>&1 &
pids+=($!)
await "mutter session" test -S "$runtime/phrase-wayland"

PHRASE_COMPOSITOR=mutter run_in_session phrase-wayland "$runtime/mutter.log" "$@"
