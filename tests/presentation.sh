#!/usr/bin/env bash
# The presentation at the board as a window manager and a compositor carry
# it out: the real program, driven by real keys, on a 1920 x 1080 board and
# a 1024 x 768 projector with Openbox, then under mutter (Wayland). F11 must
# give a full-screen window whose drawing is the surface enlarged (no colour
# the program does not draw, no smoothing), and F11 again (or Escape) the
# window at its place and size, pixel for pixel.
# Usage: tests/presentation.sh PHRASE SOURCE_DIR [OUTPUT_DIR]
# The screenshots are left in OUTPUT_DIR (default ./presentation).
set -euo pipefail

bin=$1
here=$2
out=$(mkdir -p "${3:-presentation}" && cd "${3:-presentation}" && pwd)

fail() {
  echo "presentation: $*" >&2
  exit 1
}

keys() { xdotool key --delay 60 "$@"; sleep 0.4; }

# Waits until the window's state has (or has not) full screen.
await_state() {  # "full" or "normal"
  for _ in $(seq 50); do
    local state
    state=$(xprop -id "$win" _NET_WM_STATE)
    if [ "$1" = full ] && [[ $state == *FULLSCREEN* ]]; then sleep 0.8; return; fi
    if [ "$1" = normal ] && [[ $state != *FULLSCREEN* ]]; then sleep 0.8; return; fi
    sleep 0.2
  done
  fail "the window never went $1 ($state)"
}

geometry() { xwininfo -id "$win" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } /Width/ { w = $NF } /Height/ { h = $NF } END { print w "x" h "+" x "+" y }'; }

# The colours of a picture, one a line.
colours() { convert "$1" -unique-colors txt:- | awk 'NR > 1 { print $3 }' | sort -u; }

# The box around what is neither paper nor the form's pale yellow: w h x y.
ink() { convert "$1" -fill white -opaque '#FFFFE1' -bordercolor white -border 1 -trim -format '%w %h %X %Y\n' info:; }

# The first row under the menu bar: the surface's paper or the form's yellow.
below_menu_bar() {
  convert "$1" -crop 1x300+5+0 +repage txt:- | awk -F'[,:]' '!found && /#FFFFFF|#FFFFE1/ { print $2; found = 1 }'
}

x11() {  # screen size, least enlargement (whole times 10)
  openbox --sm-disable & wm=$!
  sleep 1
  QT_QPA_PLATFORM=xcb "$bin" & pid=$!
  trap 'kill $pid $wm 2>/dev/null || true' EXIT
  . "$here/tests/harness/drive-window.sh"
  find_main_window presentation
  xdotool windowactivate --sync "$win" 2>/dev/null || true
  word ctrl+d Les
  word ctrl+n chats
  word ctrl+v dorment
  sleep 0.5
  local tag=x11-$1 place
  place=$(geometry)
  import -window "$win" "$out/$tag-window.png"

  keys F11
  await_state full
  [ "$(geometry)" = "$1+0+0" ] || fail "$tag: full screen is $(geometry)"
  import -window root "$out/$tag-presented.png"
  # Below the menu bar and above the summary, the drawing: only the colours
  # of the window's surface, and larger by the factor asked.
  local height=${1#*x}
  convert "$out/$tag-presented.png" -crop "${1%x*}x$((height * 7 / 10))+0+$(below_menu_bar "$out/$tag-presented.png")" \
    +repage "$out/$tag-drawing.png"
  convert "$out/$tag-window.png" -crop "473x353+0+$(below_menu_bar "$out/$tag-window.png")" +repage "$out/$tag-surface.png"
  local extra
  extra=$(comm -23 <(colours "$out/$tag-drawing.png") <(colours "$out/$tag-surface.png") | grep -vx '#FFFFE1' || true)
  [ -z "$extra" ] || fail "$tag: colours the window does not draw: $(echo $extra)"
  local w0 w1
  read -r w0 _ < <(ink "$out/$tag-surface.png")
  read -r w1 _ < <(ink "$out/$tag-drawing.png")
  [ $((w1 * 10)) -ge $((w0 * $2)) ] || fail "$tag: the drawing is $w1 pixels wide, $w0 in the window"

  keys F11
  await_state normal
  [ "$(geometry)" = "$place" ] || fail "$tag: back at $(geometry), not $place"
  import -window "$win" "$out/$tag-back.png"
  [ "$(compare -metric AE "$out/$tag-window.png" "$out/$tag-back.png" null: 2>&1)" = 0 ] ||
    fail "$tag: the window came back changed (see $out)"

  # Escape leaves too.
  keys F11
  await_state full
  keys Escape
  await_state normal
  [ "$(geometry)" = "$place" ] || fail "$tag: back at $(geometry) after Escape"
  echo "presentation: $tag: drawing $w0 -> $w1 pixels wide, the window back as it was"
}

# Under mutter: the protocol tells the full screen asked for and given.
wayland() {
  WAYLAND_DEBUG=client "$bin" 2>"$out/wayland-protocol.log" & pid=$!
  trap 'kill $pid 2>/dev/null || true' EXIT
  for _ in $(seq 200); do
    grep -q 'wl_keyboard@[0-9]*\.enter(' "$out/wayland-protocol.log" && break
    sleep 0.1
  done
  grep -q 'wl_keyboard@[0-9]*\.enter(' "$out/wayland-protocol.log" || fail "the window never took the keyboard"
  sleep 0.5
  keys ctrl+n; xdotool type --delay 40 chats; keys Return
  keys F11
  sleep 1
  grep -q 'xdg_toplevel@[0-9]*\.set_fullscreen(' "$out/wayland-protocol.log" || fail "wayland: no full screen asked for"
  grep -q 'xdg_toplevel@[0-9]*\.configure(1280, 1024' "$out/wayland-protocol.log" || fail "wayland: not given the screen"
  import -window root "$out/wayland-presented.png"
  keys F11
  sleep 1
  grep -q 'xdg_toplevel@[0-9]*\.unset_fullscreen(' "$out/wayland-protocol.log" || fail "wayland: full screen never left"
  kill -0 "$pid" || fail "wayland: the program ended"
  echo "presentation: wayland: full screen asked for, given and left"
}

case "${4:-}" in
  --x11) x11 "$5" "$6" ;;
  --wayland) wayland ;;
  *)
    self=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
    "$here/tests/harness/with-xvfb.sh" 1920x1080 bash "$self" "$bin" "$here" "$out" --x11 1920x1080 25
    "$here/tests/harness/with-xvfb.sh" 1024x768 bash "$self" "$bin" "$here" "$out" --x11 1024x768 20
    "$here/tests/harness/with-mutter.sh" bash "$self" "$bin" "$here" "$out" --wayland
    ;;
esac
