#!/usr/bin/env bash
# The working window's page changes, from a click on Next or Back to the window's last repaint,
# on a virtual screen: median and 95th percentile of each change over ROUNDS rounds (default 30)
# on the development catalogue (build/bench/zelt-page-latency).
#   bench/pages.sh [ROUNDS]
set -euo pipefail
bench="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$bench/../scripts/setup.sh"

rounds=${1:-30}
case "$rounds" in
    '' | *[!0-9]*) echo "usage: bench/pages.sh [ROUNDS]" >&2; exit 2 ;;
esac
zelt_packages+=(xvfb)
zelt_install_packages
if [ ! -f "$ZELT_BUILD/build.ninja" ]; then
    zelt_build
fi
cmake --build "$ZELT_BUILD" --target zelt-page-latency catalogue languages pictures >/dev/null
LC_ALL=C.UTF-8 xvfb-run -a -s "-screen 0 1280x800x24" "$ZELT_BUILD/bench/zelt-page-latency" "$rounds"
