# Paired whole-process measurements, sourced by bench/startup.sh and bench/cli.sh.
#
# zelt_pair RUNS NAME_A NAME_B COMMAND_A... -- COMMAND_B...: runs both commands RUNS times in
# pairs, one right after the other in alternating order (after three runs of each to warm the
# caches), and prints the median wall time of each and the median of the pairs' ratios B/A. A
# command that fails stops the script.
# zelt_instructions NAME_A NAME_B COMMAND_A... -- COMMAND_B...: the instructions each executes
# once, counted by valgrind's callgrind, and their ratio B/A.

# zelt_arguments DEFAULT_RUNS USAGE ARGS...: the scripts' arguments [RUNS] [--instructions],
# into the variables runs and instructions.
zelt_arguments() {
    runs=$1
    local usage=$2 arg
    shift 2
    instructions=0
    for arg in "$@"; do
        case "$arg" in
            --instructions) instructions=1 ;;
            [0-9]*) runs=$arg ;;
            *) echo "usage: $usage [RUNS] [--instructions]" >&2; exit 2 ;;
        esac
    done
}

zelt_run_us() {
    local start=$EPOCHREALTIME
    "$@" >/dev/null 2>"$ZELT_MEASURE_WORK/stderr.txt" || {
        echo "$* failed:" >&2
        tail -5 "$ZELT_MEASURE_WORK/stderr.txt" >&2
        exit 1
    }
    local end=$EPOCHREALTIME
    echo $(( ${end/./} - ${start/./} ))
}

zelt_median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# Splits "A... -- B..." into the arrays zelt_a and zelt_b.
zelt_split() {
    zelt_a=()
    zelt_b=()
    local seen=0 arg
    for arg in "$@"; do
        if [ "$seen" = 0 ] && [ "$arg" = "--" ]; then seen=1; continue; fi
        if [ "$seen" = 0 ]; then zelt_a+=("$arg"); else zelt_b+=("$arg"); fi
    done
}

zelt_pair() {
    local runs=$1 name_a=$2 name_b=$3
    shift 3
    zelt_split "$@"
    local i a b
    for i in 1 2 3; do
        zelt_run_us "${zelt_a[@]}" >/dev/null
        zelt_run_us "${zelt_b[@]}" >/dev/null
    done
    : >"$ZELT_MEASURE_WORK/pairs.txt"
    for i in $(seq "$runs"); do
        if (( i % 2 )); then
            a=$(zelt_run_us "${zelt_a[@]}")
            b=$(zelt_run_us "${zelt_b[@]}")
        else
            b=$(zelt_run_us "${zelt_b[@]}")
            a=$(zelt_run_us "${zelt_a[@]}")
        fi
        echo "$a $b" >>"$ZELT_MEASURE_WORK/pairs.txt"
    done
    # The ratio within each pair: the two runs of a pair meet the same load of the machine.
    a=$(awk '{print $1}' "$ZELT_MEASURE_WORK/pairs.txt" | zelt_median)
    b=$(awk '{print $2}' "$ZELT_MEASURE_WORK/pairs.txt" | zelt_median)
    local ratio
    ratio=$(awk '{printf "%.6f\n", $2 / $1}' "$ZELT_MEASURE_WORK/pairs.txt" | zelt_median)
    echo "wall time, median of $runs pairs:"
    awk -v a="$a" -v b="$b" -v r="$ratio" -v na="$name_a" -v nb="$name_b" 'BEGIN {
        printf "  %-24s %8.1f ms\n  %-24s %8.1f ms\n  %-24s %8.2f\n", na, a / 1000, nb, b / 1000,
               "ratio (median of pairs)", r }'
}

zelt_count() {
    valgrind --tool=callgrind --callgrind-out-file="$ZELT_MEASURE_WORK/cg.out" "$@" \
        >/dev/null 2>&1 || true
    awk '/^(summary|totals):/ {print $2; exit}' "$ZELT_MEASURE_WORK/cg.out"
}

zelt_instructions() {
    local name_a=$1 name_b=$2
    shift 2
    zelt_split "$@"
    local a b
    a=$(zelt_count "${zelt_a[@]}")
    b=$(zelt_count "${zelt_b[@]}")
    echo "instructions (callgrind):"
    awk -v a="$a" -v b="$b" -v na="$name_a" -v nb="$name_b" 'BEGIN {
        printf "  %-24s %8.1f M\n  %-24s %8.1f M\n  %-24s %8.2f\n", na, a / 1e6, nb, b / 1e6,
               "ratio", b / a }'
}
