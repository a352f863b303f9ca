#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays the game's window with xdotool and reads its pictures with ImageMagick, for the scripts
# that take screenshots: sourced by them, with $window the game's window and $work a folder of
# their own, where the last picture taken is shot.png.

# shellcheck disable=SC2154 # $window and $work are the sourcing script's
key() {
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key --delay 80 "$@"
}
point_at() { xdotool mousemove --window "$window" "$1" "$2"; }
click() {
    point_at "$1" "$2"
    sleep 0.1
    xdotool click 1
}
# Clicks the middle of the tile at column $1, row $2 of a map drawn at full size.
click_tile() { click $((30 * $1 + 15)) $((30 * $2 + 15)); }

# Takes a picture of the window into $work/shot.png.
shoot() { timeout 10 import -window "$window" "png:$work/shot.png" 2>/dev/null; }

# The colour of the picture's pixel at x $1, y $2 of the last shot, as "R G B".
pixel() {
    convert "$work/shot.png" -format "%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)] %[fx:int(255*p{$1,$2}.b)]" info:
}
# Whether the colour $1 is within $3 (10 by default) of the colour $2 in each channel.
near() {
    local -a a b
    read -ra a <<<"$1"
    read -ra b <<<"$2"
    local tolerance=${3:-10} i
    for i in 0 1 2; do
        [ $((a[i] > b[i] ? a[i] - b[i] : b[i] - a[i])) -le "$tolerance" ] || return 1
    done
}
# The number of pixels of the last shot within the area "W H X Y" near the colour $2.
pixels_near() {
    local -a area colour
    read -ra area <<<"$1"
    read -ra colour <<<"$2"
    convert "$work/shot.png" -crop "${area[0]}x${area[1]}+${area[2]}+${area[3]}" +repage \
        -fuzz 5% -fill black +opaque "rgb(${colour[0]},${colour[1]},${colour[2]})" \
        -fill white -opaque "rgb(${colour[0]},${colour[1]},${colour[2]})" -format '%[fx:int(mean*w*h+0.5)]' info:
}

# Shoots until the command $1 (given the shot) holds, for at most $2 seconds.
wait_until() {
    local check=$1 limit=$2 start=$SECONDS
    while :; do
        shoot && $check && return 0
        [ $((SECONDS - start)) -lt "$limit" ] || return 1
        sleep 0.3
    done
}

# A timeline entry's fill, above its bars.
EntryFill="150 150 150"

# The n-th entry the timeline bar shows, from the left (once more entries are kept than the bar
# holds, it shows the newest): the x of its middle; recorded when its bars show colour.
entry_x() { echo $((20 * ($1 - 1) + 30)); }
entry_recorded() {
    local bar
    bar=$(pixel "$(entry_x "$1")" 745)
    near "$(pixel "$(entry_x "$1")" 705)" "$EntryFill" && ! near "$bar" "$EntryFill" && ! near "$bar" "0 0 0"
}

