# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=sh
# Installs the Debian packages named, only those missing, with apt-get (as root; without root it
# names the missing ones and stops the script). Shell that Debian's sh (dash) and bash both run,
# `local` included: sourced by setup.sh (bash) and by make-assets.sh (sh).
#
#   ensure_packages cmake g++ libsfml-dev
ensure_packages() {
    # shellcheck disable=SC3043 # dash and bash both have local
    local missing="" package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing="$missing $package"
        fi
    done
    [ -n "$missing" ] || return 0
    echo "Installing:$missing"
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages and not root; install them with: apt-get install$missing" >&2
        exit 1
    fi
    apt-get update -qq
    # shellcheck disable=SC2086 # one word per package
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}
