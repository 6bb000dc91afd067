#!/usr/bin/env bash
# Makes the package twice from one build, a few seconds apart, with different
# umasks, time zones and locales, and SOURCE_DATE_EPOCH unset (the last
# commit's date stands in), and compares the two byte for byte.
# Usage: tests/reproducible.sh BUILD_DIR
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "reproducible: $*" >&2; exit 1; }

pack() {  # NAME UMASK TZ LOCALE
  (umask "$2" && env -u SOURCE_DATE_EPOCH TZ="$3" LC_ALL="$4" \
    cpack --config "$build/CPackConfig.cmake" -B "$tmp/$1") >"$tmp/$1.log" 2>&1 \
    || { cat "$tmp/$1.log" >&2; fail "cpack failed"; }
  ls "$tmp/$1"/*.deb
}
one=$(pack one 022 UTC C.UTF-8)
sleep 2
two=$(pack two 002 Pacific/Kiritimati C)

if ! cmp "$one" "$two"; then
  # Name what differs: the archive's members, the control files, the files.
  diff <(ar tv "$one") <(ar tv "$two") >&2 || true
  diff <(dpkg-deb --ctrl-tarfile "$one" | tar -tv) <(dpkg-deb --ctrl-tarfile "$two" | tar -tv) >&2 || true
  diff <(dpkg-deb -c "$one") <(dpkg-deb -c "$two") >&2 || true
  fail "two packages of the same build differ"
fi
echo "reproducible: $(basename "$one") comes out the same twice"
