#!/usr/bin/env bash
# Starts phrase under a virtual X server and a window manager (Openbox), as
# on a desktop, types a short sentence into it, shows its summary, and saves
# a screenshot of its window as a PNG.
# Usage: scripts/screenshot.sh [BUILD_DIR] [OUTPUT.png]
# With QT_SCALE_FACTOR set (2 for a 200 % screen) the shot is in device pixels.
set -euo pipefail
build=${1:-build}
out=${2:-docs/screenshot.png}
here=$(cd "$(dirname "$0")/.." && pwd)
bin="$here/$build/phrase"
[ -x "$bin" ] || { echo "screenshot: $bin not built" >&2; exit 1; }
mkdir -p "$(dirname "$out")"

inner=$(mktemp)
trap 'rm -f "$inner"' EXIT
cat >"$inner" <<'INNER'
set -euo pipefail
bin=$1; out=$2; here=$3
openbox --sm-disable & wm=$!
sleep 1  # managing the screen before the window maps
"$bin" & pid=$!
trap 'kill $pid $wm 2>/dev/null || true' EXIT
. "$here/tests/harness/drive-window.sh"
find_main_window screenshot
xdotool windowactivate --sync "$win" 2>/dev/null || true
# Surface point (x, y) in window coordinates: below the menu bar, in device pixels.
scale=${QT_SCALE_FACTOR:-1}
at() { awk -v x="$1" -v y="$2" -v m="$menubar" -v s="$scale" 'BEGIN { printf "%d %d", x * s, (y + m) * s }'; }
drag() {  # button, from x y, to x y
  xdotool mousemove --window "$win" $(at "$2" "$3") mousedown "$1"; sleep 0.1
  xdotool mousemove --window "$win" $(at $(( ($2 + $4) / 2 )) $(( ($3 + $5) / 2 ))); sleep 0.1
  xdotool mousemove --window "$win" $(at "$4" "$5"); sleep 0.1
  xdotool mouseup "$1"; sleep 0.3
}
menubar=${MENUBAR:-20}
# Each new word starts where the last text ended; spread them out by dragging.
word ctrl+g "le chat"           # a groupe nominal and its noun, at the top left
drag 1 1 1 60 80                # moved by its border
word ctrl+v "dort"
word ctrl+a "paisiblement"
word ctrl+e "sur"
word ctrl+j "noir"
drag 1 198 92 150 180
drag 1 180 92 250 220
drag 1 140 92 300 150
drag 1 105 92 260 90
drag 3 260 90 80 92             # a dotted connector from the verb to the noun
xdotool mousemove --window "$win" $(at 40 400) click 1; sleep 0.3   # the summary
import -window "$win" "$out"
INNER
screen=$(awk -v s="${QT_SCALE_FACTOR:-1}" 'BEGIN { printf "%dx%d", 1024 * s, 768 * s }')
xvfb-run -a -s "-screen 0 ${screen}x24" bash "$inner" "$bin" "$out" "$here"
echo "saved $out"
