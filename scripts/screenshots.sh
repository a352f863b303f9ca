#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the screenshots that the README and the AppStream metainfo show, from the real game on a
# private Xvfb display, played with xdotool as a player would:
#   docs/screenshot-title.png   the title screen, its map chooser on the first hand-made map
#   docs/screenshot.png         a fight on the classic map, paused after a jump back: the rings
#                               mark where the undone future bit, its entries are ghosts
#   docs/screenshot-futures.png the same fight's futures panel (F2): every future the jumps back
#                               left, side by side with the line played
#   docs/screenshot-end.png     the end screen of a game of the classic map
# A release step, not a test: run it when the game's looks change, look at the pictures, and
# commit them. It builds the game into build-play/ (as play.sh does) and plays it from the
# repository root with a settings and data folder of its own, never the player's.
#
#   bash scripts/screenshots.sh [OUTPUT_DIR]     (docs/ by default)
set -euo pipefail
QUARANTIDE_BUILD=build-play
# shellcheck source=scripts/setup.sh
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
output=$(realpath -m "${1:-$QUARANTIDE_ROOT/docs}")

if [ -z "${QUARANTIDE_SCREENSHOT_DISPLAY:-}" ]; then
    ensure_packages "${PLAY_PACKAGES[@]}" xvfb xauth xdotool imagemagick
    build_game -DQUARANTIDE_TESTS=OFF -DQUARANTIDE_BENCH=OFF
    export QUARANTIDE_SCREENSHOT_DISPLAY=1
    on_private_display bash "$0" "$output"
    exit
fi
export ALSOFT_DRIVERS=null
cd "$QUARANTIDE_ROOT"
mkdir -p "$output"
rm -f "$output/screenshot-failed.png"
work=$(mktemp -d /tmp/quarantide-screenshots-XXXXXX)
game_pid=""
trap '[ -z "$game_pid" ] || kill "$game_pid" 2>/dev/null || true; rm -rf "$work"' EXIT

fail() {
    echo "screenshots: $*" >&2
    [ ! -f "$work/shot.png" ] || cp "$work/shot.png" "$output/screenshot-failed.png"
    exit 1
}

# What the window shows, read from single pixels of the 1024 x 768 picture (the colours the
# end-to-end tests read too).
TitleOverBlack="18 18 18"
GameOverOverBlack="45 18 18"
VictoryOverBlack="13 36 22"
EndButtonLit="60 135 190"
BiteMarkRing="255 60 60"
LabelText="235 235 235"
FuturesBackdrop="14 14 18"

# Starts the game and waits for its window. Each game has a data and settings folder of its own,
# so that none finds the results of the one before (its title screen opens on the classic map).
start_game() {
    local home
    home=$(mktemp -d "$work/home-XXXXXX")
    XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" ./build-play/quarantide >"$work/game.log" 2>&1 &
    game_pid=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Quarantide$' | head -n 1) ||
        fail "no game window: $(cat "$work/game.log")"
    xdotool windowmove "$window" 0 0
}

# Quits the game with Escape and waits for it to end.
quit_game() {
    xdotool key --window "$window" Escape || true
    wait "$game_pid" || fail "the game ended with status $?: $(cat "$work/game.log")"
    game_pid=""
}

# shellcheck source=scripts/window-play.sh
source "$QUARANTIDE_ROOT/scripts/window-play.sh"

on_title() { near "$(pixel 700 650)" "$TitleOverBlack" && [ "$(pixels_near "1024 768 0 0" "120 130 140")" -gt 10 ]; }
playing() { ! near "$(pixel 700 650)" "$TitleOverBlack"; }
paused() { [ "$(pixels_near "90 18 924 112" "$LabelText")" -gt 10 ]; }
# Several rings: the fight has gone on for a while.
rings_shown() { [ "$(pixels_near "690 690 0 0" "$BiteMarkRing")" -gt 150 ]; }
# The futures panel covers the map with its dark backdrop.
futures_open() { near "$(pixel 300 610)" "$FuturesBackdrop" 10 && near "$(pixel 900 610)" "$FuturesBackdrop" 10; }
end_screen_lit() {
    { near "$(pixel 700 650)" "$GameOverOverBlack" || near "$(pixel 700 650)" "$VictoryOverBlack"; } &&
        near "$(pixel 428 624)" "$EndButtonLit"
}

echo "== The title screen and its map chooser"
start_game
wait_until on_title 60 || fail "no title screen"
# The chooser opens on the classic map; the first hand-made map shows its difficulty and hint.
key Right
sleep 1
point_at 1000 20
sleep 0.5
wait_until on_title 10 || fail "the title screen went"
cp "$work/shot.png" "$output/screenshot-title.png"
quit_game

echo "== A fight on the classic map, and a jump back that leaves the future's bites behind"
# Plays until a jump back shows several rings and takes the picture, or fails when the turrets
# win first (the creatures' headings differ from game to game).
fight() {
    start_game
    wait_until on_title 60 || fail "no title screen"
    click 512 400
    wait_until playing 30 || fail "the click did not start the game"
    # Two turrets in the second hall, bought at the second entry: the zombies bite their way
    # through the long hall beside their room before the turrets meet them.
    key F
    wait_until "entry_recorded 2" 60 || fail "entry 2 was never recorded"
    key 1
    click_tile 9 8
    click_tile 14 8
    local entry
    for entry in 7 9 11 13 15 17 19 21; do
        wait_until "entry_recorded_or_ended $entry" 120 || fail "entry $entry was never recorded"
        ! end_screen_lit || return 1
        key space
        wait_until paused 20 || fail "Space did not pause the game"
        # Back four entries, to after the turrets came, for 88 gold, which the six entries played
        # since the last try always pay: the bites of the future left behind show as rings.
        click "$(entry_x $((entry - 4)))" 745
        point_at 1000 20
        wait_until rings_shown 5 && return 0
        key space
    done
    return 1
}
entry_recorded_or_ended() { entry_recorded "$1" || end_screen_lit; }
for try in 1 2 3 4; do
    if fight; then
        break
    fi
    [ "$try" -lt 4 ] || fail "no game with bites to show after a jump back"
    echo "screenshots: the turrets won before a jump back could show the bites; once more"
    kill "$game_pid"
    wait "$game_pid" || true
    game_pid=""
done
sleep 0.5
shoot
cp "$work/shot.png" "$output/screenshot.png"
# The same game's futures: every jump back of the fight left one.
key F2
wait_until futures_open 10 || fail "F2 did not open the futures panel"
cp "$work/shot.png" "$output/screenshot-futures.png"
quit_game

echo "== The end screen of a game of the classic map"
start_game
wait_until on_title 60 || fail "no title screen"
click 512 400
wait_until playing 30 || fail "the click did not start the game"
# Two turrets among the humans beside the zombies' door usually hold the whole map; a game lost
# after all ends on its own once no entry to jump back to holds a human.
key 1
click_tile 10 3
wait_until "entry_recorded 2" 60 || fail "entry 2 was never recorded"
click_tile 10 2
key F F
wait_until end_screen_lit 900 || fail "the game never ended"
point_at 1000 20
sleep 0.5
shoot
cp "$work/shot.png" "$output/screenshot-end.png"
quit_game
echo "screenshots:" "$output"/screenshot*.png
