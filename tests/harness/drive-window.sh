# Sourced by the scripts that drive phrase on a virtual X server: finding its
# main window, and typing a word into it as a user does.

# Sets win to the main window once it appears; $1 names the caller in errors.
find_main_window() {
  for _ in $(seq 50); do
    win=$(xdotool search --name '^Form1$' 2>/dev/null | head -n1) && [ -n "$win" ] && break
    sleep 0.2
  done
  [ -n "${win:-}" ] || { echo "$1: the window did not appear" >&2; exit 1; }
  sleep 0.5
}

word() {  # shortcut, text
  xdotool key --window "$win" "$1"; sleep 0.2
  xdotool type --delay 40 "$2"; sleep 0.1
  xdotool key Return; sleep 0.2
}
