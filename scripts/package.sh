#!/usr/bin/env bash
# Builds the game's Debian package, build-package/quarantide_<version>_<arch>.deb: installs the
# Debian packages the build needs (only those missing), configures and builds (in a folder of its
# own, so that the tests' build/ keeps its options), then runs CPack.
# Install the package with: apt install ./build-package/quarantide_<version>_<arch>.deb
set -euo pipefail
QUARANTIDE_BUILD=build-package
# shellcheck source=scripts/setup.sh
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

ensure_packages "${PLAY_PACKAGES[@]}"
build_game -DQUARANTIDE_TESTS=OFF -DQUARANTIDE_BENCH=OFF
cd "$QUARANTIDE_ROOT/build-package"
cpack -G DEB
