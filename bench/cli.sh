#!/usr/bin/env bash
# zelt-calc as a whole process, calculating an example record, against a trivial Qt Core
# program (build/bench/zelt-core-trivial) that starts and ends:
#   bench/cli.sh [RUNS] [--instructions]
# Prints the median wall time of each (RUNS pairs, default 41) and their ratio; with
# --instructions also the instructions each executes once (valgrind's callgrind).
set -euo pipefail
bench="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$bench/../scripts/setup.sh"
source "$bench/measure.sh"

zelt_arguments 41 bench/cli.sh "$@"

zelt_packages+=(valgrind)
zelt_install_packages
if [ ! -f "$ZELT_BUILD/build.ninja" ]; then
    zelt_build
fi
cmake --build "$ZELT_BUILD" --target zelt-calc zelt-core-trivial catalogue >/dev/null
ZELT_MEASURE_WORK=$(mktemp -d)
trap 'rm -rf "$ZELT_MEASURE_WORK"' EXIT
export LC_ALL=C.UTF-8

trivial=("$ZELT_BUILD/bench/zelt-core-trivial")
calc=("$ZELT_BUILD/ZELT/zelt-calc" "$ZELT_ROOT/examples/ejector-circuit1.CAL")
echo "zelt-calc examples/ejector-circuit1.CAL"
zelt_pair "$runs" "trivial Qt Core program" "zelt-calc" "${trivial[@]}" -- "${calc[@]}"
if [ "$instructions" = 1 ]; then
    zelt_instructions "trivial Qt Core program" "zelt-calc" "${trivial[@]}" -- "${calc[@]}"
fi
