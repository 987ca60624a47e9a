#!/usr/bin/env bash
# Publishes the built program as a signed update for ZELT's data update:
#   scripts/publish-update.sh OUTPUT_FOLDER [--key KEY_FILE] [--note TEXT]
#                             [--url URL [--file-path PATH]] [--exclude PATTERN]...
#                             [--keep "SECTION;KEY"]...
# Builds ZELT, then copies every file of build/ZELT into OUTPUT_FOLDER with the version list
# TAF_VERSION.ini (versions, time stamps, notes, SHA-256) and its signature TAF_VERSION.ini.sig.
# The signing key: --key, else $ZELT_PUBLISH_KEY, else ~/.config/zelt/publish.key (made on
# first use). Its public half is added to build/ZELT/UpdateKeys.txt when missing, so that the
# program published here accepts the next update signed with it. Serve the folder with any
# static web server, for example:  python3 -m http.server --directory OUTPUT_FOLDER 8000
# (build/tools/zelt-publish --key KEY PROGRAM_FOLDER OUTPUT_FOLDER publishes another folder.)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

if [ $# -lt 1 ] || [ "${1#-}" != "$1" ]; then
    sed -n '2,12p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//' >&2
    exit 2
fi
output="$1"
shift
key=""
args=()
while [ $# -gt 0 ]; do
    case "$1" in
        --key) key="${2:?--key wants a file}"; shift 2 ;;
        --key=*) key="${1#--key=}"; shift ;;
        *) args+=("$1"); shift ;;
    esac
done
key="${key:-${ZELT_PUBLISH_KEY:-${XDG_CONFIG_HOME:-$HOME/.config}/zelt/publish.key}}"

zelt_install_packages
zelt_build >/dev/null
publish="$ZELT_BUILD/tools/zelt-publish"
if [ ! -e "$key" ]; then
    mkdir -p "$(dirname "$key")"
    "$publish" --make-key "$key" >/dev/null
fi
line="$("$publish" --public-key "$key")"
keys="$ZELT_BUILD/ZELT/UpdateKeys.txt"
if ! grep -qF -- "$line" "$keys" 2>/dev/null; then
    echo "Trusting the key of $key in $keys"
    printf '%s  # %s\n' "$line" "$(basename "$key")" >>"$keys"
fi
exec "$publish" --key "$key" "$ZELT_BUILD/ZELT" "$output" ${args[@]+"${args[@]}"}
