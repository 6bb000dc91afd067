#!/usr/bin/env bash
# Runs a command with Orca listening, as a blind user of phrase hears it: a
# virtual X server with Openbox, a D-Bus session with the accessibility bus,
# speech-dispatcher writing each utterance into a file instead of a sound
# card, and Orca in French with "speak object position" on. Everything lives
# in a temporary folder of its own (home, settings, locale, logs), so nothing
# of the user's own Orca is read or touched.
#
# The command finds ORCA_LOG (Orca's debug log: its "SPEECH OUTPUT:" lines
# are what Orca said) and SPEECH_LOG (what reached speech-dispatcher).
# Usage: tests/harness/with-orca.sh COMMAND [ARG...]
# PHRASE_ORCA_DISPLAY=:140 picks the X display; by default Xvfb finds a free one.
# PHRASE_ORCA_KEEP=1 keeps the temporary folder and prints where it is.
# PHRASE_ORCA_SETTINGS=default leaves "speak object position" off, as Orca
# has it at its first start.
set -euo pipefail

work=$(mktemp -d "${TMPDIR:-/tmp}/phrase-orca.XXXXXX")
export ORCA_BESIDE="$(cd "$(dirname "$0")" && pwd)/orca-beside.py"
pids=()
finish() {
  local status=$?
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  if [ "${PHRASE_ORCA_KEEP:-0}" = 1 ]; then echo "with-orca: kept $work" >&2; else rm -rf "$work"; fi
  exit "$status"
}
trap finish EXIT

# The French locale, built once into PHRASE_ORCA_LOCALES (or this run's
# folder) when the system has none: Orca speaks the locale's language.
if ! locale -a 2>/dev/null | grep -qix 'fr_FR.utf-\?8'; then
  locales=${PHRASE_ORCA_LOCALES:-$work/locale}
  if [ ! -f "$locales/fr_FR.UTF-8/LC_CTYPE" ]; then
    # Built aside, then moved in whole: another run may be building it too.
    mkdir -p "$locales"
    localedef -i fr_FR -f UTF-8 "$work/fr_FR.UTF-8" >/dev/null 2>&1 || true
    mv -T "$work/fr_FR.UTF-8" "$locales/fr_FR.UTF-8" 2>/dev/null || true
    [ -f "$locales/fr_FR.UTF-8/LC_CTYPE" ] || { echo "with-orca: cannot build the fr_FR.UTF-8 locale" >&2; exit 1; }
  fi
  export LOCPATH="$locales"
fi
# Set for the programs started below; this shell keeps its own.
french=(LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8 LANGUAGE=fr)

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
  XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The X server.
if [ -n "${PHRASE_ORCA_DISPLAY:-}" ]; then
  Xvfb "$PHRASE_ORCA_DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  display=$PHRASE_ORCA_DISPLAY
  for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
else
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  exec 3>&-
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  display=":$(head -n1 "$work/display")"
fi
xdpyinfo -display "$display" >/dev/null 2>&1 || { echo "with-orca: no X server" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=$display

# speech-dispatcher's only voice prints the text; no audio device at all.
speechd="$XDG_CONFIG_HOME/speech-dispatcher"
mkdir -p "$speechd/modules" "$work/speechd-log"
export SPEECH_LOG="$work/speech.txt"
: >"$SPEECH_LOG"
cat >"$speechd/modules/capture.conf" <<EOF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >>$SPEECH_LOG"
GenericLanguage "fr" "fr" "utf-8"
AddVoice "fr" "MALE1" "fr"
EOF
cat >"$speechd/speechd.conf" <<EOF
LogLevel 3
LogDir "$work/speechd-log"
AudioOutputMethod "alsa"
AudioALSADevice "null"
DefaultLanguage "fr"
AddModule "capture" "sd_generic" "$speechd/modules/capture.conf"
DefaultModule capture
EOF

# Orca's settings as it writes them at its first start, with "speak object
# position" on; its debug log written line by line.
orcadir="$work/orca"
export ORCA_LOG="$work/orca.debug"
# Orca's modules reach for the accessibility bus as they load: a D-Bus
# session of its own (dbus-x11's autolaunch may be missing).
dbus-run-session -- /usr/bin/python3 - "$orcadir" "${PHRASE_ORCA_SETTINGS:-}" <<'EOF'
import json, os, sys
from orca import settings_manager
manager = settings_manager.getManager()
manager.activate(prefsDir=sys.argv[1])
path = os.path.join(sys.argv[1], "user-settings.conf")
with open(path) as f:
    prefs = json.load(f)
if sys.argv[2] != "default":
    prefs["general"]["enablePositionSpeaking"] = True
prefs["general"]["enableBraille"] = False  # no braille display here
with open(path, "w") as f:
    json.dump(prefs, f, indent=4)
EOF
cat >"$orcadir/orca-customizations.py" <<'EOF'
import orca.debug
if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
EOF

inner=$(cat <<'EOF'
set -euo pipefail
pids=()
trap 'for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done; wait 2>/dev/null || true' EXIT
work=$1; shift
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
speech-dispatcher -s -t 0 -C "$XDG_CONFIG_HOME/speech-dispatcher" -P "$work/speechd.pid" >"$work/speechd.out" 2>&1 &
pids+=($!)
/usr/bin/python3 "$ORCA_BESIDE" -u "$work/orca" --debug-file="$ORCA_LOG" >"$work/orca.out" 2>&1 &
pids+=($!)
for _ in $(seq 300); do
  grep -q "SPEECH OUTPUT: 'Lecteur d.écran activé" "$ORCA_LOG" 2>/dev/null && break
  sleep 0.1
done
grep -q "SPEECH OUTPUT: 'Lecteur d.écran activé" "$ORCA_LOG" 2>/dev/null || {
  echo "with-orca: Orca did not start" >&2; tail -n 20 "$work/orca.out" "$ORCA_LOG" >&2 || true; exit 1; }
"$@"
EOF
)
env "${french[@]}" dbus-run-session -- bash -c "$inner" with-orca "$work" "$@"
