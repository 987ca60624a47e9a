#!/usr/bin/env bash
# Writes what zelt-calc and zelt-select print for every example record, in every form, with the
# exit status, one file each into DIR: two such folders, made before and after a change that
# must not change behaviour, compare with `cmp`/`diff -r`.
#   scripts/cli-outputs.sh DIR [BUILD]
# The first line of --explore says how long the walk took; its timing is blanked.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out=${1:?DIR}
build=${2:-$root/build}
calc="$build/ZELT/zelt-calc"
select="$build/ZELT/zelt-select"
mkdir -p "$out"

# run NAME PROGRAM ARGS...: stdout, stderr and the exit status of one run.
run() {
    local name=$1
    shift
    "$@" >"$out/$name.out" 2>"$out/$name.err"
    echo $? >"$out/$name.status"
}

calc_forms() {
    local name=$1
    shift
    run "$name.calc" "$calc" "$@"
    run "$name.calc-keys" "$calc" --keys "$@"
    run "$name.calc-json" "$calc" --json "$@"
    run "$name.calc-all" "$calc" --chart --trace --load-cases --energy --curves "$out/$name.curves.csv" "$@"
    run "$name.calc-all-keys" "$calc" --keys --chart --trace --load-cases --energy "$@"
    run "$name.calc-all-json" "$calc" --json --chart --trace --load-cases --energy "$@"
    run "$name.calc-vacuum" "$calc" --vacuum 50 "$@"
    run "$name.calc-vacuum-keys" "$calc" --keys --vacuum 50 --chart --trace "$@"
    run "$name.calc-vacuum-json" "$calc" --json --vacuum 50 --chart --trace "$@"
}

for record in "$root"/examples/*.CAL "$root"/examples/*.SEL; do
    calc_forms "$(basename "$record")" "$record"
done
for record in "$root"/examples/worked/*.CAL; do
    calc_forms "worked-$(basename "$record")" --db "$build/examples/worked-examples.mdb" "$record"
done
for record in "$root"/examples/*.SEL; do
    name=$(basename "$record")
    run "$name.select" "$select" "$record"
    run "$name.select-json" "$select" --json "$record"
    run "$name.select-write" "$select" --write "$out/$name.written.SEL" "$record"
    run "$name.select-explore" "$select" --explore "$record"
    run "$name.select-explore-csv" "$select" --explore --sort sf --threads 2 --csv "$out/$name.explore.csv" "$record"
done
# The failures of the command line.
run usage.calc-none "$calc"
run usage.calc-both "$calc" --keys --json x.CAL
run usage.calc-vacuum "$calc" --vacuum abc x.CAL
run usage.calc-missing "$calc" /nonexistent.CAL
run usage.calc-mu "$calc" --mu -1 "$root/examples/ejector-circuit1.CAL"
run usage.calc-accel "$calc" --accel 1e308 "$root/examples/ejector-circuit1.CAL"
run usage.calc-unknown "$calc" --bogus
run usage.calc-unknown-json "$calc" --json --bogus
run usage.calc-missing-keys "$calc" --keys /nonexistent.CAL
run usage.calc-missing-json "$calc" --json --chart --trace /nonexistent.CAL
run usage.calc-two "$calc" a.CAL b.CAL
run usage.calc-db "$calc" --db /nonexistent.mdb "$root/examples/ejector-circuit1.CAL"
run usage.calc-curves "$calc" --curves /nonexistent/dir/c.csv "$root/examples/ejector-circuit1.CAL"
run usage.calc-above "$calc" --json --vacuum 500 "$root/examples/ejector-circuit1.CAL"
run usage.calc-energy-figures "$calc" --cycle 2 --per-hour 600 --hours 4000 --kwh-per-m3 0.12 --price 0.2 --accel 2 --mu 0.4 "$root/examples/ejector-circuit1.CAL"
run usage.calc-hours "$calc" --json --hours 9000 "$root/examples/ejector-circuit1.CAL"
run usage.calc-help "$calc" --help
run usage.calc-version "$calc" --version
run usage.select-none "$select"
run usage.select-explore-json "$select" --explore --json x.SEL
run usage.select-csv "$select" --csv f x.SEL
run usage.select-sort "$select" --explore --sort bogus x.SEL
run usage.select-threads "$select" --explore --threads 0 x.SEL
run usage.select-region "$select" --region 9 "$root/examples/selection-row0-ejector.SEL"
run usage.select-missing "$select" /nonexistent.SEL
run usage.select-two "$select" a.SEL b.SEL
run usage.select-unknown "$select" --bogus
run usage.select-db "$select" --db /nonexistent.mdb "$root/examples/selection-row0-ejector.SEL"
run usage.select-write "$select" --write /nonexistent/dir/o.SEL "$root/examples/selection-row0-ejector.SEL"
run usage.select-explore-csv "$select" --explore --csv /nonexistent/dir/o.csv "$root/examples/selection-row0-ejector.SEL"
run usage.select-explore-write "$select" --explore --write o.SEL x.SEL
run usage.select-region1 "$select" --region 1 --json "$root/examples/selection-row3-pump-line.SEL"
run usage.select-explore-region "$select" --explore --region 1 --sort air "$root/examples/selection-row2-vacuum-unit.SEL"
run usage.select-help "$select" --help
run usage.select-version "$select" --version
sed -i -E '1s/; [0-9.]+ s on ([0-9]+) threads \([0-9]+ combinations\/s\)/; T s on \1 threads (R combinations\/s)/' \
    "$out"/*.select-explore*.out "$out"/usage.select-explore-region.out
