#!/usr/bin/env bash
# End-to-end probe of the signed data update against a real web server on 127.0.0.1
# (python3 -m http.server):
#   scripts/probe-signed-update.sh
# Copies build/ZELT twice: an installed program folder that trusts a key made here, and an
# upstream folder with a new catalogue (every PAD_S x10), a new help page and a changed
# language file, published with zelt-publish. Then runs the update of the installed folder
# (build/tests/update/zelt-update-probe, the wizard's update run) against five offers:
#   an unsigned list, a list signed by another key, an entry without a hash, a changed file
#     - each must be refused with every file of the program folder left as it was;
#   the good signed list - must install.
# The whole program folder is compared by the SHA-256 of every file before and after.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

zelt_install_packages
cmake -S "$ZELT_ROOT" -B "$ZELT_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZELT_WERROR=ON >/dev/null
cmake --build "$ZELT_BUILD" --parallel "$(nproc)" --target zelt-publish zelt-update-probe \
    catalogue languages help_pages >/dev/null
publish="$ZELT_BUILD/tools/zelt-publish"
probe="$ZELT_BUILD/tests/update/zelt-update-probe"

work="$(mktemp -d)"
server_pid=""
cleanup() {
    if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

installed="$work/installed"
upstream="$work/upstream"
mkdir -p "$work/keys"
cp -a "$ZELT_BUILD/ZELT" "$installed"
cp -a "$ZELT_BUILD/ZELT" "$upstream"
# Reading the proxy settings moves a clear-text UserPassword key out of System.ini, even an
# empty one; take it out first, so that the comparisons below see the update alone.
sed -i '/^UserPassword=/d' "$installed/System.ini"

# The publisher's key and a stranger's, outside every program and published folder.
"$publish" --make-key "$work/keys/publisher.key" >"$installed/UpdateKeys.txt" 2>/dev/null
"$publish" --make-key "$work/keys/stranger.key" >/dev/null 2>&1
cp "$installed/UpdateKeys.txt" "$upstream/UpdateKeys.txt"

# What upstream brings.
python3 - "$upstream/Data/ZELTDB.mdb" <<'EOF'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("UPDATE DBVersion SET VersionID = '9.9'")
db.execute("UPDATE M_PT SET PAD_S = PAD_S * 10")
db.commit()
EOF
mkdir -p "$upstream/HELP/English"
echo "<html><body>New page</body></html>" >"$upstream/HELP/English/probe-new.htm"
echo "<!-- probe -->" >>"$upstream/Language/English.xml"
touch -d "2030-01-02 03:04" "$upstream/HELP/English/probe-new.htm" "$upstream/Language/English.xml"

# The server: one folder per offer, all under the served root.
root="$work/served"
mkdir -p "$root"
"$publish" --key "$work/keys/publisher.key" --note "Probe" "$upstream" "$root/good" >/dev/null
port="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')"
python3 -m http.server --bind 127.0.0.1 --directory "$root" "$port" >"$work/http.log" 2>&1 &
server_pid=$!
for _ in $(seq 50); do
    if python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/good/TAF_VERSION.ini')" 2>/dev/null; then break; fi
    sleep 0.1
done

offer() {  # offer NAME: a copy of the good folder to change
    rm -rf "${root:?}/$1"
    cp -a "$root/good" "$root/$1"
}
offer unsigned
rm "$root/unsigned/TAF_VERSION.ini.sig"
offer stranger
"$probe" sign "$work/keys/stranger.key" "$root/stranger/TAF_VERSION.ini"
offer nohash
python3 - "$root/nohash/TAF_VERSION.ini" <<'EOF'
import sys
lines = open(sys.argv[1], newline="").read().splitlines(keepends=True)
first = next(i for i, l in enumerate(lines) if l.startswith("SHA256["))
print("nohash: the list without", lines.pop(first).strip())
open(sys.argv[1], "w", newline="").write("".join(lines))
EOF
"$probe" sign "$work/keys/publisher.key" "$root/nohash/TAF_VERSION.ini"
offer changed
python3 - "$root/changed/Data/ZELTDB.mdb" <<'EOF'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("UPDATE M_PT SET PAD_S = PAD_S * 10")
db.commit()
EOF

folder_hash() {
    (cd "$installed" && find . -type f -print0 | sort -z | xargs -0 sha256sum) |
        sha256sum | cut -c1-16
}
pad_s() {
    python3 -c "import sqlite3,sys; print(sqlite3.connect(sys.argv[1]).execute('SELECT PAD_S FROM M_PT ORDER BY rowid LIMIT 1').fetchone()[0])" "$1"
}

failed=0
run_case() {  # run_case NAME EXPECT(refused|installed)
    local name="$1" expect="$2" before after out rc=0
    sed -i "s|^Url=.*|Url=http://127.0.0.1:$port/|; s|^FilePath=.*|FilePath=$name|" \
        "$installed/System.ini"
    before="$(folder_hash)"
    out="$("$probe" update "$installed" 2>/dev/null)" || rc=$?
    after="$(folder_hash)"
    echo "== $name: program folder $before -> $after, first PAD_S $(pad_s "$installed/Data/ZELTDB.mdb")"
    echo "$out" | sed 's/^/   /'
    if [ "$expect" = refused ]; then
        if [ $rc -eq 0 ] || [ "$before" != "$after" ]; then
            echo "   FAULT: not refused, or the folder changed"
            failed=1
        else
            echo "   ok: refused, every file as it was"
        fi
    else
        if [ $rc -ne 0 ] || [ "$before" = "$after" ]; then
            echo "   FAULT: not installed"
            failed=1
        else
            echo "   ok: installed"
        fi
    fi
}

echo "Server http://127.0.0.1:$port/ (python3 -m http.server), plain http"
run_case unsigned refused
run_case stranger refused
run_case nohash refused
run_case changed refused
run_case good installed
for f in Data/ZELTDB.mdb HELP/English/probe-new.htm Language/English.xml UpdateKeys.txt; do
    if cmp -s "$upstream/$f" "$installed/$f"; then echo "   $f: as published"; else
        echo "   $f: DIFFERS from what was published"; failed=1; fi
done
if [ -e "$installed/TmpVersion.ini" ]; then echo "   TmpVersion.ini left behind"; failed=1; fi
if [ $failed -ne 0 ]; then
    echo "Probe FAILED"
    exit 1
fi
echo "Probe passed: four bad offers refused with the folder unchanged, the signed one installed."
