#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Holds debian/ to the identity set in CMakeLists.txt: the changelog's newest version and its
# signature, the control file's maintainer and homepage, and the copyright file's contact and
# source. Debian's tools read those files as they stand, so they repeat what CMake sets.
#
#   bash tests/packaging/identity-test.sh VERSION CONTACT HOMEPAGE    (from the source tree's root)
set -euo pipefail
if [ $# -ne 3 ]; then
    echo "usage: identity-test.sh VERSION CONTACT HOMEPAGE" >&2
    exit 2
fi
version=$1 contact=$2 homepage=$3
failures=0

# Compares what debian/ says ($2) with what CMake sets ($3), for the field named $1.
same() {
    if [ "$2" != "$3" ]; then
        echo "identity-test: $1 is \"$2\", CMakeLists.txt says \"$3\"" >&2
        failures=$((failures + 1))
    fi
}
field() { sed -n "s/^$2: *//p" "$1" | head -n 1; }

newest=$(head -n 1 debian/changelog)
newest_version=$(sed -n '1s/^[^ ]* (\([^)]*\)).*/\1/p' debian/changelog)
same "debian/changelog's newest version ($newest)" "${newest_version%-*}" "$version"
signature=$(sed -n '/^ -- /{s/^ -- \(.*>\)  .*/\1/p;q}' debian/changelog)
same "debian/changelog's newest signature" "$signature" "$contact"
same "debian/control's Maintainer" "$(field debian/control Maintainer)" "$contact"
same "debian/control's Homepage" "$(field debian/control Homepage)" "$homepage"
same "debian/copyright's Upstream-Contact" "$(field debian/copyright Upstream-Contact)" "$contact"
same "debian/copyright's Source" "$(field debian/copyright Source)" "$homepage"

[ "$failures" -eq 0 ] || exit 1
echo "identity-test: debian/ names version $version, $contact and $homepage"
