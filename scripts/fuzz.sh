#!/usr/bin/env bash
# Long fuzzing runs (not part of CI): builds every fuzz target with clang in build/fuzz and runs
# each on a scratch corpus of its own, started from its seed folder, under nice, a few at a time.
#   bash scripts/fuzz.sh [SECONDS] [PARALLEL] [TARGET...]
# SECONDS per target (default 1800), PARALLEL runs at once (default 4), all targets unless named.
# Each run keeps working past a crash, a timeout or running out of memory; what it finds lands in
# $FUZZ_WORK/<target>/artifacts/ (default FUZZ_WORK=/tmp/vorkan-fuzz), new inputs in .../corpus/.
# The entries write their files below $FUZZ_TMP/<target>/ (default: the run's folder); a memory
# file system there (FUZZ_TMP=/dev/shm/vorkan-fuzz) spares the disk the many small saves.
# Copy the inputs worth keeping into the seed folder, where the replay tests hold them fixed.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-1800}
parallel=${2:-4}
shift $(( $# > 2 ? 2 : $# ))
export FUZZ_WORK=${FUZZ_WORK:-/tmp/vorkan-fuzz}
build="$here/build/fuzz"

CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DVORKAN_FUZZ=ON -DVORKAN_TESTS=OFF >/dev/null
# A target is named after its file; its seeds are fuzz_corpus/<name without _fuzz>/ beside it.
declare -A seeds
while IFS= read -r f; do
    name=$(basename "$f" .cpp)
    seeds[$name]="$(dirname "$f")/fuzz_corpus/${name%_fuzz}"
done < <(find "$here/platform" "$here/core" "$here/module" "$here/host" -name '*_fuzz.cpp' | sort)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=($(printf '%s\n' "${!seeds[@]}" | sort))
cmake --build "$build" -j 8 --target "${targets[@]}"

run() {
    local name=$1 seedDir=$2 dir="$FUZZ_WORK/$1" tmp="${FUZZ_TMP:-$FUZZ_WORK}/$1/tmp"
    mkdir -p "$dir/corpus" "$dir/artifacts" "$tmp"
    # The entries write their files below TMPDIR only.
    TMPDIR="$tmp" nice -n 19 "$build/bin/$name" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 \
        -ignore_ooms=1 -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$dir/artifacts/" "$dir/corpus" "$seedDir" >"$dir/log" 2>&1 || true
}
export -f run
export build seconds
for t in "${targets[@]}"; do printf '%s\n%s\n' "$t" "${seeds[$t]}"; done |
    xargs -d '\n' -n 2 -P "$parallel" bash -c 'run "$0" "$1"'

# Per target: executions, coverage and features of the last status line, and what was found.
printf '%-28s %12s %8s %8s %s\n' target executions cov ft findings
for t in "${targets[@]}"; do
    last=$(grep -a -E '^#[0-9]+: cov: ' "$FUZZ_WORK/$t/log" | tail -1 || true)
    found=$(find "$FUZZ_WORK/$t/artifacts" -type f | wc -l)
    read -r execs cov ft <<<"$(sed -E 's/^#([0-9]+): cov: ([0-9]+) ft: ([0-9]+).*/\1 \2 \3/' <<<"$last")"
    printf '%-28s %12s %8s %8s %s\n' "$t" "${execs:--}" "${cov:--}" "${ft:--}" "$found"
done
