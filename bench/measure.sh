# Paired whole-process measurements, sourced by bench/startup.sh and bench/cli.sh.
#
# zelt_pair RUNS NAME_A NAME_B COMMAND_A... -- COMMAND_B...: runs both commands RUNS times in
# pairs, one right after the other in alternating order (after three runs of each to warm the
# caches), and prints the median wall time and processor time of each and the medians of the
# pairs' ratios B/A. A command that fails stops the script.
# zelt_instructions NAME_A NAME_B COMMAND_A... -- COMMAND_B...: the instructions each executes
# once, counted by valgrind's callgrind, and their ratio B/A, also left in zelt_ratio. Only the
# process started is counted: a process it forks is named with its count but not added (on a
# screen without a desktop bus, Qt's accessibility bridge forks the bus's autolaunch helper).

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

# One run: "WALL_US CPU_US", the wall time and the processor time (user and system) it took.
zelt_run() {
    local TIMEFORMAT='%3U %3S' start end cpu
    start=$EPOCHREALTIME
    if ! cpu=$( { time "$@" >/dev/null 2>"$ZELT_MEASURE_WORK/stderr.txt"; } 2>&1 ); then
        echo "$* failed:" >&2
        tail -5 "$ZELT_MEASURE_WORK/stderr.txt" >&2
        exit 1
    fi
    end=$EPOCHREALTIME
    echo "$(( ${end/./} - ${start/./} )) $(awk '{printf "%d", ($1 + $2) * 1000000}' <<<"$cpu")"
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
        zelt_run "${zelt_a[@]}" >/dev/null
        zelt_run "${zelt_b[@]}" >/dev/null
    done
    : >"$ZELT_MEASURE_WORK/pairs.txt"
    for i in $(seq "$runs"); do
        if (( i % 2 )); then
            a=$(zelt_run "${zelt_a[@]}")
            b=$(zelt_run "${zelt_b[@]}")
        else
            b=$(zelt_run "${zelt_b[@]}")
            a=$(zelt_run "${zelt_a[@]}")
        fi
        echo "$a $b" >>"$ZELT_MEASURE_WORK/pairs.txt"  # wall A, cpu A, wall B, cpu B
    done
    # The ratio within each pair: the two runs of a pair meet the same load of the machine.
    local column
    for column in wall cpu; do
        local offset=1
        [ "$column" = cpu ] && offset=2
        a=$(awk -v c="$offset" '{print $c}' "$ZELT_MEASURE_WORK/pairs.txt" | zelt_median)
        b=$(awk -v c="$((offset + 2))" '{print $c}' "$ZELT_MEASURE_WORK/pairs.txt" | zelt_median)
        local ratio
        ratio=$(awk -v c="$offset" '$c > 0 {printf "%.6f\n", $(c + 2) / $c}' \
            "$ZELT_MEASURE_WORK/pairs.txt" | zelt_median)
        [ "$column" = wall ] && echo "wall time, median of $runs pairs:" ||
            echo "processor time (user and system), median of $runs pairs:"
        awk -v a="$a" -v b="$b" -v r="$ratio" -v na="$name_a" -v nb="$name_b" 'BEGIN {
            printf "  %-24s %8.1f ms\n  %-24s %8.1f ms\n  %-24s %8.2f\n", na, a / 1000, nb,
                   b / 1000, "ratio (median of pairs)", r }'
    done
}

zelt_count() {
    rm -f "$ZELT_MEASURE_WORK"/cg.out.*
    # A forked child writes a file of its own, which starts with the counts of its parent.
    valgrind --tool=callgrind --callgrind-out-file="$ZELT_MEASURE_WORK/cg.out.%p" "$@" \
        >/dev/null 2>&1 &
    local pid=$! file others=""
    wait "$pid" || true
    for file in "$ZELT_MEASURE_WORK"/cg.out.*; do
        [ "$file" = "$ZELT_MEASURE_WORK/cg.out.$pid" ] && continue
        [ -f "$file" ] || continue
        others+=" $(awk '/^(summary|totals):/ {printf "%.1f M", $2 / 1e6; exit}' "$file")"
    done
    echo "$(awk '/^(summary|totals):/ {print $2; exit}' "$ZELT_MEASURE_WORK/cg.out.$pid")$others"
}

zelt_instructions() {
    local name_a=$1 name_b=$2
    shift 2
    zelt_split "$@"
    local a b
    a=$(zelt_count "${zelt_a[@]}")
    b=$(zelt_count "${zelt_b[@]}")
    zelt_ratio=$(awk -v a="${a%% *}" -v b="${b%% *}" 'BEGIN { printf "%.4f", b / a }')
    echo "instructions (callgrind):"
    awk -v a="${a%% *}" -v b="${b%% *}" -v na="$name_a" -v nb="$name_b" 'BEGIN {
        printf "  %-24s %8.1f M\n  %-24s %8.1f M\n  %-24s %8.2f\n", na, a / 1e6, nb, b / 1e6,
               "ratio", b / a }'
    local name count
    for name in "$name_a" "$name_b"; do
        count=$a
        [ "$name" = "$name_b" ] && count=$b
        [ "$count" = "${count%% *}" ] ||
            echo "  $name forked a process:${count#* } with its parent's count at the fork (not added)"
    done
}
