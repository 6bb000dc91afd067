#!/usr/bin/env bash
# Installs what is missing, builds phrase and runs every test twice: in the
# normal build, then in a build with AddressSanitizer and
# UndefinedBehaviorSanitizer, so memory faults fail too. Headless.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

echo "== build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPHRASE_SANITIZE=ON -DPHRASE_BENCHMARKS=OFF

# The tests wait on X servers, compositors and Orca more than they compute:
# the sanitizer build goes on meanwhile at the lowest priority, its output
# kept in its folder and shown if it fails.
echo "== tests (the sanitizer build going on meanwhile)"
nice -n 19 ninja -C build-asan >build-asan/build.log 2>&1 &
asan_build=$!
trap 'kill "$asan_build" 2>/dev/null || true' EXIT
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
if ! wait "$asan_build"; then
  cat build-asan/build.log
  exit 1
fi
trap - EXIT
tail -n 1 build-asan/build.log
# The presentation's run under window managers checks what they do with
# the window; its code runs under the sanitizers in test_presentation.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -E '^presentation$'
