#!/usr/bin/env bash
# Builds the libFuzzer harnesses of tests/fuzz with clang (-fsanitize=fuzzer,address,undefined)
# into build-fuzz/ and runs each for SECONDS (default 60) on its seed corpus and dictionary:
#   scripts/fuzz.sh [SECONDS]
# New inputs go to build-fuzz/corpus/, crashes to build-fuzz/crashes/; the seeds in the
# repository are not changed. Ends non-zero when a harness found a fault.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

seconds="${1:-60}"
zelt_packages+=(clang)
zelt_install_packages

build="$ZELT_ROOT/build-fuzz"
CC=clang CXX=clang++ cmake -S "$ZELT_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZELT_FUZZ=ON -DZELT_BUILD_TESTS=OFF -DZELT_BUILD_BENCHMARKS=OFF >/dev/null
harnesses=(record ini language catalogue numbers versionlist languagecache)
targets=()
for h in "${harnesses[@]}"; do targets+=("fuzz_$h"); done
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]}" worked_examples_catalogue

export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=()
for h in "${harnesses[@]}"; do
    corpus="$build/corpus/$h"
    crashes="$build/crashes/$h"
    mkdir -p "$corpus" "$crashes"
    cp -n "$ZELT_ROOT/tests/fuzz/corpus/$h/"* "$corpus/" 2>/dev/null || true
    case "$h" in
        language) cp -n "$ZELT_ROOT/data/Language/English.xml" "$corpus/" ;;
        catalogue) cp -n "$build/examples/worked-examples.mdb" "$corpus/" ;;
        record) cp -n "$ZELT_ROOT"/examples/*.CAL "$ZELT_ROOT"/examples/*.SEL "$corpus/" ;;
    esac
    echo "== fuzz_$h for ${seconds}s"
    if "$build/tests/fuzz/fuzz_$h" "$corpus" -dict="$ZELT_ROOT/tests/fuzz/$h.dict" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len=65536 \
        -artifact_prefix="$crashes/" -print_final_stats=1 >"$build/fuzz_$h.log" 2>&1; then
        grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb|Done)" "$build/fuzz_$h.log" || true
        echo "fuzz_$h: clean"
    else
        tail -40 "$build/fuzz_$h.log"
        echo "fuzz_$h: FAULT, input kept in $crashes"
        failed+=("$h")
    fi
done
if [ ${#failed[@]} -ne 0 ]; then
    echo "Faults in: ${failed[*]}"
    exit 1
fi
echo "All ${#harnesses[@]} harnesses ran clean for ${seconds}s each."
