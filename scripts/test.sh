#!/usr/bin/env bash
# Sets up, checks the sources' format, builds ZELT with its tests, then runs every test and ends
# with CTest's summary.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

zelt_install_packages
"$ZELT_ROOT/scripts/check-format.sh"
zelt_build
cd "$ZELT_BUILD"
ctest --output-on-failure --parallel "$(nproc)" "$@"
