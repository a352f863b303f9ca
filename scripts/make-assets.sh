#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates the whole asset tree (assets/) from the sources in tools/assets/.
#
#   sh scripts/make-assets.sh
#
# Run as root on Debian 12: the Debian packages it needs are installed with
# apt-get when missing. The output is deterministic (fixed seeds, no time
# stamps), so running it twice gives the same files.
#
#   assets/textures/*.png  drawn by tools/assets/textures.py (Python 3, standard library)
#   packaging/icons/*/quarantide.png  the desktop icons, drawn by packaging/make-icons.py
#   assets/sounds/*.wav    synthesised by tools/assets/synth.cpp (C++17, built here with g++)
#   assets/music/music1.ogg  the same synthesiser's loop, encoded by oggenc (vorbis-tools)
#   assets/fonts/sansation.ttf  Lato Regular, copied from the fonts-lato package,
#                               with its licence in assets/fonts/LICENSE-sansation.txt
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

. scripts/debian-packages.sh
ensure_packages python3 g++ vorbis-tools fonts-lato

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT INT TERM
mkdir -p assets/textures assets/fonts assets/sounds assets/music

echo "make-assets: textures"
/usr/bin/python3 -B tools/assets/textures.py assets/textures
# The desktop icons, drawn by the same code as the zombie sprite.
/usr/bin/python3 -B packaging/make-icons.py packaging/icons

echo "make-assets: sounds and music"
g++ -std=c++17 -O2 -ffp-contract=off -o "$tmp/synth" tools/assets/synth.cpp
"$tmp/synth" assets/sounds "$tmp/music1.wav"
# A fixed stream serial number keeps the Ogg file identical from run to run.
oggenc -Q -q 5 -s 1 -o assets/music/music1.ogg "$tmp/music1.wav"

echo "make-assets: font"
font=/usr/share/fonts/truetype/lato/Lato-Regular.ttf
cp "$font" assets/fonts/sansation.ttf
{
    echo "assets/fonts/sansation.ttf is Lato Regular (Lato-Regular.ttf), by Lukasz Dziedzic,"
    echo "copied unchanged from the Debian package fonts-lato $(dpkg-query -W -f='${Version}' fonts-lato)."
    echo "The game asks for its text font under the file name sansation.ttf."
    echo "Lato is free software under the SIL Open Font License, version 1.1."
    echo "The package's copyright file follows in full."
    echo
    cat /usr/share/doc/fonts-lato/copyright
} > assets/fonts/LICENSE-sansation.txt

echo "make-assets: done"
