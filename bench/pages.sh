#!/usr/bin/env bash
# The working window's page changes, from a click on Next or Back to the window's last repaint,
# on a virtual screen: median and 95th percentile of each change over ROUNDS rounds (default 30)
# on the development catalogue, or with --large on that catalogue grown to about 80 000 models
# (build/bench/zelt-page-latency); then each example record opened as History opens it.
#   bench/pages.sh [ROUNDS] [--large]
set -euo pipefail
bench="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$bench/../scripts/setup.sh"

rounds=30
large=()
for arg in "$@"; do
    case "$arg" in
        --large) large=(--large) ;;
        [0-9]*) rounds=$arg ;;
        *) echo "usage: bench/pages.sh [ROUNDS] [--large]" >&2; exit 2 ;;
    esac
done
zelt_packages+=(xvfb)
zelt_install_packages
if [ ! -f "$ZELT_BUILD/build.ninja" ]; then
    zelt_build
fi
cmake --build "$ZELT_BUILD" --target zelt-page-latency catalogue languages pictures >/dev/null
LC_ALL=C.UTF-8 xvfb-run -a -s "-screen 0 1280x800x24" "$ZELT_BUILD/bench/zelt-page-latency" "$rounds" \
    ${large[@]+"${large[@]}"}
