#!/usr/bin/env bash
# Sets up, builds and starts ZELT from its program folder build/ZELT.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

zelt_install_packages
zelt_build

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "ZELT is a desktop program and no display was found." >&2
    echo "On a machine without a screen, run it under a virtual one:" >&2
    echo "    xvfb-run -a $ZELT_ROOT/scripts/run.sh     (xvfb-run comes with the Debian package xvfb)" >&2
    exit 2
fi

cd "$ZELT_BUILD/ZELT"
exec ./ZELT "$@"
