#!/usr/bin/env bash
# Builds the Debian package into a temporary folder and inspects it without
# installing it: lintian finds nothing, its control fields, its files' owner
# and modes, that no build path is left in it, that every file sits where the
# desktop entry and the metainfo say, and that the packaged program links and
# runs.
# Usage: tests/package.sh BUILD_DIR APP_ID VERSION
set -euo pipefail
build=$1 id=$2 version=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "package: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1 \
  || { cat "$tmp/cpack.log" >&2; fail "cpack failed"; }
deb="$tmp/out/phrase_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $(basename "$deb") in: $(ls "$tmp/out")"

# Debian's own check, with every tag it knows shown: nothing may come out.
lintian_options=(--pedantic --display-info --fail-on error,warning,info,pedantic)
[ "$(id -u)" -ne 0 ] || lintian_options+=(--allow-root)
tags=$(lintian "${lintian_options[@]}" "$deb" 2>&1) && [ -z "$tags" ] || fail "lintian:
$tags"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = phrase ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Section)" = education ] || fail "Section: $(field Section)"
depends=$(field Depends)
for p in libqt6core6 libqt6gui6 libqt6widgets6 fonts-wine qt6-translations-l10n; do
  [[ ", $depends," =~ ,\ $p[\ ,] ]] || fail "Depends lacks $p: $depends"
done
[[ $(field Description) == *française* ]] || fail "no French description"

# Owned by root, folders 0755, files 0644 but the program 0755, whatever the
# umask of the build.
odd=$(dpkg-deb -c "$deb" | awk '$2 != "root/root" ||
  ($1 != "drwxr-xr-x" && $1 != "-rw-r--r--" && !($1 == "-rwxr-xr-x" && $6 == "./usr/bin/phrase"))')
[ -z "$odd" ] || fail "odd owner or mode:
$odd"

root="$tmp/root"
dpkg-deb -x "$deb" "$root"
source=$(cd "$(dirname "$0")/.." && pwd)
for dir in "$source" "$(cd "$build" && pwd)"; do
  leaked=$(grep -rlF "$dir" "$root" || true)
  [ -z "$leaked" ] || fail "$dir is written in: $leaked"
done
has() { [ -f "$root/$1" ] || fail "missing /$1"; }
desktop=usr/share/applications/$id.desktop
metainfo=usr/share/metainfo/$id.metainfo.xml
has "$desktop"
has "$metainfo"
has usr/share/doc/phrase/copyright
appstreamcli validate-tree --no-net "$root" >"$tmp/validate.log" 2>&1 \
  || { cat "$tmp/validate.log" >&2; fail "the installed tree does not validate"; }
grep -q "<id>$id</id>" "$root/$metainfo" || fail "metainfo id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$root/$metainfo" \
  || fail "metainfo does not launch $id.desktop"
grep -q "<release version=\"$version\"" "$root/$metainfo" || fail "metainfo has no release $version"
# A key of the entry's main group (its actions come after it).
entry() { sed -n "/^\[Desktop Entry\]/,/^\[/ s/^$1=//p" "$root/$desktop"; }
exe=usr/bin/$(entry Exec)
[ -x "$root/$exe" ] || fail "Exec=$(entry Exec) is not /$exe"
# Its actions start the same program.
while read -r action; do
  [ "${action%% *}" = "$(entry Exec)" ] || fail "an action runs $action"
done < <(sed -n '/^\[Desktop Action/,$ s/^Exec=//p' "$root/$desktop")
icon=$(entry Icon)
has "usr/share/icons/hicolor/scalable/apps/$icon.svg"
for size in 48 128; do
  png=usr/share/icons/hicolor/${size}x$size/apps/$icon.png
  has "$png"
  # The PNG header holds the width and height as 32-bit big-endian numbers.
  read -r w h < <(od -An -tu1 -j16 -N8 "$root/$png" | awk '{print $3*256+$4, $7*256+$8}')
  [ "$w $h" = "$size $size" ] || fail "$png is $w x $h"
done

missing=$(ldd "$root/$exe" | grep 'not found' || true)
[ -z "$missing" ] || fail "libraries not found: $missing"

QT_QPA_PLATFORM=offscreen "$root/$exe" & pid=$!
sleep 3
kill -0 "$pid" 2>/dev/null || { wait "$pid" || true; fail "the program stopped by itself"; }
kill "$pid"
wait "$pid" 2>/dev/null || true
echo "package: $(basename "$deb") is sound"
