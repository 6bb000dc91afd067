#!/usr/bin/env bash
# Starts phrase as a screen reader meets it (its own D-Bus session, the
# accessibility bus, a virtual X server), types a few words, goes back to
# the first with the keys, and prints the window's accessible tree.
# Usage: scripts/read-aloud.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
case $build in /*) bin="$build/phrase" ;; *) bin="$here/$build/phrase" ;; esac
[ -x "$bin" ] || { echo "read-aloud: $bin not built" >&2; exit 1; }

inner=$(mktemp)
trap 'rm -f "$inner"' EXIT
cat >"$inner" <<'INNER'
set -euo pipefail
bin=$1; here=$2
"$bin" & pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
. "$here/tests/harness/drive-window.sh"
find_main_window read-aloud
xdotool windowfocus --sync "$win" 2>/dev/null || true
word ctrl+g "chat"
word ctrl+v "dort"
xdotool key Home Right; sleep 0.3
/usr/bin/python3 "$here/scripts/read-aloud.py" phrase
INNER
"$here/tests/harness/with-atspi.sh" bash "$inner" "$bin" "$here"
