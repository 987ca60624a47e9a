#!/usr/bin/env bash
# Takes screenshots of ZELT as a user sees it, on a virtual screen:
#   scripts/screenshots.sh [OUTPUT_FOLDER]      (default build/screenshots)
# the terms of use, the main window in English and in Japanese (also worked from the keyboard),
# the help viewer, and the main window, a message and the terms on a screen scaled 2x. With
# --docs the main window's picture also replaces docs/images/main-window.png, the README's tour
# (wizard pages, result page, alternatives, report, settings) goes to docs/img/, and the help's pictures of
# windows to help/img/.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

docs=0
out="$ZELT_BUILD/screenshots"
for arg in "$@"; do
    case "$arg" in
        --docs) docs=1 ;;
        *) out="$arg" ;;
    esac
done

zelt_packages+=(xvfb imagemagick xdotool)
zelt_install_packages
zelt_build
mkdir -p "$out"

work=$(mktemp -d)
trap 'kill "${xvfb_pid:-0}" "${xvfb2_pid:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
cp -r "$ZELT_BUILD/ZELT" "$work/"
ini="$work/ZELT/System.ini"

display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY="$display"
sleep 1

set_key() { sed -i "s/^$1=.*/$1=$2/" "$ini"; }

# shoot NAME [ACTION...]: starts ZELT, waits for its window, does the actions (a key name, or
# click:X,Y on the screen), grabs the screen.
shoot() {
    local name=$1
    shift
    (cd "$work/ZELT" && exec env ${SHOOT_ENV:-} ./ZELT >/dev/null 2>&1) &
    local pid=$!
    sleep 4
    # Without a window manager the window gets the keyboard only when told so.
    local window
    window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | tail -n 1) || true
    if [ -n "$window" ]; then xdotool windowfocus --sync "$window" 2>/dev/null || true; fi
    for action in "$@"; do
        case "$action" in
            click:*) read -r x y <<<"${action#click:}"; xdotool mousemove "$x" "$y" click 1 ;;
            *) xdotool key "$action" ;;
        esac
        sleep 1.5
    done
    import -window root "$out/$name.png"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

set_key DefaultLanguage English  # not the language of the desktop the script runs on
set_key DisplayAgree 1
shoot agreement
set_key DisplayAgree 0
shoot main-window
convert "$out/main-window.png" -crop 1024x738+0+0 +repage "$out/main-window.png"
shoot help-viewer "click:881 578"  # the Help button of the start page
set_key DefaultLanguage Japanese
shoot main-window-japanese
convert "$out/main-window-japanese.png" -crop 1024x738+0+0 +repage "$out/main-window-japanese.png"

# From the keyboard: Tab moves the focus (framed) from button to button, Space presses, and
# Alt with the underlined letter presses a button where the language has letters.
shoot main-window-japanese-keyboard Tab space Tab
convert "$out/main-window-japanese-keyboard.png" -crop 1024x738+0+0 +repage \
    "$out/main-window-japanese-keyboard.png"
set_key DefaultLanguage English
shoot main-window-keyboard Tab Tab alt+c Tab
convert "$out/main-window-keyboard.png" -crop 1024x738+0+0 +repage "$out/main-window-keyboard.png"

# A screen scaled 2x: the pictures, icons and scroll bars drawn for it.
display2=":$((200 + RANDOM % 100))"
Xvfb "$display2" -screen 0 2560x1600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb2_pid=$!
export DISPLAY="$display2"
sleep 1
export SHOOT_ENV="QT_SCALE_FACTOR=2"
shoot main-window-2x
convert "$out/main-window-2x.png" -crop 2048x1476+0+0 +repage "$out/main-window-2x.png"
shoot message-2x alt+x
set_key DisplayAgree 1
shoot agreement-2x
set_key DisplayAgree 0
unset SHOOT_ENV
export DISPLAY="$display"

# small FILE...: an 8-bit palette PNG without dithering, a third of the size and as sharp.
small() {
    local f
    for f in "$@"; do convert "$f" +dither -colors 256 PNG8:"$f"; done
}

if [ "$docs" = 1 ]; then
    mkdir -p "$ZELT_ROOT/docs/images"
    convert "$out/main-window.png" -resize 80% "$ZELT_ROOT/docs/images/main-window.png"

    # The README's tour: a selection through every page (an ejector with separate valves has
    # them all), its report, and the settings dialog.
    tour="$out/tour"
    mkdir -p "$tour"
    "$ZELT_BUILD/tests/wizard/zelt-shots" "$tour" --language English --size 1024x738 \
        select new row:1 shot:circuit click:SkbNext_huilu shot:pad click:SkbNext_PT shot:tube \
        click:SkbNext_Tube shot:ejector click:SkbNext_EJ shot:valves click:SkbNext_VA \
        shot:result in:wait:3000 in:shot:alternatives in:close click:BtnAlternatives \
        report:report in:shot:settings in:close click:skbOtherSet \
        2>"$tour/zelt-shots.log"
    mkdir -p "$ZELT_ROOT/docs/img"
    for name in circuit pad tube ejector valves result alternatives settings; do
        cp "$tour/$name.png" "$ZELT_ROOT/docs/img/$name.png"
    done
    convert "$tour/report.png" -resize 50% "$ZELT_ROOT/docs/img/report.png"
    small "$ZELT_ROOT"/docs/img/*.png
    # The help's own pictures: the windows its pages describe.
    mkdir -p "$ZELT_ROOT/help/img"
    convert "$tour/circuit.png" -resize 60% "$ZELT_ROOT/help/img/circuit-page.png"
    convert "$tour/result.png" -resize 60% "$ZELT_ROOT/help/img/result-page.png"
    small "$ZELT_ROOT/help/img/circuit-page.png" "$ZELT_ROOT/help/img/result-page.png"
    # The same windows in every other language, for that language's help pages.
    for language in Japanese Chinese Korean German French Italian Spanish Portuguese Russian; do
        shots="$out/help-$language"
        mkdir -p "$shots" "$ZELT_ROOT/help/img/$language"
        "$ZELT_BUILD/tests/wizard/zelt-shots" "$shots" --language "$language" --size 1024x738 \
            select new row:1 shot:circuit click:SkbNext_huilu click:SkbNext_PT \
            click:SkbNext_Tube click:SkbNext_EJ click:SkbNext_VA shot:result \
            2>"$shots/zelt-shots.log"
        for name in circuit result; do
            convert "$shots/$name.png" -resize 60% "$ZELT_ROOT/help/img/$language/$name-page.png"
        done
        small "$ZELT_ROOT/help/img/$language"/*.png
    done
fi
echo "Screenshots in $out"
