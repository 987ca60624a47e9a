#!/usr/bin/env bash
# Builds ZELT and its tests with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitize/ and runs the whole suite there; any fault fails its test:
#   scripts/sanitize.sh [CTEST ARGUMENTS]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

zelt_install_packages
export ZELT_BUILD="$ZELT_ROOT/build-sanitize"
zelt_build -DZELT_SANITIZE=ON -DZELT_BUILD_BENCHMARKS=OFF
# The leak checker's tracking of dynamically loaded libraries' thread storage (the JPEG decoder's,
# loaded with Qt's image plugin) walks a block of impossible size at exit and crashes the
# checker itself ("Tracer caught signal 11"), although the test passed. Without that tracking a
# pointer held only there would show up as a leak, never hide one.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0:suppressions=$ZELT_ROOT/tests/sanitize/asan.supp"
export LSAN_OPTIONS="suppressions=$ZELT_ROOT/tests/sanitize/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$ZELT_BUILD"
ctest --output-on-failure --parallel "$(nproc)" "$@"
