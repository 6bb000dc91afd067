#!/usr/bin/env bash
# The drawing and the summary leave the program as another program reads
# them: the real program, driven by real keys, first on a virtual X server
# with Openbox (read with xclip), then in a Wayland session of GNOME's
# compositor (read with wl-paste). The X11 picture must be the window's own
# pixels, and the Wayland one the same picture, byte for byte.
# Usage: tests/clipboard.sh PHRASE SOURCE_DIR [OUTPUT_DIR]
# The pictures and texts read are left in OUTPUT_DIR (default ./clipboard).
set -euo pipefail

bin=$1
here=$2
out=$(mkdir -p "${3:-clipboard}" && cd "${3:-clipboard}" && pwd)

fail() {
  echo "clipboard: $*" >&2
  exit 1
}

# Keys as a user presses them; the sentence is the same on both sessions.
keys() { xdotool key --delay 60 "$@"; sleep 0.4; }
typed() {  # shortcut, text
  keys "$1"
  xdotool type --delay 40 "$2"
  keys Return
}
sentence() {
  typed ctrl+d Les
  typed ctrl+n chats
  typed ctrl+v dorment
  # Spread out by Ctrl+Shift+arrows (10 pixels each), then a connector
  # from "Les" to "chats".
  keys Home ctrl+shift+Right ctrl+shift+Right ctrl+shift+Down ctrl+shift+Down
  keys Right ctrl+shift+Right ctrl+shift+Right ctrl+shift+Right ctrl+shift+Right \
    ctrl+shift+Down ctrl+shift+Down ctrl+shift+Down ctrl+shift+Down ctrl+shift+Down ctrl+shift+Down
  keys Right ctrl+shift+Right ctrl+shift+Right ctrl+shift+Right ctrl+shift+Right ctrl+shift+Right \
    ctrl+shift+Right ctrl+shift+Down
  keys Home space Right space
}

# An on-screen keyboard (onboard, say) types a letter the layout lacks by
# binding it to a spare keycode, and keeps it bound: `xdotool type` then
# sends that keycode. Left to itself, xdotool binds a spare keycode, presses
# it and unbinds it within milliseconds; an X client reads the new keymap
# from the server when it handles the change, and one that handles it after
# the unbind (any client under load: a plain QLineEdit lost 8 œ of 30 so)
# gets a key with no letter.
bind_spare_keycode() {  # keysym
  local spare
  spare=$(xmodmap -pke | awk '$NF == "=" { k = $2 } END { print k }')
  [ -n "$spare" ] || fail "no spare keycode to bind $1 to"
  xmodmap -e "keycode $spare = $1"
}

# Whether a list of clipboard targets offers the picture and no text.
picture_alone() {  # targets file
  grep -qx image/png "$1" || fail "no image/png among $(tr '\n' ' ' <"$1")"
  if grep -E '^(text/|UTF8_STRING$|STRING$|TEXT$|COMPOUND_TEXT$)' "$1"; then
    fail "text offered beside the picture"
  fi
}

x11() {
  openbox --sm-disable & wm=$!
  sleep 1
  QT_QPA_PLATFORM=xcb "$bin" & pid=$!
  trap 'kill $pid $wm 2>/dev/null || true' EXIT
  . "$here/tests/harness/drive-window.sh"
  find_main_window clipboard
  xdotool windowactivate --sync "$win" 2>/dev/null || true
  clip() { xclip -selection clipboard "$@"; }

  # A blank surface leaves the clipboard as it was.
  printf avant | clip -i
  keys ctrl+Insert ctrl+shift+c
  [ "$(clip -o)" = avant ] || fail "a blank surface changed the clipboard"

  sentence
  keys ctrl+Insert
  clip -t TARGETS -o >"$out/x11-targets.txt"
  picture_alone "$out/x11-targets.txt"
  clip -t image/png -o >"$out/x11.png"

  # Ctrl+Shift+C copies the same, and starts no "Comparatif".
  printf avant | clip -i
  keys ctrl+shift+c
  clip -t image/png -o >"$out/x11-shift.png"
  cmp -s "$out/x11.png" "$out/x11-shift.png" || fail "Ctrl+Shift+C copied another picture"

  # The window's own pixels, the focus now on the summary frame, so the
  # surface shows no focus rectangle: the surface lies under the menu bar,
  # down to the first row of the form's pale yellow beside it.
  keys Tab
  import -window "$win" "$out/x11-window.png"
  local menubar
  menubar=$(convert "$out/x11-window.png" -crop 1x200+600+0 +repage txt:- |
    awk -F'[,:]' '!found && /#FFFFE1/ { print $2; found = 1 }')
  [ -n "$menubar" ] || fail "the surface not found in the window"
  convert "$out/x11-window.png" -crop "473x353+0+$menubar" +repage "$out/x11-surface.png"
  # Its ink and 8 pixels around it, within the surface.
  local w h x y
  read -r w h x y < <(convert "$out/x11-surface.png" -bordercolor white -border 1 -trim \
    -format '%w %h %X %Y\n' info:)
  x=$((x - 1)) y=$((y - 1))
  local left=$((x > 8 ? x - 8 : 0)) top=$((y > 8 ? y - 8 : 0))
  local right=$((x + w + 8 < 473 ? x + w + 8 : 473)) bottom=$((y + h + 8 < 353 ? y + h + 8 : 353))
  convert "$out/x11-surface.png" -crop "$((right - left))x$((bottom - top))+$left+$top" +repage \
    "$out/x11-expected.png"
  [ "$(compare -metric AE "$out/x11.png" "$out/x11-expected.png" null: 2>&1)" = 0 ] ||
    fail "the picture is not the surface as shown (see $out)"

  # The summary, from its frame, with a word typed with œ as an on-screen
  # keyboard types it.
  keys shift+Tab
  bind_spare_keycode U0153
  typed ctrl+n "sœurs"
  keys Tab Return ctrl+Insert
  clip -t UTF8_STRING -o >"$out/x11-summary.txt"
  printf 'phrase : Les(?/s) chats(?/s) dorment(?/?) sœurs(?/s)' | cmp -s - "$out/x11-summary.txt" ||
    fail "summary copied as: $(cat "$out/x11-summary.txt")"
}

# Under mutter no window can be found by name: the program's new window
# takes the keyboard, as every compositor gives it, which the protocol
# tells the program (wl_keyboard.enter). A loaded machine may take seconds
# to get there; keys sent before it would go nowhere.
wayland() {
  WAYLAND_DEBUG=client "$bin" 2>"$out/wayland-protocol.log" & pid=$!
  trap 'kill $pid 2>/dev/null || true' EXIT
  for _ in $(seq 200); do
    grep -q 'wl_keyboard@[0-9]*\.enter(' "$out/wayland-protocol.log" && break
    sleep 0.1
  done
  grep -q 'wl_keyboard@[0-9]*\.enter(' "$out/wayland-protocol.log" || fail "the window never took the keyboard"
  sleep 0.5
  xdotool mousemove 640 512
  sentence
  keys ctrl+Insert
  timeout 20 wl-paste --list-types >"$out/wayland-targets.txt"
  picture_alone "$out/wayland-targets.txt"
  timeout 20 wl-paste -t image/png >"$out/wayland.png"
  keys Tab Return ctrl+Insert
  timeout 20 wl-paste -n -t text/plain\;charset=utf-8 >"$out/wayland-summary.txt"
  [ "$(cat "$out/wayland-summary.txt")" = 'phrase : Les(?/s) chats(?/s) dorment(?/?)' ] ||
    fail "summary copied as: $(cat "$out/wayland-summary.txt")"
}

case "${4:-}" in
  --x11) x11 ;;
  --wayland) wayland ;;
  *)
    self=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
    "$here/tests/harness/with-xvfb.sh" 1024x768 bash "$self" "$bin" "$here" "$out" --x11
    "$here/tests/harness/with-mutter.sh" bash "$self" "$bin" "$here" "$out" --wayland
    cmp -s "$out/x11.png" "$out/wayland.png" || fail "the Wayland picture differs from the X11 one"
    echo "clipboard: the same picture under X11 and Wayland, $(identify -format '%wx%h' "$out/x11.png")"
    ;;
esac
