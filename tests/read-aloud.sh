#!/usr/bin/env bash
# The real screen reader's view: phrase run with the AT-SPI bus, two words
# typed, the keys back on the first word; the tree read through pyatspi
# must show the surface as a list of its words, the current one focused.
# Usage: tests/read-aloud.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
tree=$("$1/scripts/read-aloud.sh" "$2" 2>/dev/null)
expect() {
  grep -qF -- "$1" <<<"$tree" || { echo "read-aloud: missing: $1"; echo "$tree"; exit 1; }
}
expect 'list "Schéma de la phrase"'
expect 'list item "chat" (groupe nominal)'
expect 'list item "chat" (nom, genre inconnu, singulier) [195,128 24x16] focusable,focused,showing'
expect 'list item "dort" (verbe, mode inconnu, temps inconnu)'
if grep -q '"Label0"' <<<"$tree"; then echo "read-aloud: the measuring label is exposed"; exit 1; fi
echo "read-aloud: the surface reads as a list of its words"
