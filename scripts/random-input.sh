#!/usr/bin/env bash
# Runs the random user of the working window (tests/wizard/test_wizard_random.cpp) for longer
# than the suite does: SEEDS seeds (default 50) of ACTIONS actions each (default 700), from
# seed FIRST (default 1), on the offscreen platform:
#   scripts/random-input.sh [SEEDS] [ACTIONS] [FIRST]
# A failure names its seed and action; the same seed runs again with ZELT_RANDOM_FIRST_SEED=N
# ZELT_RANDOM_SEEDS=1. Builds the test first.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

zelt_install_packages
cmake -S "$ZELT_ROOT" -B "$ZELT_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELT_WERROR=ON
cmake --build "$ZELT_BUILD" --parallel "$(nproc)" --target test_wizard
export QT_QPA_PLATFORM=offscreen
export ZELT_RANDOM_SEEDS="${1:-50}" ZELT_RANDOM_ACTIONS="${2:-700}" ZELT_RANDOM_FIRST_SEED="${3:-1}"
exec "$ZELT_BUILD/tests/wizard/test_wizard" --gtest_filter='RandomUser.*'
