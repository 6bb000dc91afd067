#!/usr/bin/env bash
# Makes the whole-window guard's references, tests/window_digests.txt: the
# digests of the pictures tests/test_window_guard.cpp takes, as the program
# drew them at commit 513bb59, before its keyboard ways in. A picture that
# tests/window_changes.txt names comes instead from the commit given there,
# which changed it on purpose for the reason given there.
#
# Each commit is checked out in a temporary worktree, the guard copied in and
# built against that commit's own libraries in a temporary build folder, and
# run offscreen at pixel ratios 1 and 2. Nothing of the current tree but the
# guard's source is used.
#
# Usage: scripts/window-references.sh     (from anywhere in the repository)
set -euo pipefail

base=513bb59
ratios=(1 2)
root=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
changes=$root/tests/window_changes.txt
out=$root/tests/window_digests.txt
tmp=$(mktemp -d)
trees=()

cleanup() {
  for tree in "${trees[@]}"; do git -C "$root" worktree remove --force "$tree" || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT

# The guard's "ratio picture digest" lines at a commit, into a file.
digests_at() {
  local commit=$1 file=$2
  local src=$tmp/src-$commit build=$tmp/build-$commit
  git -C "$root" worktree add --quiet --detach "$src" "$commit"
  trees+=("$src")
  cp "$root/tests/test_window_guard.cpp" "$src/tests/"
  # A commit from before the guard lacks its build rule.
  grep -q 'test_window_guard' "$src/tests/CMakeLists.txt" ||
    echo 'phrase_test(test_window_guard phrase_ui)' >>"$src/tests/CMakeLists.txt"
  local log=$tmp/build-$commit.log
  if ! { cmake -S "$src" -B "$build" -G Ninja -DPHRASE_BENCHMARKS=OFF &&
         cmake --build "$build" --target test_window_guard; } >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "window-references: the guard does not build against $commit" >&2
    exit 1
  fi
  : >"$file"
  for ratio in "${ratios[@]}"; do
    QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=$ratio PHRASE_WINDOW_DIGESTS_OUT=$file \
      "$build/tests/test_window_guard" >/dev/null
  done
}

digests_at "$base" "$tmp/base.txt"
cp "$tmp/base.txt" "$tmp/merged.txt"

# "picture commit reason": that picture, at every ratio, from that commit.
if [ -f "$changes" ]; then
  while read -r picture commit reason; do
    case $picture in '' | '#'*) continue ;; esac
    [ -f "$tmp/$commit.txt" ] || digests_at "$commit" "$tmp/$commit.txt"
    awk -v p="$picture" 'NR == FNR { if ($2 == p) new[$1 " " $2] = $3; next }
                         ($1 " " $2) in new { $3 = new[$1 " " $2] } { print }' \
      "$tmp/$commit.txt" "$tmp/merged.txt" >"$tmp/next.txt"
    mv "$tmp/next.txt" "$tmp/merged.txt"
  done <"$changes"
fi

{
  echo "# The whole-window guard's references (tests/test_window_guard.cpp): SHA-256"
  echo "# of each picture, as the program drew it at $base, or at the commit"
  echo "# tests/window_changes.txt gives. Made by scripts/window-references.sh; not"
  echo "# edited by hand."
  echo "# ratio picture digest"
  cat "$tmp/merged.txt"
} >"$out"
echo "wrote $out ($(grep -vc '^#' "$out") pictures)"
