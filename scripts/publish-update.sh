#!/usr/bin/env bash
# Publishes the built program as an update for ZELT's data update:
#   scripts/publish-update.sh OUTPUT_FOLDER [--note TEXT] [--url URL [--file-path PATH]]
#                             [--exclude PATTERN]... [--keep "SECTION;KEY"]...
# Builds ZELT, then copies every file of build/ZELT into OUTPUT_FOLDER with the version list
# TAF_VERSION.ini (versions, time stamps, notes, SHA-256). Serve the folder with any static
# web server, for example:  python3 -m http.server --directory OUTPUT_FOLDER 8000
# (build/tools/zelt-publish PROGRAM_FOLDER OUTPUT_FOLDER publishes another program folder.)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

if [ $# -lt 1 ] || [ "${1#-}" != "$1" ]; then
    sed -n '2,8p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//' >&2
    exit 2
fi
zelt_install_packages
zelt_build >/dev/null
exec "$ZELT_BUILD/tools/zelt-publish" "$ZELT_BUILD/ZELT" "$@"
