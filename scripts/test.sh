#!/usr/bin/env bash
# The test command: installs what is missing, builds the sanitizer configuration and runs CTest.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-packages.sh"
# The browser tests' Node packages, exactly as the lock file pins them.
(cd "$here/host/live/browser" && npm ci --no-audit --no-fund --loglevel=error)
build="$here/build/asan"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORKAN_SANITIZE=ON \
      -DVORKAN_TESTS=ON -DVORKAN_BENCH=OFF
cmake --build "$build" -j "$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions="$here/scripts/lsan.supp":print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" -j "$(nproc)" --output-on-failure --timeout 120 "$@"
