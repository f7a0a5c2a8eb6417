#!/usr/bin/env bash
# The main command: installs what is missing, builds the release configuration and runs the
# main sample scenario (the macro dialog beside the drawing), whose transcript and snapshots land in build/release/out/.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-packages.sh"
build="$here/build/release"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORKAN_TESTS=OFF -DVORKAN_BENCH=ON
cmake --build "$build" -j "$(nproc)"
scenario="$(realpath "${1:-$here/samples/scenarios/macro.vks}")"
mkdir -p "$build/out"
if [ ! -f "$scenario" ]; then
  echo "no scenario file $scenario" >&2
  exit 2
fi
(cd "$build/out" && "$build/bin/vorkan-host" "$scenario")
