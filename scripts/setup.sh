#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the game and its tests need (only those missing), then
# configures and builds into build/, or into the directory QUARANTIDE_BUILD names (play.sh uses
# build-play/ and package.sh build-package/, so that they and the tests never rebuild after each
# other). Sourced by the scripts beside it.
set -euo pipefail

QUARANTIDE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=scripts/debian-packages.sh
source "$QUARANTIDE_ROOT/scripts/debian-packages.sh"
# shellcheck source=scripts/headless-display.sh
source "$QUARANTIDE_ROOT/scripts/headless-display.sh"

# Packages needed to build and play, and those the tests add (read by the scripts that source
# this one).
# shellcheck disable=SC2034
PLAY_PACKAGES=(cmake g++ make pkg-config libsfml-dev libx11-dev libgl-dev libopenal-dev)
# shellcheck disable=SC2034
TEST_PACKAGES=(libgtest-dev googletest libbenchmark-dev xvfb xauth xdotool imagemagick x11-utils
    clang libclang-rt-14-dev clang-format shellcheck desktop-file-utils appstream man-db groff-base)

QUARANTIDE_BUILD="${QUARANTIDE_BUILD:-build}"

build_game() {
    cmake -S "$QUARANTIDE_ROOT" -B "$QUARANTIDE_ROOT/$QUARANTIDE_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build "$QUARANTIDE_ROOT/$QUARANTIDE_BUILD" -j"$(nproc)"
}
