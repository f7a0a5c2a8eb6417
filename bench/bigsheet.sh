#!/usr/bin/env bash
# The whole-process figure of a large sheet: `vorkan-host calc` on ROWS rows (default 100,000)
# of four columns (a value, =A1*2+1, a running total =B2+C1, a ten-row window =SUM(A1:A10)),
# run RUNS times (default 7); prints each run and the medians of wall time, CPU time (user +
# system) and peak resident memory. Needs the release build (bash scripts/main.sh) and GNU time
# (Debian package "time").
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
rows=${1:-100000}
runs=${2:-7}
host="$here/build/release/bin/vorkan-host"
[ -x "$host" ] || { echo "no $host: run bash scripts/main.sh first" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
awk -v rows="$rows" 'BEGIN {
  for (r = 1; r <= rows; ++r)
    printf "%s,=A%d*2+1,%s,=SUM(A%d:A%d)\n", r * 0.5 + 1, r, (r == 1 ? "=B1" : sprintf("=B%d+C%d", r, r - 1)), r, r + 9
}' > "$work/sheet.csv"
echo "sheet: $rows rows, $(wc -c < "$work/sheet.csv") bytes"
"$host" calc "$work/sheet.csv" > /dev/null  # the file and the program into the page cache
for ((i = 0; i < runs; ++i)); do
  /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$host" calc "$work/sheet.csv" > /dev/null
  read -r wall user sys rss < "$work/time"
  cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.2f", u + s }')
  echo "run $((i + 1)): $wall s wall, $cpu s CPU, $((rss / 1024)) MB peak"
  echo "$wall $cpu $rss" >> "$work/all"
done
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
echo "median: $(cut -d' ' -f1 < "$work/all" | median) s wall, $(cut -d' ' -f2 < "$work/all" | median) s CPU," \
     "$(( $(cut -d' ' -f3 < "$work/all" | median | cut -d. -f1) / 1024 )) MB peak"
