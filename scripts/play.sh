#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the game and starts it from the repository root, where assets/ and TileMap.txt lie.
set -euo pipefail
QUARANTIDE_BUILD=build-play
# shellcheck source=scripts/setup.sh
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

ensure_packages "${PLAY_PACKAGES[@]}"
build_game -DQUARANTIDE_TESTS=OFF -DQUARANTIDE_BENCH=OFF
cd "$QUARANTIDE_ROOT"
exec ./build-play/quarantide
