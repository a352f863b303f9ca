#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the game's Debian package from its Debian source package (debian/), offline, with
# dpkg-buildpackage -us -uc -b: installs the Debian packages the build needs (only those
# missing), copies the source tree into build-package/ (so that the build's files stay out of the
# tree and the results land beside it), and builds there. Leaves
#   build-package/quarantide_<version>_<arch>.deb          the game
#   build-package/quarantide-dbgsym_<version>_<arch>.deb   its debugging symbols
#   build-package/quarantide_<version>_<arch>.changes      the list of both, for lintian
# Install the package with: apt install ./build-package/quarantide_<version>_<arch>.deb
# DEB_BUILD_OPTIONS=parallel=N sets the build's jobs (all cores by default).
set -euo pipefail
# shellcheck source=scripts/setup.sh
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

# What debian/control's Build-Depends names, and the tools that read it.
PACKAGE_PACKAGES=(dpkg-dev debhelper cmake pkg-config libsfml-dev libx11-dev libgl-dev libopenal-dev)
ensure_packages "${PACKAGE_PACKAGES[@]}"

output="$QUARANTIDE_ROOT/build-package"
source_tree="$output/quarantide"
rm -rf "$output"
mkdir -p "$source_tree"
# The files of the tree that git knows or would add; every file but the build folders where the
# tree is no git repository.
cd "$QUARANTIDE_ROOT"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    # The loop runs in the inner shell, which expands its own variables.
    # shellcheck disable=SC2016
    git ls-files -z --cached --others --exclude-standard | xargs -0 -r sh -c \
        'for file; do [ -e "$file" ] || [ -L "$file" ] && printf "%s\0" "$file"; done' sh |
        tar --null -T - -cf - | tar -xf - -C "$source_tree"
else
    tar --exclude='./build*' -cf - . | tar -xf - -C "$source_tree"
fi

cd "$source_tree"
export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-parallel=$(nproc)}"
dpkg-buildpackage -us -uc -b
ls "$output"/*.deb
