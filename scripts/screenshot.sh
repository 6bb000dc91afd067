#!/usr/bin/env bash
# Starts phrase under a virtual X server, types a short sentence into it,
# shows its summary, and saves a screenshot of its window as a PNG.
# Usage: scripts/screenshot.sh [BUILD_DIR] [OUTPUT.png]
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
bin=$1; out=$2
"$bin" & pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  win=$(xdotool search --name '^Form1$' 2>/dev/null | head -n1) && [ -n "$win" ] && break
  sleep 0.2
done
[ -n "${win:-}" ] || { echo "screenshot: the window did not appear" >&2; exit 1; }
sleep 0.5
xdotool windowfocus --sync "$win" 2>/dev/null || true
word() {  # shortcut, text
  xdotool key --window "$win" "$1"; sleep 0.2
  xdotool type --delay 40 "$2"; sleep 0.1
  xdotool key Return; sleep 0.2
}
word ctrl+d "le"
word ctrl+n "chat"
word ctrl+v "dort"
word ctrl+a "paisiblement"
eval "$(xdotool getwindowgeometry --shell "$win")"
# Click the summary frame under the drawing (client y 360 + menu bar).
xdotool mousemove --window "$win" 40 400 click 1; sleep 0.3
import -window "$win" "$out"
INNER
xvfb-run -a -s "-screen 0 1024x768x24" bash "$inner" "$bin" "$out"
echo "saved $out"
