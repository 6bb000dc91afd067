#!/usr/bin/env bash
# A magnifier following the focus: phrase run with the AT-SPI bus at a
# pixel ratio, its window moved away from its default place, two words
# typed, the keys back on the first; the first word's extents read over
# the bus must be its box's place on the X screen (magnifier.py). The
# words are typed at a fixed pace, which a loaded machine can outrun: up to
# three tries.
# Usage: tests/magnifier.sh SOURCE_DIR BUILD_DIR RATIO
set -euo pipefail
here=$1; bin=$2/phrase; ratio=$3
inner=$(mktemp)
trap 'rm -f "$inner"' EXIT
cat >"$inner" <<'INNER'
set -euo pipefail
bin=$1; here=$2; ratio=$3
QT_SCALE_FACTOR=$ratio "$bin" & pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
. "$here/tests/harness/drive-window.sh"
find_main_window magnifier
xdotool windowmove --sync "$win" 317 203
xdotool windowfocus --sync "$win" 2>/dev/null || true
word ctrl+g "chat"
word ctrl+v "dort"
xdotool key Home Right; sleep 0.3
# "chat", the first word, is drawn at (4,22), 24x16, in the window at ratio 1.
/usr/bin/python3 "$here/tests/magnifier.py" "$win" "$ratio" 4 22 24 16
INNER
for try in 1 2 3; do
  "$here/tests/harness/with-atspi.sh" bash "$inner" "$bin" "$here" "$ratio" && exit 0
  echo "magnifier: try $try failed"
done
exit 1
