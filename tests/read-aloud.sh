#!/usr/bin/env bash
# The real screen reader's view: phrase run with the AT-SPI bus, two words
# typed, the keys back on the first word; the tree read through pyatspi
# must show the surface as a list of its words, the current one focused.
# The words are typed with xdotool at a fixed pace, which a loaded machine
# can outrun: up to three tries.
# Usage: tests/read-aloud.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
check() {
  local tree=$1
  for line in 'list "Schéma de la phrase"' \
              'list item "groupe nominal chat" (groupe nominal)' \
              'list item "chat" (nom, genre inconnu, singulier) [195,128 24x16] focusable,focused,showing' \
              'list item "dort" (verbe, mode inconnu, temps inconnu)'; do
    grep -qF -- "$line" <<<"$tree" || { echo "read-aloud: missing: $line"; return 1; }
  done
  if grep -q '"Label0"' <<<"$tree"; then echo "read-aloud: the measuring label is exposed"; return 1; fi
}
for try in 1 2 3; do
  tree=$("$1/scripts/read-aloud.sh" "$2" 2>&1)
  if check "$tree"; then
    echo "read-aloud: the surface reads as a list of its words"
    exit 0
  fi
  echo "read-aloud: try $try read:"
  echo "$tree"
done
exit 1
