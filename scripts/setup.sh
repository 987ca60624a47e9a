#!/usr/bin/env bash
# Installs the Debian packages ZELT needs (only those missing), then configures and builds
# the program folder build/ZELT. Sourced by run.sh and test.sh; safe to run any number of times.
set -euo pipefail

ZELT_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ZELT_BUILD="${ZELT_BUILD:-$ZELT_ROOT/build}"

zelt_packages=(
    g++ cmake ninja-build pkg-config help2man
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-charts-dev libqt6opengl6-dev
    qt6-translations-l10n
    libsqlite3-dev libfontconfig-dev
    qtkeychain-qt6-dev
    libsodium-dev
    libboost-dev
    libgtest-dev libgmock-dev libbenchmark-dev poppler-utils clang-format
    fonts-noto-core fonts-noto-cjk
)
# Only for scripts/check-install.sh: the validators of the desktop entry and the AppStream
# metadata, dpkg-shlibdeps for the package's dependencies, and a virtual screen to start the
# installed program on.
zelt_check_install_packages=(desktop-file-utils appstream dpkg-dev xvfb xdotool imagemagick)

zelt_install_packages() {
    local missing=()
    local p
    for p in "${zelt_packages[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "Installing missing packages: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

zelt_build() {
    cmake -S "$ZELT_ROOT" -B "$ZELT_BUILD" -G Ninja \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELT_WERROR=ON "$@"
    cmake --build "$ZELT_BUILD" --parallel "$(nproc)"
}
