#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders a contact sheet of the game's textures for checking them by eye:
# every image enlarged 4 times on mid-grey, then a small scene of floor and
# wall tiles with the sprites at game size, turned to a few headings and
# enlarged 3 times. Needs ImageMagick. Usage: contact-sheet.sh [OUT.png]
set -eu
cd "$(dirname "$0")/../.."
out=${1:-/tmp/contact-sheet.png}
tex=assets/textures
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
IM=/usr/bin/convert

$IM -size 1x1 xc:none "$tmp/none.png"
for f in floor block human zombie corpse turret barricade mine projectile particle build; do
    $IM "$tex/$f.png" -filter point -resize 400% "$tmp/big-$f.png"
done
/usr/bin/montage "$tmp"/big-floor.png "$tmp"/big-block.png "$tmp"/big-human.png "$tmp"/big-zombie.png \
    "$tmp"/big-corpse.png "$tmp"/big-turret.png "$tmp"/big-barricade.png "$tmp"/big-mine.png \
    "$tmp"/big-projectile.png "$tmp"/big-particle.png \
    -tile 5x -geometry +8+8 -background '#808080' "$tmp/sheet.png"

# A patch of map: 10 x 5 tiles, a wall along the top and a pillar.
$IM -size 300x150 tile:"$tex/floor.png" "$tmp/scene.png"
for c in 0 1 2 3 4 5 6 7 8 9; do
    $IM "$tmp/scene.png" "$tex/block.png" -geometry +$((c * 30))+0 -composite "$tmp/scene.png"
done
$IM "$tmp/scene.png" "$tex/block.png" -geometry +240+60 -composite \
    "$tex/block.png" -geometry +240+90 -composite "$tmp/scene.png"

# place IMAGE CENTRE_X CENTRE_Y ANGLE [TINT]
place() {
    if [ -n "${5:-}" ]; then
        $IM "$tex/$1" -alpha extract "$tmp/a.png"
        $IM "$tex/$1" -alpha off -fill "$5" -colorize 100 "$tmp/a.png" -compose copy_opacity -composite "$tmp/sprite.png"
    else
        cp "$tex/$1" "$tmp/sprite.png"
    fi
    $IM -background none -virtual-pixel transparent "$tmp/sprite.png" -distort SRT "$4" +repage "$tmp/r.png"
    w=$($IM "$tmp/r.png" -format %w info:)
    h=$($IM "$tmp/r.png" -format %h info:)
    $IM "$tmp/scene.png" "$tmp/r.png" -geometry +$(($2 - w / 2))+$(($3 - h / 2)) -composite "$tmp/scene.png"
}
place turret.png 45 75 0
place turret.png 195 105 -60
place barricade.png 105 75 0
place mine.png 165 75 0
place corpse.png 75 120 30
place human.png 30 115 0
place human.png 135 125 90
place human.png 220 60 225
place zombie.png 120 105 180
place zombie.png 270 120 -45
place zombie.png 60 45 60
place projectile.png 150 102 -150
for i in 0 1 2 3; do
    place particle.png $((168 + 6 * i)) $((95 - 3 * i)) 0 'rgb(0,130,190)'
done
place particle.png 128 80 0 'rgb(255,50,50)'
place particle.png 250 130 0 'rgb(200,120,50)'
$IM "$tmp/scene.png" -filter point -resize 300% "$tmp/scene3.png"
$IM "$tex/build.png" -filter point -resize 300% "$tmp/build3.png"
$IM "$tmp/scene3.png" "$tmp/build3.png" +append "$tmp/row.png"
$IM "$tmp/sheet.png" "$tmp/row.png" -background '#808080' -gravity west -append "$out"
echo "$out"
