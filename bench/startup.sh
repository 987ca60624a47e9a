#!/usr/bin/env bash
# ZELT's start to the first paint of its main window, against a bare QMainWindow with the same
# fonts (build/bench/zelt-bare-window), measured side by side on one virtual screen:
#   bench/startup.sh [RUNS] [--instructions]
# Each program runs RUNS times (default 21) in pairs, in alternating order, from a copy of the
# program folder whose terms of use are already agreed; both end right after their first paint
# (ZELT_EXIT_AT_FIRST_PAINT). Prints the median wall time of each and their ratio; with
# --instructions also the instructions each executes once (valgrind's callgrind), and their ratio.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/setup.sh"

runs=21
instructions=0
for arg in "$@"; do
    case "$arg" in
        --instructions) instructions=1 ;;
        [0-9]*) runs=$arg ;;
        *) echo "usage: bench/startup.sh [RUNS] [--instructions]" >&2; exit 2 ;;
    esac
done

zelt_packages+=(xvfb x11-utils valgrind)
zelt_install_packages
if [ ! -f "$ZELT_BUILD/build.ninja" ]; then
    zelt_build
fi
cmake --build "$ZELT_BUILD" --target ZELT zelt-bare-window catalogue languages pictures >/dev/null

work=$(mktemp -d)
trap 'kill "${xvfb_pid:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
cp -r "$ZELT_BUILD/ZELT" "$work/"
sed -i 's/^DisplayAgree=.*/DisplayAgree=0/' "$work/ZELT/System.ini"
bare="$ZELT_BUILD/bench/zelt-bare-window"
zelt="$work/ZELT/ZELT"

display=":$((200 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY="$display" ZELT_EXIT_AT_FIRST_PAINT=1 LC_ALL=C.UTF-8
for _ in $(seq 50); do
    xdpyinfo >/dev/null 2>&1 && break || sleep 0.1
done 2>/dev/null || sleep 1

# Microseconds one run of the program takes, start to exit.
run_us() {
    local start=$EPOCHREALTIME
    "$1" >/dev/null 2>"$work/stderr.txt" || { echo "$1 failed:" >&2; tail -5 "$work/stderr.txt" >&2; exit 1; }
    local end=$EPOCHREALTIME
    echo $(( (${end/./} - ${start/./}) ))
}

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

for _ in 1 2 3; do run_us "$bare" >/dev/null; run_us "$zelt" >/dev/null; done  # warm caches
: >"$work/bare.txt"
: >"$work/zelt.txt"
for i in $(seq "$runs"); do
    if (( i % 2 )); then
        run_us "$bare" >>"$work/bare.txt"
        run_us "$zelt" >>"$work/zelt.txt"
    else
        run_us "$zelt" >>"$work/zelt.txt"
        run_us "$bare" >>"$work/bare.txt"
    fi
done
bare_ms=$(median <"$work/bare.txt")
zelt_ms=$(median <"$work/zelt.txt")
echo "start to first paint, median of $runs runs:"
awk -v b="$bare_ms" -v z="$zelt_ms" 'BEGIN {
    printf "  bare QMainWindow  %8.1f ms\n  ZELT              %8.1f ms\n  ratio             %8.2f\n",
           b / 1000, z / 1000, z / b }'

if [ "$instructions" = 1 ]; then
    count() {
        valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" "$1" >/dev/null 2>&1 || true
        awk '/^(summary|totals):/ {print $2; exit}' "$work/cg.out"
    }
    bare_ir=$(count "$bare")
    zelt_ir=$(count "$zelt")
    echo "instructions to first paint (callgrind):"
    awk -v b="$bare_ir" -v z="$zelt_ir" 'BEGIN {
        printf "  bare QMainWindow  %8.1f M\n  ZELT              %8.1f M\n  ratio             %8.2f\n",
               b / 1e6, z / 1e6, z / b }'
fi
