#!/usr/bin/env bash
# Renders a compressed manual page as lintian does and fails on any message
# from man or groff, on a NAME line that makes no whatis entry, or when a
# shortcut of the "Nouveau" menu is missing from the page.
# Usage: tests/manpage.sh PAGE.1.gz MENU_SOURCE
set -euo pipefail
page=$1 menu=$2
fail() { echo "manpage: $page: $*" >&2; exit 1; }

render() { LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$@" "$page"; }
messages=$(render -Tutf8 -Z 2>&1 >/dev/null) || fail "man failed: $messages"
[ -z "$messages" ] || fail "$messages"
lexgrog "$page" >/dev/null || fail "no whatis entry: $(lexgrog "$page")"

text=$(render 2>/dev/null)
for key in $(sed -n 's/^ *{"Nx.*Qt::Key_\([A-Z]\),.*/Ctrl+\1/p' "$menu"); do
  grep -q "$key\b" <<<"$text" || fail "$key is not on the page"
done
echo "manpage: $page renders cleanly"
