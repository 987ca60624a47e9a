#!/usr/bin/env bash
# The full calculation whose response time is 10 s against its floor (the same two curves, the
# adsorption curve with its exponential advanced by one multiply per point), in one run:
#   bench/calc.sh [REPETITIONS]
# Prints the median time of each (Google Benchmark, REPETITIONS, default 15, the three
# interleaved at random so that a change of the machine's load hits all alike) and the
# instructions of one run of each (valgrind's callgrind), each with the ratio to the floor.
set -euo pipefail
bench="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$bench/../scripts/setup.sh"
source "$bench/measure.sh"

repetitions=${1:-15}
zelt_packages+=(valgrind)
zelt_install_packages
if [ ! -f "$ZELT_BUILD/build.ninja" ]; then
    zelt_build
fi
cmake --build "$ZELT_BUILD" --target bench_calc zelt-calc-instructions >/dev/null
ZELT_MEASURE_WORK=$(mktemp -d)
work=$ZELT_MEASURE_WORK
trap 'rm -rf "$work"' EXIT

"$ZELT_BUILD/bench/bench_calc" --benchmark_filter='BM_(FullRun10s|CurveFloor10s|OnlyResponseTime)$' \
    --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true \
    2>/dev/null >"$work/time.txt"
# NAME_median  REAL us  CPU us  ITERATIONS ...: every benchmark here is in µs.
median() { awk -v n="$1_median" '$1 == n {print $2}' "$work/time.txt"; }
full=$(median BM_FullRun10s)
floor=$(median BM_CurveFloor10s)
quick=$(median BM_OnlyResponseTime)

# Instructions of one run: the difference between 101 runs and 1, over 100.
count() {
    local once many
    once=$(zelt_count "$ZELT_BUILD/bench/zelt-calc-instructions" "$1" 1)
    many=$(zelt_count "$ZELT_BUILD/bench/zelt-calc-instructions" "$1" 101)
    echo $(( (many - once) / 100 ))
}
full_ir=$(count full)
floor_ir=$(count floor)
quick_ir=$(count quick)

awk -v ft="$full" -v lt="$floor" -v qt="$quick" -v fi="$full_ir" -v li="$floor_ir" -v qi="$quick_ir" \
    -v reps="$repetitions" 'BEGIN {
    printf "%-36s %12s %8s %14s %8s\n", "one run (median of " reps ")", "time", "ratio", "instructions", "ratio"
    printf "%-36s %9.1f us %8.2f %14d %8.2f\n", "full calculation, 10 s response", ft, ft / lt, fi, fi / li
    printf "%-36s %9.1f us %8.2f %14d %8.2f\n", "floor: the curves, one multiply/point", lt, 1, li, 1
    printf "%-36s %9.2f us %8s %14d %8s\n", "quick run (vacuum unit selection)", qt, "", qi, ""
}'
