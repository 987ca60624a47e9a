#!/usr/bin/env bash
# ZELT's start to the first paint of its main window, against a bare QMainWindow with the same
# fonts (build/bench/zelt-bare-window), measured side by side on one virtual screen:
#   bench/startup.sh [RUNS] [--instructions] [--check] [--before PROGRAM_FOLDER]
# Each program runs RUNS times (default 21) in pairs, in alternating order, from a copy of the
# program folder whose terms of use are already agreed; both end right after their first paint
# (ZELT_EXIT_AT_FIRST_PAINT). Prints the median wall time of each and their ratio; with
# --instructions also the instructions each executes once (valgrind's callgrind), and their ratio.
# The counted start is never the first: the paired runs before it fill the caches.
# --check (implies --instructions): exits with 1 when ZELT's instructions are more than
# ZELT_STARTUP_GOAL (default 1.3) times the bare window's. Run it before every claim about the
# start. --before: the same measurements, first, for another build's program folder (for
# example one built from the commit before a change), so that both are measured in one run.
set -euo pipefail
bench="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$bench/../scripts/setup.sh"
source "$bench/measure.sh"

check=0
before=""
arguments=()
while [ $# -gt 0 ]; do
    case "$1" in
        --check) check=1 ;;
        --before)
            [ $# -ge 2 ] && [ -x "$2/ZELT" ] || {
                echo "bench/startup.sh: --before needs a program folder holding ZELT" >&2
                exit 2
            }
            before=$(cd "$2" && pwd)
            shift ;;
        *) arguments+=("$1") ;;
    esac
    shift
done
zelt_arguments 21 "bench/startup.sh [--check] [--before PROGRAM_FOLDER]" ${arguments[@]+"${arguments[@]}"}
[ "$check" = 1 ] && instructions=1
goal=${ZELT_STARTUP_GOAL:-1.3}

zelt_packages+=(xvfb valgrind)
zelt_install_packages
if [ ! -f "$ZELT_BUILD/build.ninja" ]; then
    zelt_build
fi
cmake --build "$ZELT_BUILD" --target ZELT zelt-bare-window catalogue languages pictures >/dev/null

ZELT_MEASURE_WORK=$(mktemp -d)
trap 'kill "${xvfb_pid:-0}" 2>/dev/null || true; rm -rf "$ZELT_MEASURE_WORK"' EXIT
cp -r "$ZELT_BUILD/ZELT" "$ZELT_MEASURE_WORK/"
sed -i 's/^DisplayAgree=.*/DisplayAgree=0/' "$ZELT_MEASURE_WORK/ZELT/System.ini"
bare="$ZELT_BUILD/bench/zelt-bare-window"
zelt="$ZELT_MEASURE_WORK/ZELT/ZELT"
if [ -n "$before" ]; then
    cp -r "$before" "$ZELT_MEASURE_WORK/before"
    sed -i 's/^DisplayAgree=.*/DisplayAgree=0/' "$ZELT_MEASURE_WORK/before/System.ini"
fi

# A virtual screen of its own: a display number far from the usual ones, since other virtual
# screens on the machine may share the abstract socket names of the low numbers. Xvfb says the
# number once it is ready.
for _ in 1 2 3 4 5; do
    number=$((3000 + RANDOM % 20000))
    [ -e "/tmp/.X$number-lock" ] || break
done
Xvfb ":$number" -displayfd 3 -screen 0 1280x800x24 -nolisten tcp \
    3>"$ZELT_MEASURE_WORK/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 600); do
    if [ -s "$ZELT_MEASURE_WORK/display" ]; then break; fi
    sleep 0.1
done
if [ ! -s "$ZELT_MEASURE_WORK/display" ]; then
    echo "bench/startup.sh: the virtual screen (Xvfb) did not come up" >&2
    exit 1
fi
export DISPLAY=":$number" ZELT_EXIT_AT_FIRST_PAINT=1 LC_ALL=C.UTF-8

if [ -n "$before" ]; then
    echo "before ($before): start to first paint"
    zelt_pair "$runs" "bare QMainWindow" "ZELT before" "$bare" -- "$ZELT_MEASURE_WORK/before/ZELT"
    if [ "$instructions" = 1 ]; then
        zelt_instructions "bare QMainWindow" "ZELT before" "$bare" -- \
            "$ZELT_MEASURE_WORK/before/ZELT"
    fi
    echo "after ($ZELT_BUILD/ZELT): start to first paint"
else
    echo "start to first paint"
fi
zelt_pair "$runs" "bare QMainWindow" "ZELT" "$bare" -- "$zelt"
if [ "$instructions" = 1 ]; then
    zelt_instructions "bare QMainWindow" "ZELT" "$bare" -- "$zelt"
fi
if [ "$check" = 1 ]; then
    if awk -v r="$zelt_ratio" -v g="$goal" 'BEGIN { exit !(r > g) }'; then
        echo "bench/startup.sh: the start takes $zelt_ratio times the bare window's instructions," \
             "more than the goal of $goal" >&2
        exit 1
    fi
    echo "within the goal: $zelt_ratio times the bare window's instructions (goal $goal)"
fi
