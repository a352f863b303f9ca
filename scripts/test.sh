#!/usr/bin/env bash
# Builds the game and every test, then runs them all headless: under Xvfb when no display is
# set, with OpenAL's null driver so no sound card is needed.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

ensure_packages "${PLAY_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
build_game -DQUARANTIDE_TESTS=ON -DQUARANTIDE_BENCH=ON
cd "$QUARANTIDE_ROOT"
export ALSOFT_DRIVERS=null
with_display ctest --test-dir build --output-on-failure -j2
