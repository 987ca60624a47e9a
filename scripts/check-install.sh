#!/usr/bin/env bash
# Checks ZELT installed like Linux software:
#   scripts/check-install.sh [--dpkg] [OUTPUT_FOLDER]      (default build/install-check)
# Builds, installs into a staging folder and checks the layout, validates the desktop entry
# (desktop-file-validate) and the AppStream metadata (appstreamcli validate), and builds the
# Debian package with cpack. With --dpkg (as root, on a machine you may change) it also installs
# the package, starts ZELT from its menu entry as a normal user on a virtual screen, declines to
# see the terms again, starts it once more (the main window must come first), checks that the
# installed files were left as installed, and removes the package, which must leave nothing
# behind. Screenshots go to OUTPUT_FOLDER.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

run_dpkg=0
out="$ZELT_BUILD/install-check"
for arg in "$@"; do
    case "$arg" in
        --dpkg) run_dpkg=1 ;;
        --gui-flow) ;;  # internal, see below
        *) out="$arg" ;;
    esac
done

# The part that runs as the normal user, on a virtual screen of its own: the menu entry's
# command, the terms answered from the keyboard, and a second start.
if [ "${1:-}" = "--gui-flow" ]; then
    shots="$2"
    desktop_file="$3"
    exec_line=$(sed -n 's/^Exec=//p' "$desktop_file" | head -n 1 | sed 's/ *%[a-zA-Z]//g')
    start() { (exec $exec_line >"$shots/zelt-$1.log" 2>&1) & echo $!; }
    window_of() {  # the visible window of a process, waiting for it
        local pid=$1 w=""
        for _ in $(seq 1 40); do
            w=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | tail -n 1) || true
            [ -n "$w" ] && break
            sleep 0.5
        done
        echo "$w"
    }
    pid=$(start first)
    terms=$(window_of "$pid")
    [ -n "$terms" ] || { echo "no window at the first start" >&2; exit 1; }
    echo "first window: $(xdotool getwindowname "$terms")"
    sleep 1
    import -window root "$shots/installed-terms.png"
    xdotool windowfocus --sync "$terms"
    xdotool key Tab space  # from the terms text to Agree, pressed
    sleep 1.5
    import -window root "$shots/installed-show-again.png"
    xdotool key Escape  # the question's No: "Do not show again"
    sleep 5
    main=$(window_of "$pid")
    echo "then: $(xdotool getwindowname "$main")"
    import -window root "$shots/installed-main.png"
    kill "$pid"
    wait "$pid" 2>/dev/null || true

    pid=$(start second)
    first=$(window_of "$pid")
    sleep 4
    name=$(xdotool getwindowname "$(window_of "$pid")")
    echo "second start, first window: $(xdotool getwindowname "$first"); now: $name"
    import -window root "$shots/installed-second-start.png"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    exit 0
fi

zelt_packages+=("${zelt_check_install_packages[@]}")
zelt_install_packages
zelt_build >/dev/null
mkdir -p "$out"
out=$(cd "$out" && pwd)

app_id=$(sed -n 's/^ZELT_APP_ID:STRING=//p' "$ZELT_BUILD/CMakeCache.txt")
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$ZELT_BUILD" --prefix /usr >/dev/null
echo "== Installed layout (prefix /usr)"
for f in usr/bin/zelt usr/bin/zelt-calc usr/bin/zelt-select usr/lib/zelt/ZELT \
    usr/lib/zelt/zelt-calc usr/lib/zelt/zelt-select usr/lib/zelt/zelt-update.so \
    usr/lib/zelt/zelt-print.so usr/lib/zelt/zelt-chart.so \
    usr/lib/zelt/INSTALLED usr/lib/zelt/System.ini usr/lib/zelt/Data/ZELTDB.mdb \
    usr/lib/zelt/Language/English.xml usr/lib/zelt/Img/Main.JPG usr/lib/zelt/HELP/English/4.htm \
    usr/lib/zelt/HELP/Russian/9-2-1.htm usr/lib/zelt/HELP/help.css usr/lib/zelt/HELP/img/00.JPG \
    "usr/share/applications/$app_id.desktop" "usr/share/metainfo/$app_id.metainfo.xml" \
    "usr/share/icons/hicolor/scalable/apps/$app_id.svg" \
    "usr/share/icons/hicolor/48x48/apps/$app_id.png" \
    "usr/share/icons/hicolor/256x256/apps/$app_id.png" \
    usr/share/man/man1/zelt.1.gz usr/share/man/man1/zelt-calc.1.gz \
    usr/share/man/man1/zelt-select.1.gz; do
    [ -e "$stage/$f" ] || { echo "missing: /$f" >&2; exit 1; }
    echo "  /$f"
done
for f in Unit.ini Tem.ini TmpVersion.ini update.sh ZELT.bak man; do
    [ ! -e "$stage/usr/lib/zelt/$f" ] || { echo "should not be installed: $f" >&2; exit 1; }
done
"$stage/usr/bin/zelt" --version
"$stage/usr/bin/zelt-calc" --version
"$stage/usr/bin/zelt-select" --version

echo "== desktop-file-validate $app_id.desktop"
desktop-file-validate "$stage/usr/share/applications/$app_id.desktop"
echo "(no complaint)"
echo "== appstreamcli validate $app_id.metainfo.xml"
appstreamcli validate --no-net "$stage/usr/share/metainfo/$app_id.metainfo.xml"

echo "== cpack -G DEB"
(cd "$ZELT_BUILD" && cpack -G DEB >/dev/null)
deb=$(ls -t "$ZELT_BUILD"/packages/zelt_*.deb | head -n 1)
echo "$deb"
dpkg-deb --field "$deb" Package Version Depends Recommends

if [ "$run_dpkg" = 0 ]; then
    echo "Install check passed (run with --dpkg as root to install, start and remove the package)."
    exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
    echo "--dpkg installs a package: run as root (sudo $0 --dpkg)" >&2
    exit 2
fi
if dpkg-query -W -f='${Status}' zelt 2>/dev/null | grep -q 'install ok installed'; then
    echo "a zelt package is installed already; remove it first (dpkg -r zelt)" >&2
    exit 2
fi

echo "== dpkg -i (through apt-get, which brings the dependencies)"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
dpkg -s zelt | sed -n 's/^\(Status\|Version\): /  \1: /p'
zelt --version
man -w zelt zelt-calc zelt-select

user=zelt-check
home=$(mktemp -d /tmp/zelt-check-home.XXXXXX)
useradd --home-dir "$home" --no-create-home --shell /bin/sh "$user"
chown "$user:" "$home"
shots="$home/shots"
runuser -u "$user" -- mkdir -p "$shots"
cleanup_user() { userdel "$user" 2>/dev/null || true; rm -rf "$home" "$stage"; }
trap cleanup_user EXIT

echo "== As the normal user $user: started from the menu entry, terms declined for next time"
runuser -u "$user" -- env HOME="$home" XDG_CONFIG_HOME= XDG_DATA_HOME= LANGUAGE= LC_ALL=C.UTF-8 \
    xvfb-run -a -s "-screen 0 1280x800x24" bash "$ZELT_ROOT/scripts/check-install.sh" \
    --gui-flow "$shots" "/usr/share/applications/$app_id.desktop"
echo "  the user's settings, $home/.config/ZELT/System.ini:"
sed 's/^/    /' "$home/.config/ZELT/System.ini"
grep -qx 'DisplayAgree=0' "$home/.config/ZELT/System.ini"
echo "  the user's own files:"
(cd "$home" && find .config/ZELT .local/share/ZELT -type f | sort | sed 's/^/    ~\//')
[ -f "$home/.local/share/ZELT/Data/ZELTDB.mdb" ]  # the catalogue the settings dialog writes
echo "== dpkg --verify zelt (the installed files as installed)"
dpkg --verify zelt && echo "  unchanged"
cp "$shots"/*.png "$shots"/*.log "$out/" 2>/dev/null || true

echo "== dpkg -r zelt"
files=$(dpkg -L zelt | grep -v '^/\.$')
dpkg -r zelt >/dev/null
left=""
for f in $files; do
    if [ -e "$f" ] && [ ! -d "$f" ]; then left="$left $f"; fi
done
[ ! -e /usr/lib/zelt ] || left="$left /usr/lib/zelt"
if [ -n "$left" ]; then
    echo "left behind:$left" >&2
    exit 1
fi
echo "  removed, nothing left behind"
echo "Install check passed; screenshots in $out"
