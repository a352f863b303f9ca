#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the pictures of each palette of the colours that tell something, from the real game on a
# private Xvfb display, played with xdotool as a player would, into one picture per palette:
#   docs/palette-designed.png, docs/palette-red-green.png, docs/palette-blue-yellow.png
# each with, at the top, a building under the pointer where it may go and where it may not, with
# barricades and a turret that zombies have damaged; below, the victory and the game-over screens.
# A release step, not a test: run it when the colours or the marks change, look at the pictures,
# and commit them. It plays the game built in build/ (or the folder QUARANTIDE_BUILD names) from
# the repository root, on small maps of its own, with a settings and data folder of its own,
# never the player's.
#
#   bash scripts/palette-screenshots.sh [OUTPUT_DIR]     (docs/ by default)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=scripts/headless-display.sh
source "$root/scripts/headless-display.sh"
output=$(realpath -m "${1:-$root/docs}")
game="$root/${QUARANTIDE_BUILD:-build}/quarantide"
[ -x "$game" ] || {
    echo "palette-screenshots: no game at $game: build it first" >&2
    exit 1
}

if [ -z "${QUARANTIDE_SCREENSHOT_DISPLAY:-}" ]; then
    export QUARANTIDE_SCREENSHOT_DISPLAY=1
    on_private_display bash "$0" "$output"
    exit
fi
export ALSOFT_DRIVERS=null
cd "$root"
mkdir -p "$output"
work=$(mktemp -d /tmp/quarantide-palettes-XXXXXX)
game_pid=""
trap '[ -z "$game_pid" ] || kill "$game_pid" 2>/dev/null || true; rm -rf "$work"' EXIT

fail() {
    echo "palette-screenshots: $*" >&2
    [ ! -f "$work/shot.png" ] || cp "$work/shot.png" "$output/palette-failed.png"
    exit 1
}

# A map of the side given, walled round, with a wall down the column given (none for 0) and the
# tiles "COLUMN,ROW=CODE" given.
write_map() {
    local file=$1 side=$2 divider=$3
    shift 3
    python3 - "$side" "$divider" "$@" >"$file" <<'EOF'
import sys
side, divider = int(sys.argv[1]), int(sys.argv[2])
grid = [[1 if r in (0, side - 1) or c in (0, side - 1) or (divider and c == divider) else 0
         for c in range(side)] for r in range(side)]
for cell in sys.argv[3:]:
    place, code = cell.split("=")
    column, row = map(int, place.split(","))
    grid[row][column] = int(code)
print(side)
for row in grid:
    print(" ".join(map(str, row)))
EOF
}
# Zombies (2) in the left room go for the barricades (5) beside them, one, two and three to a
# barricade, which they wear down at three speeds; the humans (3) are safe in the room on the right.
write_map "$work/play.txt" 16 7 2,3=2 4,3=5 2,7=2 2,8=2 4,7=5 2,11=2 2,12=2 2,13=2 4,12=5 10,4=3 12,10=3
# Two turrets shoot the one zombie; the humans are behind a wall.
write_map "$work/victory.txt" 16 8 2,3=2 5,6=4 4,9=4 11,5=3 12,10=3
# Zombies among the humans, and nothing to stop them.
write_map "$work/defeat.txt" 16 0 2,3=2 3,10=2 6,6=3 10,4=3 12,12=3 9,9=3

# Starts the game on the map $1 with the palette $2, and waits for its window.
start_game() {
    local home
    home=$(mktemp -d "$work/home-XXXXXX")
    mkdir -p "$home/config/quarantide"
    printf 'quarantide settings 1\npalette %s\n' "$2" >"$home/config/quarantide/settings.txt"
    XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" "$game" "$1" >"$work/game.log" 2>&1 &
    game_pid=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Quarantide$' | head -n 1) ||
        fail "no game window: $(cat "$work/game.log")"
    xdotool windowmove "$window" 0 0
}
# Quits the game with Escape, sent again with the window focused if the game is still there.
quit_game() {
    local try
    for try in 1 2 3; do
        if [ "$try" -eq 1 ]; then
            xdotool key --window "$window" Escape || true
        else
            key Escape || true
        fi
        local start=$SECONDS
        while kill -0 "$game_pid" 2>/dev/null && [ $((SECONDS - start)) -lt 5 ]; do
            sleep 0.2
        done
        kill -0 "$game_pid" 2>/dev/null || break
    done
    wait "$game_pid" || fail "the game ended with status $?: $(cat "$work/game.log")"
    game_pid=""
}
# shellcheck source=scripts/window-play.sh
source "$root/scripts/window-play.sh"

# The title's backdrop over the black window; the end screens' backdrops; a lit end button; the
# "Paused" label.
TitleOverBlack="18 18 18"
GameOverOverBlack="45 18 18"
VictoryOverBlack="13 36 22"
EndButtonLit="60 135 190"
LabelText="235 235 235"
on_title() { near "$(pixel 700 650)" "$TitleOverBlack"; }
playing() { ! near "$(pixel 700 650)" "$TitleOverBlack"; }
paused() { [ "$(pixels_near "90 18 924 112" "$LabelText")" -gt 10 ]; }
lost() { near "$(pixel 700 650)" "$GameOverOverBlack" && near "$(pixel 428 624)" "$EndButtonLit"; }
won() { near "$(pixel 700 650)" "$VictoryOverBlack" && near "$(pixel 428 624)" "$EndButtonLit"; }

# Starts play on the map $1 with the palette $2.
play() {
    start_game "$1" "$2"
    wait_until on_title 60 || fail "no title screen"
    click 512 400
    wait_until playing 30 || fail "the click did not start the game"
}

for palette in designed red-green blue-yellow; do
    echo "== The palette $palette"
    play "$work/play.txt" "$palette"
    # The zombies have been at the buildings for a few seconds: a turret to place, the game
    # paused, a floor tile and then a wall under the pointer.
    wait_until "entry_recorded 2" 60 || fail "entry 2 was never recorded"
    key space
    wait_until paused 20 || fail "Space did not pause the game"
    key 1
    point_at $((30 * 11 + 15)) $((30 * 7 + 15))
    sleep 0.5
    shoot
    cp "$work/shot.png" "$work/allowed.png"
    point_at $((30 * 7 + 15)) $((30 * 7 + 15))
    sleep 0.5
    shoot
    cp "$work/shot.png" "$work/refused.png"
    quit_game

    play "$work/victory.txt" "$palette"
    wait_until won 120 || fail "the game was not won"
    point_at 1000 20
    sleep 0.5
    shoot
    cp "$work/shot.png" "$work/victory.png"
    quit_game

    play "$work/defeat.txt" "$palette"
    # A lost game ends once no entry to jump back to holds a human: faster at four times speed.
    key F F
    wait_until lost 300 || fail "the game never ended"
    point_at 1000 20
    sleep 0.5
    shoot
    cp "$work/shot.png" "$work/defeat.png"
    quit_game

    # The two previews at full size, the map and the panel beside it; the end screens halved.
    convert "$work/allowed.png" -crop 480x480+0+0 +repage "$work/allowed-map.png"
    convert "$work/refused.png" -crop 480x480+0+0 +repage "$work/refused-map.png"
    convert "$work/victory.png" -resize 480x360 "$work/victory-small.png"
    convert "$work/defeat.png" -resize 480x360 "$work/defeat-small.png"
    montage "$work/allowed-map.png" "$work/refused-map.png" "$work/victory-small.png" "$work/defeat-small.png" \
        -tile 2x2 -geometry +4+4 -background '#202020' "$output/palette-$palette.png"
done
echo "palette-screenshots:" "$output"/palette-*.png
