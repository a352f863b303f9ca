#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays one hour of game time (216 000 steps) of the real game on the busy map, with a seeded
# random player clicking to build and to jump every few seconds, checking the recording step,
# the timeline, the particle trails, the sound queue and the gold after every step. Its window
# needs a display: a private Xvfb server when none is set; no frame is drawn. Prints what
# happened, the time taken and the memory; fails if any check fails or the memory grows by
# 64 MiB while playing.
#
#   bash scripts/soak.sh            # the full hour
#   bash scripts/soak.sh 10         # ten minutes of game time
set -euo pipefail
# shellcheck source=scripts/setup.sh
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

minutes="${1:-60}"
ensure_packages "${PLAY_PACKAGES[@]}" libgtest-dev googletest xvfb xauth
cmake -S "$QUARANTIDE_ROOT" -B "$QUARANTIDE_ROOT/build-soak" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARANTIDE_BENCH=OFF
cmake --build "$QUARANTIDE_ROOT/build-soak" -j"$(nproc)" --target test_soak
cd "$QUARANTIDE_ROOT"
start=$(date +%s)
QUARANTIDE_SOURCE_DIR="$QUARANTIDE_ROOT" QUARANTIDE_SOAK_MINUTES="$minutes" ALSOFT_DRIVERS=null \
    with_display ./build-soak/test_soak --gtest_filter='Soak.*'
echo "soak: $minutes min of game time played in $(($(date +%s) - start)) s"
