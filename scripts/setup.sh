#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need (only those missing), then
# configures and builds into build/, or into the directory QUARANTIDE_BUILD names (play.sh uses
# build-play/ and package.sh build-package/, so that they and the tests never rebuild after each
# other). Sourced by the scripts beside it.
set -euo pipefail

QUARANTIDE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Packages needed to build and play, and those the tests add.
PLAY_PACKAGES=(cmake g++ make pkg-config libsfml-dev libx11-dev libgl-dev libopenal-dev)
TEST_PACKAGES=(libgtest-dev googletest libbenchmark-dev xvfb xauth xdotool imagemagick x11-utils
    clang libclang-rt-14-dev desktop-file-utils appstream man-db groff-base)

ensure_packages() {
    local missing=()
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        if [ "$(id -u)" -ne 0 ]; then
            echo "Missing packages and not root; install them with: apt-get install ${missing[*]}" >&2
            exit 1
        fi
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

QUARANTIDE_BUILD="${QUARANTIDE_BUILD:-build}"

build_game() {
    cmake -S "$QUARANTIDE_ROOT" -B "$QUARANTIDE_ROOT/$QUARANTIDE_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build "$QUARANTIDE_ROOT/$QUARANTIDE_BUILD" -j"$(nproc)"
}

# Runs a command with a display: the current one if set, otherwise a private Xvfb server.
with_display() {
    if [ -n "${DISPLAY:-}" ]; then
        "$@"
    else
        # -noreset: the server must not reset between test processes, or one may connect mid-reset.
        xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$@"
    fi
}
