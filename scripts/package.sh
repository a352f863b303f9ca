#!/usr/bin/env bash
# Builds the game's Debian package, build/quarantide_<version>_<arch>.deb: installs the Debian
# packages the build needs (only those missing), configures and builds, then runs CPack.
# Install the package with: apt install ./build/quarantide_<version>_<arch>.deb
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

ensure_packages "${PLAY_PACKAGES[@]}"
build_game -DQUARANTIDE_TESTS=OFF -DQUARANTIDE_BENCH=OFF
cd "$QUARANTIDE_ROOT/build"
cpack -G DEB
