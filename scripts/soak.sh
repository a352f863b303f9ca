#!/usr/bin/env bash
# Plays one hour of game time (216 000 steps) headless on the soak test's busy map, with a
# seeded random player building and jumping every few seconds, checking the timeline, the
# particle trails, the sound queue and the gold after every step. Prints what happened, the time
# taken and the peak memory; fails if any check fails or the peak memory reaches 64 MiB.
#
#   bash scripts/soak.sh            # the full hour
#   bash scripts/soak.sh 10         # ten minutes of game time
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

minutes="${1:-60}"
ensure_packages "${PLAY_PACKAGES[@]}" libgtest-dev googletest
cmake -S "$QUARANTIDE_ROOT" -B "$QUARANTIDE_ROOT/build-soak" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUARANTIDE_HEADLESS_ONLY=ON -DQUARANTIDE_BENCH=OFF
cmake --build "$QUARANTIDE_ROOT/build-soak" -j"$(nproc)" --target test_soak
cd "$QUARANTIDE_ROOT"
start=$(date +%s)
QUARANTIDE_SOURCE_DIR="$QUARANTIDE_ROOT" QUARANTIDE_SOAK_MINUTES="$minutes" \
    ./build-soak/test_soak --gtest_filter='Soak.*'
echo "soak: $minutes min of game time played in $(($(date +%s) - start)) s"
