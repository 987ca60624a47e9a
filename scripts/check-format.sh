#!/usr/bin/env bash
# Fails when a C++ source of the tree differs from what clang-format makes of it with the
# committed .clang-format, and names the files. Run by scripts/test.sh before it builds.
#   scripts/check-format.sh          check
#   scripts/check-format.sh --fix    format the differing files in place
# The fixtures of the include checks (tests/layers) are left as written: they show spellings
# of includes that formatting would change.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

mapfile -t files < <(find src tests bench tools \( -name '*.h' -o -name '*.cpp' \) \
    -not -path 'tests/layers/*' | sort)
# One run over every file; each difference is reported as "file:line:col: error: ...".
mapfile -t differing < <(clang-format --dry-run --Werror "${files[@]}" 2>&1 |
    sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u)
if [ ${#differing[@]} -eq 0 ]; then
    echo "Format check: ${#files[@]} files as clang-format writes them."
    exit 0
fi
if [ "${1:-}" = "--fix" ]; then
    clang-format -i "${differing[@]}"
    echo "Formatted ${#differing[@]} files: ${differing[*]}"
    exit 0
fi
echo "Format check failed: ${#differing[@]} of ${#files[@]} files differ from clang-format's output" \
     "(scripts/check-format.sh --fix formats them):" >&2
printf '  %s\n' "${differing[@]}" >&2
exit 1
